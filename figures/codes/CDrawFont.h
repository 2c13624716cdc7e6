#pragma once
// What a font code stands for: a face name, the character set chosen for it
// and the character sets the face offers, each under the Japanese name the
// user picks it by. A value held by the font tables, identified by its face
// name alone. After construction or SetDrawFont the charset is a key of the
// map, or 1 when the map holds neither the requested set nor 128, 0 or 2.

#include "platform/CArray.h"
#include "platform/CMap.h"
#include "platform/CObject.h"

#include <QString>

// Character-set value -> display name, in the map order of 17 buckets.
using CCharsetMap = CMap<UINT, UINT, QString, const QString&>;

class CDrawFont : public CObject {
    VRD_DECLARE_SERIAL(CDrawFont)
public:
    // --- Construction ---
    CDrawFont();
    CDrawFont(const QString& faceName, const CCharsetMap& charsetMap, UINT charset);
    // The map gets the display name of each value of the array.
    CDrawFont(const QString& faceName, const CUIntArray& charsets, UINT charset);
    // Takes face, charset and map unchanged.
    CDrawFont(const CDrawFont& other);
    // Chooses the charset anew, as SetDrawFont does.
    CDrawFont& operator=(const CDrawFont& other);

    // --- Whole record ---
    // TRUE when face and map are then both non-empty.
    BOOL SetDrawFont(const QString& faceName, const CCharsetMap& charsetMap, UINT charset);
    // An empty array changes only the face name and gives FALSE.
    BOOL SetDrawFont(const QString& faceName, const CUIntArray& charsets, UINT charset);
    void SetDrawFontEmpty();
    BOOL IsDrawFontEmpty() const;

    // --- Fields ---
    const QString& FontFaceName() const { return m_faceName; }
    UINT FontCharset() const { return m_charset; }
    // FALSE and the map untouched when the record's map is empty.
    BOOL FontCharsetMap(CCharsetMap& charsetMap) const;

    // --- Changes of the chosen character set ---
    // The first entry of the map (in map order) with this display name.
    BOOL ChangeCharset(const QString& displayName);
    // Accepted only when the value is a key of the map, so the charset stays one.
    BOOL ChangeCharset(UINT charset);

    // TRUE exactly for the character-set values Windows defines.
    static BOOL CheckCharset(UINT charset);

    // --- Comparison (face names only) ---
    bool operator==(const CDrawFont& other) const { return m_faceName == other.m_faceName; }
    bool operator!=(const CDrawFont& other) const { return !(*this == other); }

    // The charset is read as stored, without choosing it anew.
    void Serialize(CArchive& ar) override;

private:
    BOOL SetCharsetMap(const CUIntArray& charsets);
    void ChooseCharset(UINT requested);

    QString m_faceName;
    UINT m_charset = 128;
    CCharsetMap m_charsetMap;
};

// The table of fonts keyed by font code.
using CDrawFontMap = CMap<UINT, UINT, CDrawFont, const CDrawFont&>;
