#pragma once
// A list of straight lines, the hatch lines, owned by the object, with the
// operations that restrict it to the inside or the outside of a rectangle,
// a closed polyline or a circle, or to what lies inside exactly one of two
// outlines. The list never holds a line whose ends coincide. A tool by
// descent only: never registered, never current, it handles no input.
// Shapes are given in display millimetres; each listed line lies in the
// millimetres of its own layer, so a shape is scaled per line by layer
// scale / scale denominator. Lines on hidden or locked layers are never cut.

#include "core/draw_tools/HatchLineCuts.h"
#include "core/edit_tools/CDataEdit.h"
#include "figures/elements/CDCircle.h"
#include "figures/elements/CCompoundCurve.h"
#include "figures/elements/CDSline.h"
#include "figures/geometry/CDRect.h"

#include <memory>
#include <vector>

class CVrdDoc;

class CHatchEdit : public CDataEdit {
    VRD_DECLARE_DYNCREATE(CHatchEdit)
public:
    CHatchEdit();
    ~CHatchEdit() override;

    // --- The list ---
    // Replaces the list by the lines of the array, in order.
    void SetHatchLines(const CDSlineArray& lines);
    // Appends a copy unless the line's ends coincide (0.0001 per axis).
    void AddHatchLine(const CDSline& line);
    // The array emptied, then a copy of every line in list order; 0 for an
    // empty list, else 1.
    int GetHatchLines(CDSlineArray& lines) const;
    // Empties the list after the tool base's own start.
    void InitializeFunc(ToolView* view) override;

    // --- Cutting (the document gives the layer table and scale denominator) ---
    // Keep the parts inside the shape.
    void DieCuttingRect(const CVrdDoc& doc, const CDRect& rect);
    // The outline is closed; a self-crossing one is split into simple
    // loops, and the parts inside each loop follow in loop order.
    void DieCuttingPoint(const CVrdDoc& doc, const CDCline& outline);
    void DieCuttingCrcl(const CVrdDoc& doc, const CDCircle& circle);
    // Keep the parts outside the shape; a chord of the circle goes.
    void ClippingRect(const CVrdDoc& doc, const CDRect& rect);
    void ClippingPoint(const CVrdDoc& doc, const CDCline& outline);
    void ClippingCrcl(const CVrdDoc& doc, const CDCircle& circle);

    // --- No input: a tool by descent only ---
    void StartDialog(ToolView* view) override;
    void RedrawTmpData(ToolView* view, CDC* pDC) override;
    void OnLButtonDown(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnLButtonUp(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnLButtonDblClk(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnMouseMove(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnMouseWheel(ToolView* view, UINT flags, short delta, const CDPoint& point) override;
    void OnRButtonDown(ToolView* view, UINT flags, const CDPoint& point) override;

protected:
    using HatchLineList = HatchLineCuts::LineList;

    void InitLineList();
    // Keep the parts inside exactly one of the two closed outlines; a
    // circle stands for its circumference at 4-degree steps. Cases where
    // neither outline holds the other and they do not cross as required
    // leave the list unchanged.
    void RgnXor(const CVrdDoc& doc, const CDCline& a, const CDCline& b);
    void RgnXor(const CVrdDoc& doc, const CDCline& a, const CDCircle& b);
    void RgnXor(const CVrdDoc& doc, const CDCircle& a, const CDCircle& b);
    // a becomes a minus b and b becomes b minus a (both closed, made
    // counter-clockwise); 1 done, 0 with nothing changed when either
    // outline crosses itself or they do not cross.
    int ClineXorCline(CDCline& a, CDCline& b);
    // The simple closed loops of a self-crossing closed polyline, each a copy
    // of the outline with its codes; areas untouched when it does not cross
    // itself.
    void ChangeCrossAreaToAreas(const CDCline& outline, CDClineArray& areas);
    // The line cut at the points (ordered along it) into pieces with the
    // line's codes, not selected, pieces whose ends coincide left out; 0 with
    // no pieces when there are no points.
    int DivideElement(const CDSline& line, const CDPointArray& points, CDSlineArray& pieces);

    HatchLineList m_listHatchLines;

private:
    enum class KeepSide { Inside, Outside };
    enum class FurtherPieces { Dropped, Appended };
    enum class ChordRule { Kept, Removed };
    template <class Shape>
    void CuttingPass(const CVrdDoc& doc, const Shape& shape, KeepSide keep, FurtherPieces further,
                     ChordRule chords, HatchLineList& lines);
};
