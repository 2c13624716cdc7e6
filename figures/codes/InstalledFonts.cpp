/*
 * Turns the font families known to Qt into one entry per family and supported character set. The
 * entries of a family are adjacent, which FontFaceCollector relies on to merge them into one face.
 */
#include "figures/codes/InstalledFonts.h"

#include <QFontDatabase>

namespace {

struct WritingSystemCharset {
    QFontDatabase::WritingSystem system;
    BYTE charset;
};

// The character sets that stand for Qt's writing systems.
const WritingSystemCharset kCharsets[] = {
    {QFontDatabase::Latin, 0},
    {QFontDatabase::Symbol, 2},
    {QFontDatabase::Japanese, 128},
    {QFontDatabase::Korean, 129},
    {QFontDatabase::SimplifiedChinese, 134},
    {QFontDatabase::TraditionalChinese, 136},
    {QFontDatabase::Greek, 161},
    {QFontDatabase::Vietnamese, 163},
    {QFontDatabase::Hebrew, 177},
    {QFontDatabase::Arabic, 178},
    {QFontDatabase::Cyrillic, 204},
    {QFontDatabase::Thai, 222},
};

}  // namespace

std::vector<EnumeratedFont> InstalledFonts::Enumerate()
{
    std::vector<EnumeratedFont> entries;
    const QStringList families = QFontDatabase::families();
    for (const QString& family : families) {
        const QList<QFontDatabase::WritingSystem> systems = QFontDatabase::writingSystems(family);
        const bool raster = !QFontDatabase::isSmoothlyScalable(family);
        // Walking the table fixes the order of the sets: a family with Japanese and Latin yields
        // 0, then 128. A family with none of the listed writing systems yields no entry at all.
        for (const WritingSystemCharset& entry : kCharsets) {
            if (!systems.contains(entry.system)) {
                continue;
            }
            EnumeratedFont font;
            font.font.SetFaceName(family);
            font.font.lfCharSet = entry.charset;
            font.raster = raster;
            entries.push_back(font);
        }
    }
    return entries;
}
