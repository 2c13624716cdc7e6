/*
 * Keeps a font's face name together with the character sets it offers and the one chosen among
 * them. The setters first fill the map, either from a ready map or by naming each value of an
 * array, and then ChooseCharset picks the set, since the choice depends on what the map holds.
 * Later changes accept only sets found in the map. Loading restores the three parts as stored and
 * makes no choice.
 */
#include "figures/codes/CDrawFont.h"

#include "platform/CArchive.h"

#include <algorithm>
#include <array>

namespace {

struct CharsetName {
    UINT charset;
    const char16_t* displayName;
};

const std::array<CharsetName, 16> kCharsetNames = {{
    {0, u"欧文"},
    {2, u"シンボル"},
    {128, u"日本語"},
    {129, u"ハングル"},
    {130, u"ハングル（Johab）"},
    {134, u"CHINESE_GB2312"},
    {136, u"CHINESE_BIG5"},
    {161, u"ギリシャ語"},
    {162, u"トルコ語"},
    {177, u"ヘブライ語"},
    {178, u"アラビア語"},
    {186, u"バルト語"},
    {204, u"キリル語"},
    {222, u"タイ語"},
    {238, u"中央ヨーロッパ言語"},
    {255, u"OEM/DOS"},
}};

// Wider than kCharsetNames: 1, 77 and 163 are accepted by CheckCharset but have no name of their
// own, so DisplayName gives them the fallback.
const std::array<UINT, 19> kKnownCharsets = {0,   1,   2,   77,  128, 129, 130, 134, 136, 161,
                                             162, 163, 177, 178, 186, 204, 222, 238, 255};

QString DisplayName(UINT charset)
{
    for (const CharsetName& entry : kCharsetNames) {
        if (entry.charset == charset) {
            return QString::fromUtf16(entry.displayName);
        }
    }
    // Several values can end up with this same name, so a display name does not always identify
    // one character set.
    return QStringLiteral("その他");
}

// Charset values used when the requested one is not offered, best first;
// 1 is the system's default character set.
constexpr UINT kShiftJis = 128;
constexpr UINT kAnsi = 0;
constexpr UINT kSymbol = 2;
constexpr UINT kDefaultCharset = 1;

// An archived map entry is at least a 32-bit key and a one-byte string.
constexpr quint64 kMinArchivedEntry = 4 + 1;

}  // namespace

VRD_IMPLEMENT_SERIAL(CDrawFont, CObject, 1)

CDrawFont::CDrawFont() = default;

CDrawFont::CDrawFont(const QString& faceName, const CCharsetMap& charsetMap, UINT charset)
{
    SetDrawFont(faceName, charsetMap, charset);
}

CDrawFont::CDrawFont(const QString& faceName, const CUIntArray& charsets, UINT charset)
    : m_faceName(faceName)
{
    // With an empty array the map stays empty and the next call sets the charset to 1; SetDrawFont
    // with an empty array leaves the charset as it was.
    SetCharsetMap(charsets);
    ChooseCharset(charset);
}

CDrawFont::CDrawFont(const CDrawFont& other)
    : CObject(), m_faceName(other.m_faceName), m_charset(other.m_charset), m_charsetMap(other.m_charsetMap)
{
}

CDrawFont& CDrawFont::operator=(const CDrawFont& other)
{
    if (this != &other) {
        // The choice is made again, so the charset can differ from the source's: 129 with a map of
        // just 128 arrives as 128, where the copy constructor would keep 129.
        SetDrawFont(other.m_faceName, other.m_charsetMap, other.m_charset);
    }
    return *this;
}

BOOL CDrawFont::SetDrawFont(const QString& faceName, const CCharsetMap& charsetMap, UINT charset)
{
    m_faceName = faceName;
    // The caller may pass this font's own map; it is then already in place and is not assigned to
    // itself.
    if (&charsetMap != &m_charsetMap) {
        m_charsetMap = charsetMap;
    }
    ChooseCharset(charset);
    return IsDrawFontEmpty() ? FALSE : TRUE;
}

