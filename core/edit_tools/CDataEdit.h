#pragma once
// Base of the editing tools. A tool built with a type number is a
// prototype: it joins the class-wide list c_editList, where the view finds
// it by type; the bare base's prototypes (types 1 to 11) do nothing on any
// event. A tool built without a type is not registered. The base holds
// what every editing tool shares: its step, a selection tool of its own
// (made at its first use, so that tools other code builds for a moment
// cost nothing), the selection phase, datum picks by kind, the
// classification of the selection and the conversion of view quantities
// into an element's layer space.

#include "core/view/CCadFunc.h"
#include "core/view/ToolPrototypeList.h"
#include "figures/geometry/CDSize.h"

#include <QString>

#include <memory>

class CSelectData;

// Type number of an editing command, 1 to 40.
using EDITTYPE = int;
// Step of an editing tool; 0 is the first step, the others each tool's own.
using EDITSTEP = int;

class CDataEdit : public CCadFunc {
    VRD_DECLARE_DYNCREATE(CDataEdit)
public:
    // Kinds of a datum pick, one bit each (bits 0 to 14).
    static constexpr DWORD kPickSline = 0x1;
    static constexpr DWORD kPickCline = 0x2;
    static constexpr DWORD kPickCircle = 0x4;
    static constexpr DWORD kPickArc = 0x8;
    static constexpr DWORD kPickEllipse = 0x10;
    static constexpr DWORD kPickEllipseArc = 0x20;
    static constexpr DWORD kPickSpline = 0x40;
    static constexpr DWORD kPickText = 0x80;
    static constexpr DWORD kPickCompound = 0x100;
    static constexpr DWORD kPickLineMeasure = 0x200;
    static constexpr DWORD kPickAngleMeasure = 0x400;
    static constexpr DWORD kPickRadiusMeasure = 0x800;
    static constexpr DWORD kPickDiametMeasure = 0x1000;
    static constexpr DWORD kPickDrawerLine = 0x2000;
    static constexpr DWORD kPickHatching = 0x4000;

    // Pick codes: what is selected (IsSelectedData, and CGeomEdit's).
    static constexpr UINT kPickedNone = 0;
    static constexpr UINT kPickedLine = 1;
    static constexpr UINT kPickedTwoLines = 2;
    static constexpr UINT kPickedPolyline = 3;
    static constexpr UINT kPickedTwoPolylines = 4;
    static constexpr UINT kPickedCircle = 5;
    static constexpr UINT kPickedTwoCircles = 6;
    static constexpr UINT kPickedArc = 7;
    static constexpr UINT kPickedTwoArcs = 8;
    static constexpr UINT kPickedLineAndPolyline = 9;
    static constexpr UINT kPickedLineAndArc = 10;
    static constexpr UINT kPickedOther = 11;
    static constexpr UINT kPickedMany = 12;
    static constexpr UINT kPickedSpline = 15;
    static constexpr UINT kPickedText = 16;
    static constexpr UINT kPickedLineMeasure = 18;
    static constexpr UINT kPickedAngleMeasure = 19;
    static constexpr UINT kPickedRadiusMeasure = 20;
    static constexpr UINT kPickedDiametMeasure = 21;
    static constexpr UINT kPickedDrawerLine = 22;

    // --- Prototypes ---
    static ToolPrototypeList<CDataEdit> c_editList;
    // The type of the editing command started last; 0 for none.
    static EDITTYPE c_edType;
    // The first prototype of the type from the head of c_editList, or null.
    static CDataEdit* SelectEditType(EDITTYPE type);

    // A tool that is not registered with the editing tools.
    CDataEdit();
    // A prototype, appended to c_editList.
    explicit CDataEdit(EDITTYPE type);
    // Leaves c_editList, so that the list never names a destroyed tool.
    ~CDataEdit() override;
    EDITTYPE ClassType() const { return m_classType; }

    // The tool's own selection tool (unregistered, whole-selection mode 0,
    // the profile's element filters), made at the first call.
    CSelectData* GetSelecter() const;
    void SetEditStep(EDITSTEP step) { m_edStep = step; }
    EDITSTEP GetEditStep() const { return m_edStep; }

    // The frame's start, then no borrowed tool, not selecting, step 0, no
    // preview. Type and the document's selection stay.
    void InitializeFunc(ToolView* view) override;
    // Passed on to the borrowed drawing tool, if any.
    void RedrawTmpData(ToolView* view, CDC* pDC) override;

    // TRUE, and selecting from now on, when nothing is selected; otherwise
    // whether the tool is still selecting.
    BOOL IsDataSelecting(ToolView* view);
    // A datum pick of the kinds in the mask while nothing is selected;
    // FALSE, nothing done, otherwise.
    BOOL SelectOneDatumData(ToolView* view, UINT flags, const CDPoint& point, DWORD kinds);
    // The same while exactly one element is selected; without the control
    // key each kind's pick first deselects the selected elements of its kind.
    BOOL SelectSndDatumData(ToolView* view, UINT flags, const CDPoint& point, DWORD kinds);
    // The pick code of the document's selection.
    UINT IsSelectedData(ToolView* view) const;
    // Deselects everything; TRUE when anything was deselected.
    BOOL CancelSelectedData(ToolView* view) const;

    // A size or point given in the view, in the space of the element's
    // layer (layer scale over the document's scale denominator).
    CDSize CalcMoveSize(ToolView* view, const CFigureData* element, const CDSize& size) const;
    CDPoint CalcDatumPoint(ToolView* view, const CFigureData* element, const CDPoint& point) const;

protected:
    // Prompt `id` of the string table, "%1" the name, "%2" the sub-step.
    static void ShowPrompt(ToolView* view, UINT id, const QString& name, const QString& second = QString());

    // A drawing-tool prototype lent as a rubber band; never owned.
    CCadFunc* m_pDrawFunc = nullptr;
    // In the selection phase: mouse events go to the selector.
    BOOL m_bSelecting = FALSE;
    EDITSTEP m_edStep = 0;
    // A preview runs that mouse moves update.
    BOOL m_bTmpDraw = FALSE;

private:
    // Picks, kind by kind in ascending bit order, the elements under the
    // point; cross cursor and grid adherence go off, even for an empty mask.
    void SelectDatumData(ToolView* view, UINT flags, const CDPoint& point, DWORD kinds);

    mutable std::unique_ptr<CSelectData> m_pSelecter;
    EDITTYPE m_classType = 0;
};
