/*
 * Keeps one font selected from a successful CreateDrawFont until ReleaseFont, which runs from the
 * destructor and from the next CreateDrawFont call that has a device context. The device context
 * must outlive this object, because the release selects the previous font back into it. The text
 * colour and background mode are not put back.
 */
#include "figures/elements/TextFontMaker.h"

#include "figures/codes/CDrawCode.h"
#include "figures/elements/CJChar.h"
#include "platform/CDC.h"
#include "platform/Numbers.h"

#include <cmath>

TextFontMaker::TextFontMaker(UINT zoom, UINT scale)
{
    if (zoom != 0) {
        m_zoom = zoom;
    }
    if (scale != 0) {
        m_scale = scale;
    }
}

TextFontMaker::~TextFontMaker() { ReleaseFont(); }

void TextFontMaker::ReleaseFont()
{
    if (m_previous != nullptr && m_pDC != nullptr) {
        // The font has to leave the device context before reset deletes it: a GDI object must not
        // be deleted while selected.
        m_pDC->SelectObject(m_previous);
    }
    m_previous = nullptr;
    m_font.reset();
}

BOOL TextFontMaker::CreateDrawFont(CDC* pDC, const CJChar& text, Escapement escapement, COLORREF color)
{
    if (pDC == nullptr) {
        return FALSE;
    }
    ReleaseFont();
    m_pDC = pDC;
    const CDrawCode* codes = CDrawCode::c_pCode;
    CDrawColor colorRecord;
    CDrawFont fontRecord;
    // Both lookups come before the colour and mode are set, so an unknown code leaves those two
    // untouched.
    if (codes == nullptr || !codes->SearchColorData(text.ColorCode(), colorRecord)
        || !codes->SearchFontsData(text.FontCode(), fontRecord)) {
        return FALSE;
    }
    pDC->SetTextColor(color != 0 ? color : colorRecord.GetColor());
    pDC->SetBkMode(TRANSPARENT);

    const double factors = m_zoom * m_scale;
    // At zoom 2 and scale 3, a height of 5 mm gives 30 units and a width of 5 mm gives 15.
    const LONG height = Numbers::RoundHalfUp(text.Height() * factors);
    const LONG width = Numbers::RoundHalfUp(text.Width() * 0.5 * factors);
    // Tenths of a degree, the sign turned as the device's escapement counts.
    const LONG turn = escapement == Escapement::rotated ? Numbers::SaturateToLong(std::floor(0.5 - text.RotAngle() * 10.0)) : 0;
    const LONG slant = Numbers::RoundHalfUp(text.Slant() * 10.0);
    auto font = std::make_unique<CFont>();
    if (!font->CreateFont(height, width, turn, slant, text.IsWeight() ? FW_BOLD : FW_NORMAL,
                          static_cast<BYTE>(text.IsItalic()), static_cast<BYTE>(text.IsUnderline()), 0,
                          static_cast<BYTE>(text.Charset()), 0, 0, 0, FIXED_PITCH, fontRecord.FontFaceName())) {
        return FALSE;
    }
    m_previous = pDC->SelectObject(font.get());
    m_font = std::move(font);
    return m_previous != nullptr ? TRUE : FALSE;
}
