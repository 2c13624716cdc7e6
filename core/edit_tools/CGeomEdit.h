#pragma once
// Base of the editing tools that work on one or two picked elements
// (corners, stretching, cutting, hollowing out, cutting out, envelopes):
// picks by kind through the tool's own selector, the pick code of the
// selection with typed copies of the picked lines, polylines, circles and
// arcs, and the write-back of an edited copy (an empty one deletes its
// element). Never registered itself; only its subclasses are.

#include "core/edit_tools/CDataEdit.h"
#include "figures/elements/CDArc.h"
#include "figures/elements/CDCircle.h"
#include "figures/elements/CDCline.h"
#include "figures/elements/CDSline.h"

class CGeomEdit : public CDataEdit {
    VRD_DECLARE_DYNCREATE(CGeomEdit)
public:
    CGeomEdit();
    explicit CGeomEdit(EDITTYPE type);
    ~CGeomEdit() override;

    // The frame's start, then every pick, flag and copy cleared; type and
    // selection stay.
    void InitializeFunc(ToolView* view) override;

    // Picks the elements of the mask's kinds (bits 8 and 14 ignored) under
    // the point; FALSE, nothing done, while anything is selected.
    BOOL SelectFirstElement(ToolView* view, UINT flags, const CDPoint& point, DWORD kinds);
    // Adds the element under the point (always with the control key, so a
    // hit on the selected one deselects it); bits 0 to 7 and 13 only.
    // FALSE, nothing done, unless exactly one element is selected.
    BOOL SelectSecondElement(ToolView* view, UINT flags, const CDPoint& point, DWORD kinds);
    // The pick code of the selection; fills the copies, flags and IDs.
    int GetPickedElements(ToolView* view);

    // Store an edited element under its ID, or delete it when it is empty.
    void UpdateSlineData(ToolView* view, UINT id, CDSline line);
    void UpdateClineData(ToolView* view, UINT id, CDCline polyline);
    void UpdateArcData(ToolView* view, UINT id, CDArc arc);

protected:
    // Deselects everything through the tool's selector.
    void ClearPicks(ToolView* view);
    // Clears the picks and records one undo step, before any write.
    void BeginCommit(ToolView* view);
    // A point given in the view in the coordinates of the element's layer.
    CDPoint ElementPoint(ToolView* view, const CFigureData& element, const CDPoint& point) const;

    BOOL m_bDlgCancel = FALSE;
    BOOL m_bStartSide = FALSE;
    UINT m_nDataID1 = 0;
    UINT m_nDataID2 = 0;
    CDSline m_Sline1;
    CDSline m_Sline2;
    CDCline m_Cline1;
    CDCline m_Cline2;
    CDCircle m_Circle1;
    CDCircle m_Circle2;
    CDArc m_Arc1;
    CDArc m_Arc2;
    BOOL m_bSline1 = FALSE;
    BOOL m_bSline2 = FALSE;
    BOOL m_bCline1 = FALSE;
    BOOL m_bCline2 = FALSE;
    BOOL m_bCircle1 = FALSE;
    BOOL m_bCircle2 = FALSE;
    BOOL m_bArc1 = FALSE;
    BOOL m_bArc2 = FALSE;

private:
    void ClearCopies();
    void PickKinds(ToolView* view, UINT flags, const CDPoint& point, DWORD kinds);
};
