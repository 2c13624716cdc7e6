/*
 * Fills in and hands out a logical font description. The creation calls all end in
 * CreateFontIndirect, which alone stores the description and marks the object created, so its
 * checks hold for each of them.
 */
#include "platform/CFont.h"

BOOL CFont::CreateFontIndirect(const LOGFONT* logFont)
{
    // An existing font is never overwritten; DeleteObject has to come first.
    if (IsCreated() || logFont == nullptr) {
        return FALSE;
    }
    m_spec = *logFont;
    // A name that fills the whole array has no terminator: keep 31 characters.
    m_spec.lfFaceName[LF_FACESIZE - 1] = u'\0';
    MarkCreated();
    return TRUE;
}

BOOL CFont::CreateFont(int height, int width, int escapement, int orientation, int weight,
                       BYTE italic, BYTE underline, BYTE strikeOut, BYTE charSet,
                       BYTE outPrecision, BYTE clipPrecision, BYTE quality,
                       BYTE pitchAndFamily, const QString& faceName)
{
    LOGFONT spec;
    spec.lfHeight = height;
    spec.lfWidth = width;
    spec.lfEscapement = escapement;
    spec.lfOrientation = orientation;
    spec.lfWeight = weight;
    spec.lfItalic = italic;
    spec.lfUnderline = underline;
    spec.lfStrikeOut = strikeOut;
    spec.lfCharSet = charSet;
    spec.lfOutPrecision = outPrecision;
    spec.lfClipPrecision = clipPrecision;
    spec.lfQuality = quality;
    spec.lfPitchAndFamily = pitchAndFamily;
    spec.SetFaceName(faceName);
    return CreateFontIndirect(&spec);
}

BOOL CFont::CreateStockObject(int index)
{
    if (index != SYSTEM_FONT && index != DEFAULT_GUI_FONT) {
        return FALSE;
    }
    LOGFONT spec;
    // In a LOGFONT a positive height is that of the character cell and a negative one that of the
    // characters without internal leading, so 16 and -12 measure different things.
    spec.lfHeight = index == SYSTEM_FONT ? 16 : -12;
    spec.lfWeight = index == SYSTEM_FONT ? FW_BOLD : FW_NORMAL;
    spec.lfCharSet = SHIFTJIS_CHARSET;
    spec.SetFaceName(QStringLiteral("ＭＳ Ｐゴシック"));
    return CreateFontIndirect(&spec);
}

BOOL CFont::GetLogFont(LOGFONT* logFont) const
{
    // On failure the caller's structure is left untouched.
    if (!IsCreated() || logFont == nullptr) {
        return FALSE;
    }
    *logFont = m_spec;
    return TRUE;
}
