#pragma once
// The text tool (type 27): the text dialog gives string and style, a
// click places the text and a second click turns it towards a point; the
// text is stored with the outline measured on the view's context, and the
// same text is ready to be placed again at once. The working text lives
// in the prototype, so string and style carry over to the next use.

#include "core/draw_tools/CDataDraw.h"
#include "figures/elements/CJChar.h"

class CJCharDraw : public CDataDraw {
    VRD_DECLARE_DYNCREATE(CJCharDraw)
public:
    CJCharDraw() = default;
    explicit CJCharDraw(DRAWTYPE type) : CDataDraw(type) {}

    // --- Working text ---
    void SetDrawCharData(const CJChar& text);
    // The text at the placement point, turned towards the direction point
    // (angle 0 when both are the same), on the tool's layer.
    void SetDrawCharData(const CJChar& text, const CDPoint& place, const CDPoint& direction);
    // From logical units at a layer scale, angles in tenths of a degree,
    // with the tool's layer, colour and font; the line spacing is 0, since
    // the values carry none.
    void SetDrawCharData(const QString& text, const CPoint& point, LONG height, LONG width, LONG space, LONG angle,
                         LONG slant, UINT basePt, UINT direct, BOOL weight, BOOL italic, BOOL underline,
                         UINT layerScale);
    const CJChar& GetDrawCharData() const { return m_drawChar; }
    BOOL IsEmptyDrawData() const override;

    // --- Drawing for other tools (raster operation as the caller set it) ---
    // The text becomes the working text and is drawn at its layer's scale:
    // a text colour other than 0 replaces its own; with `characters` 0
    // only its outline, with a one-pixel pen of the frame colour.
    void DrawChar(ToolView* view, CDC* pDC, const CJChar& text, COLORREF textColor, BOOL characters,
                  COLORREF frameColor);
    void DrawChar(ToolView* view, CDC* pDC, const QString& text, const CPoint& point, LONG height, LONG width,
                  LONG space, LONG angle, LONG slant, UINT basePt, UINT direct, BOOL weight, BOOL italic,
                  BOOL underline, COLORREF textColor, BOOL characters, COLORREF frameColor);

    // --- Events ---
    void InitializeFunc(ToolView* view) override;
    void StartDialog(ToolView* view) override;
    void RedrawTmpData(ToolView* view, CDC* pDC) override;
    void OnLButtonDown(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnMouseMove(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnMouseWheel(ToolView* view, UINT flags, short delta, const CDPoint& point) override;
    void OnRButtonDown(ToolView* view, UINT flags, const CDPoint& point) override;

protected:
    // Measures the working text on the context with its font at its
    // layer's scale and stores the outline in it; nothing without layer
    // or font.
    void SetDrawCharRect(ToolView* view, CDC* pDC);
    // Mode 1 moves the outline, 4 erases it, 7 draws it after a paint,
    // 6 only turns the working text towards the pointer.
    void RubberBand(ToolView* view, CDC* pDC) override;
    void ShowFirstPrompt(ToolView* view) override;

private:
    enum class Step : DRAWSTEP { idle = kStepIdle, placing = 4, direction = 5 };

    Step CurrentStep() const { return static_cast<Step>(GetDrawStep()); }
    // The layer scale of the working text's layer; FALSE without the layer.
    BOOL TextLayerScale(ToolView* view, UINT layerCode, UINT& scale) const;
    void DrawWorkingText(ToolView* view, CDC* pDC, COLORREF textColor, BOOL characters, COLORREF frameColor);

    CJChar m_drawChar;
};
