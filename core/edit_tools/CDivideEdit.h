#pragma once
// The tool that splits drawing elements into pieces. Type 30 cuts every
// line, polyline, circle and arc on a shown, unlocked layer along a cutting
// line the user draws, previewing the crossings on snapshots of the
// elements taken at the first click; type 31 divides one picked line,
// circle or arc into a typed number of equal pieces. The first piece of a
// line, polyline or arc keeps its data ID, further pieces get new IDs and
// the element's arrow codes; a circle becomes new arcs and is deleted.

#include "core/document/ElementKindTraits.h"
#include "core/edit_tools/CGeomEdit.h"

class CDivideEdit : public CGeomEdit {
    VRD_DECLARE_DYNCREATE(CDivideEdit)
public:
    static constexpr EDITTYPE kCutType = 30;
    static constexpr EDITTYPE kDivideType = 31;
    // The steps: waiting for the first click, for the second or confirming one.
    enum class Step : EDITSTEP { first = 0, second = 5 };
    // The highest count the division accepts: each piece is an element.
    static constexpr UINT kMaxDivideNum = 10000;

    CDivideEdit();
    explicit CDivideEdit(EDITTYPE type);
    ~CDivideEdit() override;

    // CGeomEdit's start, then the snapshots emptied; the count stays.
    void InitializeFunc(ToolView* view) override;
    // The count dialog of the division; nothing for the cut.
    void StartDialog(ToolView* view) override;
    void RedrawTmpData(ToolView* view, CDC* pDC) override;
    void OnLButtonDown(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnMouseMove(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnRButtonDown(ToolView* view, UINT flags, const CDPoint& point) override;

    // Cuts every element the cutting line (view coordinates) crosses, after
    // one undo step, which is recorded even when nothing is crossed.
    void ElementCut(ToolView* view, const CDSline& cutter);
    // Divide the picked copy into n pieces; FALSE, nothing done, without one.
    BOOL EqualDivideLine(ToolView* view, UINT n);
    BOOL EqualDivideCircle(ToolView* view, UINT n);
    BOOL EqualDivideArc(ToolView* view, UINT n);

    UINT DivideNum() const { return m_nDivideNum; }
    void SetDivideNum(UINT n) { m_nDivideNum = n; }

protected:
    // A tick 200 drawing units long across the line at the point; FALSE for
    // an empty line.
    BOOL AssistShape(const CDSline& line, const CDPoint& point, CDSline& tick) const;
    // The division previews: ticks in the rubber-band colour, then the element.
    void DrawAssistLine(ToolView* view, CDC* pDC, const CDSline& line, UINT n);
    void DrawAssistArc(ToolView* view, CDC* pDC, CDArc arc, UINT n);
    // The cut preview: the cutting line and a hollow mark at every crossing
    // with a snapshot element, not-XOR, so a second drawing removes it.
    void DrawAssistPoint(ToolView* view, CDC* pDC, const CDSline& cutter) const;

private:
    void DrawPointMark(CDC* pDC, const CDPoint& point) const;
    void SetTemporaryData(ToolView* view);
    QString ToolName() const;
    Step CurrentStep() const { return static_cast<Step>(m_edStep); }
    void SetStep(Step step) { m_edStep = static_cast<EDITSTEP>(step); }
    // The prompt of a step of the tool's type.
    void ShowStepPrompt(ToolView* view, Step step) const;

    // The passes of the cut, one kind each.
    void CutLines(ToolView* view, const CDSline& cutter);
    void CutPolylines(ToolView* view, const CDSline& cutter);
    void CutCircles(ToolView* view, const CDSline& cutter);
    void CutArcs(ToolView* view, const CDSline& cutter);

    // Type 31: the click on an element, and the count dialog; FALSE when
    // the dialog was cancelled (the tool is then reset).
    void PickForDivision(ToolView* view, UINT flags, const CDPoint& point);
    BOOL RunCountDialog(ToolView* view);
    void DrawDivisionPreview(ToolView* view, CDC* pDC);

    UINT m_nDivideNum = 1;
    ElementMap<CDSline> m_SlineMap;
    ElementMap<CDCline> m_ClineMap;
    ElementMap<CDCircle> m_CircleMap;
    ElementMap<CDArc> m_ArcMap;
};
