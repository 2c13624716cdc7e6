#pragma once
// The text moves: type 14 "文字移動" drags a text, or the value text of a
// dimension or leader line, from the press to the release; type 15
// "文字基準点移動" picks one and places its insertion point on the next
// click, taken with the cross cursor, grid adherence and the datum on.
// View points are taken into the text's layer space (layer scale over the
// document's scale denominator). Only the value text of a dimension or
// leader moves. The preview is the text's outline drawn not-XOR in the
// rubber-band colour. The right button ends the command storing nothing.

#include "core/edit_tools/CDataEdit.h"
#include "figures/elements/CJChar.h"

class CJCharMove : public CDataEdit {
    VRD_DECLARE_DYNCREATE(CJCharMove)
public:
    static constexpr EDITTYPE kDragText = 14;
    static constexpr EDITTYPE kPlaceBasePoint = 15;
    enum class Step : EDITSTEP { pick = 0, moving = 5 };

    CJCharMove();
    explicit CJCharMove(EDITTYPE type);
    ~CJCharMove() override;

    // The base's start and no working text.
    void InitializeFunc(ToolView* view) override;
    void RedrawTmpData(ToolView* view, CDC* pDC) override;
    void OnLButtonDown(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnLButtonUp(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnMouseMove(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnMouseWheel(ToolView* view, UINT flags, short delta, const CDPoint& point) override;
    void OnRButtonDown(ToolView* view, UINT flags, const CDPoint& point) override;

private:
    Step MoveStep() const { return static_cast<Step>(m_edStep); }
    void OnPick(ToolView* view, UINT flags, const CDPoint& point);
    // The working text as it stands with the pointer at `to` (view mm).
    CJChar MovedText(ToolView* view, const CDPoint& to) const;
    // Stores the text in place of the selected element's text, as one undo step.
    void StoreMovedText(ToolView* view, const CJChar& text);
    void RubberBand(ToolView* view, CDC* pDC);
    void DrawPreview(ToolView* view, CDC* pDC, const CJChar& text) const;
    void RubberBandOnClient(ToolView* view);

    UINT m_nCharID = 0;
    CJChar m_pMoveChar;
};
