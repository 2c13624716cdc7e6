/*
 * Resolves a requested face name to an ordered list of font families and classifies characters by
 * cell width. MapFace strips the vertical marker, tries the fixed table, and only then considers
 * the character set or passes the name through.
 */
#include "platform/FontMapper.h"

#include "platform/GdiTypes.h"

namespace {

struct FaceEntry {
    const char16_t* name;
    const char* family;
};

// Names as Japanese systems spell them (full-width letters) and as Western
// ones do.
constexpr FaceEntry kJapaneseFaces[] = {
    {u"ＭＳ ゴシック", "IPAGothic"},
    {u"MS Gothic", "IPAGothic"},
    {u"ＭＳ 明朝", "IPAMincho"},
    {u"MS Mincho", "IPAMincho"},
    {u"ＭＳ Ｐゴシック", "IPAPGothic"},
    {u"MS PGothic", "IPAPGothic"},
    {u"ＭＳ Ｐ明朝", "IPAPMincho"},
    {u"MS PMincho", "IPAPMincho"},
    {u"MS UI Gothic", "IPAPGothic"},
    {u"IPAGothic", "IPAGothic"},
    {u"IPAMincho", "IPAMincho"},
    {u"IPAPGothic", "IPAPGothic"},
    {u"IPAPMincho", "IPAPMincho"},
};

}  // namespace

FontMapper::Face FontMapper::MapFace(const QString& faceName, BYTE charSet)
{
    Face face;
    QString name = faceName.trimmed();
    // The marker goes before the lookup, so "@MS Gothic" finds the same entry as "MS Gothic" and
    // differs only in the vertical flag.
    if (name.startsWith(QLatin1Char('@'))) {
        face.vertical = true;
        name = name.mid(1);
    }
    for (const FaceEntry& entry : kJapaneseFaces) {
        if (name.compare(QString::fromUtf16(entry.name), Qt::CaseInsensitive) == 0) {
            face.families = {QString::fromLatin1(entry.family)};
            face.japanese = true;
            return face;
        }
    }
    // The character set decides only when no name is left; a named face outside the table stays
    // non-Japanese even with SHIFTJIS_CHARSET.
    if (name.isEmpty() && charSet == SHIFTJIS_CHARSET) {
        face.families = {QStringLiteral("IPAGothic")};
        face.japanese = true;
        return face;
    }
    if (!name.isEmpty()) {
        face.families.append(name);
    }
    face.families.append(QStringLiteral("IPAGothic"));
    return face;
}

bool FontMapper::IsFullWidth(char32_t code)
{
    if (code < 0x80 || (code >= 0xFF61 && code <= 0xFF9F)) {
        return false;
    }
    return true;
}
