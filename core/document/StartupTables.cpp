/*
 * Fills the global code tables and then scans for fonts, adding a face to the font table when an
 * installed family stands behind it. Initialize runs the two steps in that order because the table
 * step empties the font table. The CDrawCode object must exist before InitializeCodeTables, which
 * uses the pointer unchecked, whereas InitFontCodeTable returns quietly when it is null.
 */
#include "core/document/StartupTables.h"

#include "figures/codes/CDrawCode.h"
#include "figures/codes/CDrawFont.h"
#include "platform/FontMapper.h"
#include "platform/GdiTypes.h"
#include "platform/Profile.h"

#include <QFontDatabase>

namespace {

struct WritingSystemCharset {
    QFontDatabase::WritingSystem system;
    UINT charset;
};

// The character sets that stand for Qt's writing systems, as the font
// picker lists them.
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

// A face that is not available is passed over without a message, so the scan goes on with the next
// one.
void AddAvailableFace(const QString& faceName)
{
    CDrawFont font;
    if (StartupTables::AvailableFace(faceName, font)) {
        CDrawCode::c_pCode->AddFontsData(font);
    }
}

}  // namespace

namespace StartupTables {

bool AvailableFace(const QString& faceName, CDrawFont& font)
{
    if (faceName.isEmpty()) {
        return false;
    }
    // The first family the face maps to is the one that stands for it; the
    // mapper's last resort for other faces does not make a face available.
    const FontMapper::Face mapped = FontMapper::MapFace(faceName, SHIFTJIS_CHARSET);
    // Just the first mapped family is tested, so a face whose first family is missing counts as
    // unavailable even if a later one is installed.
    if (mapped.families.isEmpty() || !QFontDatabase::hasFamily(mapped.families.front())) {
        return false;
    }
    const QList<QFontDatabase::WritingSystem> systems = QFontDatabase::writingSystems(mapped.families.front());
    CUIntArray charsets;
    // The sets are added in table order: a family with Latin and Japanese gives 0, then 128.
    for (const WritingSystemCharset& entry : kCharsets) {
        if (systems.contains(entry.system)) {
            charsets.Add(entry.charset);
        }
    }
    // A family with none of the listed writing systems still gets one character set, so the
    // record's list is not empty.
    if (charsets.IsEmpty()) {
        charsets.Add(ANSI_CHARSET);
    }
    return font.SetDrawFont(faceName, charsets, SHIFTJIS_CHARSET) != FALSE;
}

void InitializeCodeTables()
{
    CDrawCode& code = *CDrawCode::c_pCode;
    code.InitializeGroupTable();
    code.InitializeLayerTable();
    code.InitializeColorTable();
    code.InitializePnTypTable();
    code.InitializePnWdtTable();
    code.InitializeFontsTable();
    code.InitializeDotSpTable();
    code.InitializeArrowTable();
}

void Initialize()
{
    InitializeCodeTables();
    InitFontCodeTable();
}

}  // namespace StartupTables

void InitFontCodeTable()
{
    if (CDrawCode::c_pCode == nullptr) {
        return;
    }
    const QString gothic = QStringLiteral("ＭＳ ゴシック");
    const QString mincho = QStringLiteral("ＭＳ 明朝");
    AddAvailableFace(gothic);
    AddAvailableFace(mincho);
    AddAvailableFace(QLatin1Char('@') + gothic);
    AddAvailableFace(QLatin1Char('@') + mincho);
    const QString section = QStringLiteral("String Style");
    // A missing key counts as 1, the face as it is. With 2, a face "X" is looked up as "@X"; other
    // values add no profile face.
    const int direct = Profile::GetProfileInt(section, QStringLiteral("Direct"), 1);
    const QString face = Profile::GetProfileString(section, QStringLiteral("FontFaceName"), gothic);
    if (direct == 1) {
        AddAvailableFace(face);
    } else if (direct == 2) {
        AddAvailableFace(QLatin1Char('@') + face);
    }
}
