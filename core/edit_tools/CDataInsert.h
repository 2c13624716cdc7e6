#pragma once
// Base of the insert tools (pictures, picture size and position, parts).
// A tool built with a type number is a prototype in the class-wide list
// c_instList, where the view finds it by type. The base keeps each tool's
// step and preview switches, and the preview protocol of the tools that
// place content under the cursor: their handlers call the protected
// Preview* operations, and the tool draws its figure at a point.

#include "core/view/CCadFunc.h"
#include "core/view/ToolPrototypeList.h"

#include <QString>

// Type number of an insert command, 1 to 6.
using INSTTYPE = int;

class CDataInsert : public CCadFunc {
    VRD_DECLARE_DYNCREATE(CDataInsert)
public:
    // The step at which a loaded content follows the cursor.
    static constexpr int kPlacingStep = 4;

    // --- Prototypes ---
    static ToolPrototypeList<CDataInsert> c_instList;
    // The type of the insert command started last; 0 for none.
    static INSTTYPE c_inType;
    // The first prototype of the type from the head of c_instList, or null.
    static CDataInsert* SelectInsertType(INSTTYPE type);

    // A tool that is not registered.
    CDataInsert();
    // A prototype, appended to c_instList.
    explicit CDataInsert(INSTTYPE type);
    // Leaves c_instList, so that the list never names a destroyed tool.
    ~CDataInsert() override;
    INSTTYPE ClassType() const { return m_classType; }

    // The base's reset, then step 0 and both preview switches off.
    void InitializeFunc(ToolView* view) override;

    // --- Working state, read by the view's tests and the tools ---
    int Step() const { return m_nStep; }
    BOOL IsTracking() const { return m_bTracking; }

    // Draws the preview in the current rubber-band mode: redraw (erase at
    // the previous cursor point, draw at the current one, then the current
    // point becomes the previous), erase (the previous point only) or draw
    // (the current point only). Nothing while the first move is pending.
    void RubberBand(ToolView* view, CDC* pDC);

    // The failure of an outside call as the user sees it: the reason in a
    // box captioned "Error" with the information icon. By the C library's
    // error number, or by a reason already worded (a process's error text).
    static void FormatErrorMessage(int errorNumber);
    static void FormatErrorMessage(const QString& reason);

protected:
    // Slots of m_workingPoints that the preview uses.
    static constexpr int kPreviousPoint = 3;
    static constexpr int kCurrentPoint = 4;

    // --- Preview protocol of the placing tools ---
    // The content is ready: step kPlacingStep, tracking on, first move pending.
    void BeginPlacing();
    // Mouse move and wheel: the first move after BeginPlacing only arms the
    // preview, each move then moves it to the cursor.
    void PreviewMove(ToolView* view, const CDPoint& point);
    // After a repaint: the preview at the cursor again, while a step is active.
    void PreviewRedraw(ToolView* view, CDC* pDC);
    // Right press: while placing the preview goes and tracking stops;
    // otherwise the cross cursor and grid adherence go off.
    void PreviewRightDown(ToolView* view, const CDPoint& point);
    // Right release: while placing the content is dropped and the tool
    // waits idle; otherwise the tool ends.
    void PreviewRightUp(ToolView* view);

    // Draws the tool's preview figure with its origin at the point, in the
    // not-XOR mix, so that a second drawing at the same point erases it.
    virtual void DrawPreviewAt(ToolView* view, CDC* pDC, const CDPoint& origin);

    int m_nStep = 0;
    BOOL m_bFirstMove = FALSE;
    BOOL m_bTracking = FALSE;

private:
    INSTTYPE m_classType = 0;
};
