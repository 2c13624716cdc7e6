#pragma once
// Makes and selects the font of one text element on a device context for
// the length of one drawing call, and selects the previous font back when it
// ends. Sizes in millimetres become logical units through two factors, as
// floor(size x zoom x scale + 0.5): the cell height is the text's height,
// the average width half its width (the width is that of a full-width
// character). The face comes from the font table, the text colour from the
// colour table, both of the process-wide code tables.

#include "platform/CFont.h"
#include "platform/WinTypes.h"

#include <memory>

class CDC;
class CJChar;

class TextFontMaker {
public:
    // A factor of 0 stays 1.
    TextFontMaker(UINT zoom, UINT scale);
    ~TextFontMaker();
    TextFontMaker(const TextFontMaker&) = delete;
    TextFontMaker& operator=(const TextFontMaker&) = delete;

    enum class Escapement { none, rotated };

    // Sets the text colour (the colour, or the text's colour code when it is
    // 0) and a transparent background, then makes and selects the font.
    // FALSE, nothing selected, when the colour or font code is not in the
    // tables or the font cannot be made. A second call replaces the font.
    BOOL CreateDrawFont(CDC* pDC, const CJChar& text, Escapement escapement, COLORREF color);

private:
    void ReleaseFont();

    double m_zoom = 1.0;
    double m_scale = 1.0;
    CDC* m_pDC = nullptr;
    std::unique_ptr<CFont> m_font;
    CFont* m_previous = nullptr;
};
