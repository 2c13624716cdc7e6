#pragma once
// The picture size and position tool, for the one selected picture. Type 2
// scales it about a first point: a second point gives the reference length
// in X, a third the one in Y, and the size dialog takes the real lengths
// they should have. Type 3 moves it from a base point to a target point,
// back to magnification 1. Each change is one undo step written through the
// document. Points are converted at the document's scale denominator, the
// scale pictures are drawn at, whatever their layer's scale.

#include "core/edit_tools/CDataInsert.h"

class CVrdPicture;

class CAdjustSize : public CDataInsert {
    VRD_DECLARE_DYNCREATE(CAdjustSize)
public:
    static constexpr INSTTYPE kResize = 2;
    static constexpr INSTTYPE kMove = 3;
    // Steps: waiting for the first point, the second, the last.
    static constexpr int kFirstPointStep = 0;
    static constexpr int kSecondPointStep = 1;
    static constexpr int kLastPointStep = 5;

    CAdjustSize();
    explicit CAdjustSize(INSTTYPE type);
    ~CAdjustSize() override;

    // --- Events ---
    void InitializeFunc(ToolView* view) override;
    void RedrawTmpData(ToolView* view, CDC* pDC) override;
    void OnLButtonDown(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnMouseMove(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnMouseWheel(ToolView* view, UINT flags, short delta, const CDPoint& point) override;
    void OnRButtonDown(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnRButtonUp(ToolView* view, UINT flags, const CDPoint& point) override;

private:
    // The reference lines from the first point, in the rubber-band mode.
    void RubberBand(ToolView* view, CDC* pDC);
    void DrawReferenceLine(ToolView* view, CDC* pDC, const CDPoint& to) const;
    void TrackTo(ToolView* view, const CDPoint& point);
    // Runs the size dialog until it is cancelled or gives lengths of at
    // least 0; TRUE with the factors set.
    BOOL SetAdjustRatio();
    // Scales the picture about the first point; moves it from the first
    // point to the last. Each takes one undo step.
    BOOL ResizePicture(ToolView* view);
    BOOL MovePicture(ToolView* view, const CDPoint& from, const CDPoint& to);
    // The picture as stored, or null when it is gone.
    CVrdPicture* Picture(ToolView* view) const;

    double m_dRatioX = 1.0;
    double m_dRatioY = 1.0;
    // The picture is kept by its data ID, so that an undo in between
    // leaves no pointer to a deleted picture.
    UINT m_pictureId = 0;
};
