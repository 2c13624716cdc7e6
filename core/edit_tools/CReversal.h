#pragma once
// The mirror of the whole selection about a datum line drawn with two
// clicks, as a copy (type 18) or in place (type 21). While the datum
// line's end is chosen the line tool's prototype (drawing type 4) is
// borrowed as the rubber band; the second click mirrors the working copies
// of CBasicEdit, writes them back or adds them, and starts over with the
// selection kept.

#include "core/edit_tools/CBasicEdit.h"

class CReversal : public CBasicEdit {
    VRD_DECLARE_DYNCREATE(CReversal)
public:
    static constexpr EDITTYPE kMirrorCopy = 18;
    static constexpr EDITTYPE kMirrorMove = 21;
    // The datum line's first point, then its second.
    enum class Step : EDITSTEP { firstPoint = 0, secondPoint = 5 };

    CReversal();
    explicit CReversal(EDITTYPE type);
    ~CReversal() override;

    // The borrowed line tool's rubber line again after a repaint.
    void RedrawTmpData(ToolView* view, CDC* pDC) override;
    void OnLButtonDown(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnLButtonUp(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnLButtonDblClk(ToolView*, UINT, const CDPoint&) override {}
    void OnMouseMove(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnMouseWheel(ToolView* view, UINT flags, short delta, const CDPoint& point) override;
    void OnRButtonDown(ToolView* view, UINT flags, const CDPoint& point) override;

    // Mirrors every copy but the groups and solid fills about the infinite
    // line through the two points, in each copy's layer space.
    virtual void DataShiftReversal(ToolView* view, const CDPoint& first, const CDPoint& second);

protected:
    QString ToolName() const override;

private:
    Step MirrorStep() const { return static_cast<Step>(m_edStep); }
    // Borrows the line tool at its first step and starts its rubber line.
    void BorrowLineTool(ToolView* view, UINT flags, const CDPoint& point);
    // Ends the rubber line by the line tool's right press and release.
    void ReleaseLineTool(ToolView* view, UINT flags, const CDPoint& point);
};
