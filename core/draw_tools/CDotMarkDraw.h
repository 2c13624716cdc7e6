#pragma once
// The dot marker tool (type 1): every click places one marker of the
// profile's shape and scale ("DotMarker Style"), unrotated, in an undo step
// of its own; the tool stays until a right click. The shape and scale are
// read again before every marker, so a change in the options takes effect
// at the next click. The angle and dividing marker tools build on it.

#include "core/draw_tools/CDataDraw.h"
#include "figures/elements/CDotMarker.h"

class CDotMarkDraw : public CDataDraw {
    VRD_DECLARE_DYNCREATE(CDotMarkDraw)
public:
    CDotMarkDraw() = default;
    explicit CDotMarkDraw(DRAWTYPE type) : CDataDraw(type) {}

    // --- Working marker ---
    void SetDrawDotMarkData(const CDotMarker& marker);
    // At the point with the profile's code and scale, rotation 0, the
    // tool's layer and colour, not selected.
    void SetDrawDotMarkData(const CDPoint& point);
    const CDotMarker& GetDrawDotMarkData() const { return m_dotMarker; }
    // TRUE for a marker without a shape (code 0 or above 7).
    BOOL IsEmptyDrawData() const override;

    // --- Drawing (raster operation and pen of the context left as they are) ---
    // The marker drawn and filled in the colour at the size its layer shows
    // it; nothing when its layer is missing.
    void DrawDotMarker(ToolView* view, CDC* pDC, const CDotMarker& marker, COLORREF color);
    // The same for a marker made at the point as SetDrawDotMarkData makes it.
    void DrawDotMarker(ToolView* view, CDC* pDC, const CDPoint& point, COLORREF color);

    // --- Events ---
    void InitializeFunc(ToolView* view) override;
    void OnLButtonDown(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnRButtonDown(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnRButtonUp(ToolView* view, UINT flags, const CDPoint& point) override;

protected:
    // Reads the marker code and scale of the profile.
    void ReadVrdProfile();
    void ShowFirstPrompt(ToolView* view) override;
    UINT DotMarkCode() const { return m_nDotMarkCode; }
    double DotMarkScale() const { return m_dDotMarkScale; }

    CDotMarker m_dotMarker;

private:
    UINT m_nDotMarkCode = 1;
    double m_dDotMarkScale = 1.0;
};
