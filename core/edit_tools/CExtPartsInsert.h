#pragma once
// The parts insert (insert type 5, "部品挿入"): the user picks a parts file,
// the part follows the cursor with its current insertion point under it
// (Space moves on to the next point), a first click fixes the position, a
// second the direction, and the part's elements go onto the current layer
// and into one compound figure named after the part, as one undo step.
// The tool owns the part it loaded.

#include "core/edit_tools/CDataInsert.h"

#include <memory>

class CExternalParts;

class CExtPartsInsert : public CDataInsert {
    VRD_DECLARE_DYNCREATE(CExtPartsInsert)
public:
    // The step in which the part turns about its fixed position.
    static constexpr int kTurningStep = 5;

    CExtPartsInsert();
    explicit CExtPartsInsert(INSTTYPE type);
    ~CExtPartsInsert() override;

    // --- Events ---
    void InitializeFunc(ToolView* view) override;
    // Asks for the parts file and loads it; Cancel or a failure ends the tool.
    void StartDialog(ToolView* view) override;
    void RedrawTmpData(ToolView* view, CDC* pDC) override;
    void OnKeyDown(ToolView* view, UINT key, UINT repeatCount, UINT flags) override;
    void OnLButtonDown(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnMouseMove(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnMouseWheel(ToolView* view, UINT flags, short delta, const CDPoint& point) override;
    void OnRButtonDown(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnRButtonUp(ToolView* view, UINT flags, const CDPoint& point) override;

    // Reads the part of a parts file; a failure is shown and gives FALSE
    // with the part empty.
    BOOL ReadPartsFile(const QString& path);

    // --- State, for tests ---
    const CExternalParts& Parts() const { return *m_pParts; }
    int PointIndex() const { return m_nPointIndex; }

protected:
    // At step 4 the part at the point, unturned; at step 5 the part at the
    // fixed position, turned towards the point.
    void DrawPreviewAt(ToolView* view, CDC* pDC, const CDPoint& point) override;
    void DrawPartsImage(ToolView* view, CDC* pDC, const CDPoint& point, double angle);
    // Stores the part's figures (outlines first, under the IDs the hatches
    // are renumbered to) and the compound figure grouping them.
    void AddPartsToDocument(ToolView* view);

private:
    // The part's texts sized for the scale: register scale over the
    // drawing's denominator on loading, then the current layer's scale.
    void SizeTextsFor(double scale);

    int m_nPointIndex = 0;
    std::unique_ptr<CExternalParts> m_pParts;
    // The scale the part's texts are sized for.
    double m_partsScale = 100.0;
};
