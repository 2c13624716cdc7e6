#pragma once
// Turns the attribute codes of one element into a pen, a solid brush and a
// font for one device context, at a zoom factor (the views' window scale)
// and a scale factor (a drawing or layer scale): a length of L millimetres
// becomes floor(L x zoom x scale + 0.5) logical units. It selects what it
// makes and, when destroyed, selects back what each kind replaced and
// deletes its own objects. Codes are looked up in CDrawCode::c_pCode; a
// colour override of 0 means "the colour of the element's colour code".

#include "platform/CObject.h"
#include "platform/WinTypes.h"

#include <memory>

class CBrush;
class CDC;
class CFigureData;
class CFont;
class CPen;

class CDrawObj : public CObject {
    VRD_DECLARE_DYNCREATE(CDrawObj)
public:
    // What the font is made from: the text element's codes and metrics
    // (sizes in paper millimetres, angles in degrees).
    struct TextFont {
        UINT colorCode = 1;
        UINT fontCode = 1;
        double height = 0.0;
        double width = 0.0;      // of a full-width character
        double rotAngle = 0.0;
        double slant = 0.0;
        BOOL bold = FALSE;
        BOOL italic = FALSE;
        BOOL underline = FALSE;
        UINT charset = 128;

        // Read from a text element (CJChar or anything with its getters).
        template <class Text>
        static TextFont Of(const Text& text);
    };

    // --- Construction: a factor given as 0 stays 1.0 ---
    CDrawObj();
    CDrawObj(UINT zoom, UINT scale);
    ~CDrawObj() override;
    CDrawObj(const CDrawObj&) = delete;
    CDrawObj& operator=(const CDrawObj&) = delete;
    // Each factor given as 0 keeps its value.
    void SetScale(UINT zoom, UINT scale);
    double ZoomFactor() const { return m_zoom; }
    double ScaleFactor() const { return m_scale; }

    // --- Creation: each replaces this object's previous one of its kind
    // (selecting back what that replaced) and selects the new one; FALSE
    // with nothing selected when it cannot be made ---
    // With `dashed` 0 a plain solid pen; otherwise a geometric pen, solid
    // for pen type 1 and else dashed with the pen type's pitches. A pen type
    // whose pattern cannot make a dash style (fewer pitches than segments,
    // pitches not above 0 or too short for the scale, more entries than a
    // pen holds) draws as a geometric solid pen.
    BOOL CreateDrawPen(CDC* pDC, const CFigureData* element, BOOL dashed, COLORREF color);
    // A solid brush; the third argument is not used.
    BOOL CreateDrawBrush(CDC* pDC, const CFigureData* element, int unused, COLORREF color);
    // Also sets the text colour and the transparent background mode of the
    // context (these stay). FALSE when the colour or font code is missing.
    // The font's escapement is 0 unless `rotated` is set.
    BOOL CreateDrawFont(CDC* pDC, const TextFont& text, BOOL rotated, COLORREF color);
    template <class Text>
    BOOL CreateDrawFont(CDC* pDC, const Text& text, BOOL rotated, COLORREF color)
    {
        return CreateDrawFont(pDC, TextFont::Of(text), rotated, color);
    }

    // --- What is selected now (tests and measuring) ---
    const CPen& Pen() const { return *m_pen; }
    const CBrush& Brush() const { return *m_brush; }
    const CFont& Font() const { return *m_font; }

private:
    // floor(length x zoom x scale + 0.5), saturated.
    LONG LogicalLength(double millimetres) const;
    void ReleasePen();
    void ReleaseBrush();
    void ReleaseFont();

    double m_zoom = 1.0;
    double m_scale = 1.0;
    CDC* m_pDC = nullptr;
    std::unique_ptr<CPen> m_pen;
    CPen* m_previousPen = nullptr;
    std::unique_ptr<CBrush> m_brush;
    CBrush* m_previousBrush = nullptr;
    std::unique_ptr<CFont> m_font;
    CFont* m_previousFont = nullptr;
};

template <class Text>
CDrawObj::TextFont CDrawObj::TextFont::Of(const Text& text)
{
    TextFont font;
    font.colorCode = text.ColorCode();
    font.fontCode = text.FontCode();
    font.height = text.Height();
    font.width = text.Width();
    font.rotAngle = text.RotAngle();
    font.slant = text.Slant();
    font.bold = text.IsWeight();
    font.italic = text.IsItalic();
    font.underline = text.IsUnderline();
    font.charset = text.Charset();
    return font;
}