BOOL CDrawFont::SetDrawFont(const QString& faceName, const CUIntArray& charsets, UINT charset)
{
    m_faceName = faceName;
    if (!SetCharsetMap(charsets)) {
        return FALSE;
    }
    ChooseCharset(charset);
    return IsDrawFontEmpty() ? FALSE : TRUE;
}

void CDrawFont::SetDrawFontEmpty()
{
    m_faceName.clear();
    // The same charset a newly constructed font has, although the map is now empty.
    m_charset = kShiftJis;
    m_charsetMap.RemoveAll();
}

BOOL CDrawFont::IsDrawFontEmpty() const
{
    return m_faceName.isEmpty() || m_charsetMap.IsEmpty() ? TRUE : FALSE;
}

BOOL CDrawFont::FontCharsetMap(CCharsetMap& charsetMap) const
{
    if (m_charsetMap.IsEmpty()) {
        return FALSE;
    }
    charsetMap = m_charsetMap;
    return TRUE;
}

BOOL CDrawFont::ChangeCharset(const QString& displayName)
{
    if (IsDrawFontEmpty()) {
        return FALSE;
    }
    for (const auto* entry = m_charsetMap.PGetFirstAssoc(); entry; entry = m_charsetMap.PGetNextAssoc(entry)) {
        // When entries share a display name, the first in map order wins and the others can be
        // reached only by value.
        if (entry->value == displayName) {
            m_charset = entry->key;
            return TRUE;
        }
    }
    return FALSE;
}

BOOL CDrawFont::ChangeCharset(UINT charset)
{
    if (IsDrawFontEmpty() || !m_charsetMap.Contains(charset)) {
        return FALSE;
    }
    m_charset = charset;
    return TRUE;
}

BOOL CDrawFont::CheckCharset(UINT charset)
{
    return std::find(kKnownCharsets.begin(), kKnownCharsets.end(), charset) != kKnownCharsets.end()
               ? TRUE
               : FALSE;
}

BOOL CDrawFont::SetCharsetMap(const CUIntArray& charsets)
{
    // Tested before the map is cleared, so an empty array leaves the old entries in place.
    if (charsets.IsEmpty()) {
        return FALSE;
    }
    m_charsetMap.RemoveAll();
    for (UINT charset : charsets) {
        // A repeated value writes the same key again: 128, 0, 128 gives two entries.
        m_charsetMap[charset] = DisplayName(charset);
    }
    return TRUE;
}

void CDrawFont::ChooseCharset(UINT requested)
{
    // The request comes first, then 128, 0 and 2. Asking for 129 gives 128 from a map of 0 and
    // 128, and 0 from a map of 0 and 2; a map of just 161 gives 1, which is not one of its keys.
    for (UINT candidate : {requested, kShiftJis, kAnsi, kSymbol}) {
        if (m_charsetMap.Contains(candidate)) {
            m_charset = candidate;
            return;
        }
    }
    m_charset = kDefaultCharset;
}

void CDrawFont::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_faceName;
        ar << static_cast<std::uint32_t>(m_charset);
        ar.WriteCount(static_cast<quint64>(m_charsetMap.GetCount()));
        // Key before name, the order in which the loading loop takes them.
        m_charsetMap.ForEach([&ar](UINT key, const QString& displayName) {
            ar << static_cast<std::uint32_t>(key);
            ar << displayName;
        });
        return;
    }
    ar >> m_faceName;
    ar >> m_charset;
    // Without this, entries held before loading would mix with the stored ones.
    m_charsetMap.RemoveAll();
    const quint64 count = ar.ReadCountChecked(kMinArchivedEntry);
    for (quint64 i = 0; i < count; ++i) {
        UINT key = 0;
        QString displayName;
        ar >> key >> displayName;
        m_charsetMap[key] = displayName;
    }
}
