#pragma once
// The parts registration (insert type 6, "部品登録"): the user selects
// elements with the tool's own selection tool, ends the selection with
// Space, clicks one or more insertion points (the first becomes the part's
// origin), ends with Space, and names and saves the part in the
// registration dialog. The tool owns its part and, while elements are
// being selected or points taken, its selection tool.

#include "core/edit_tools/CDataInsert.h"

#include <memory>

class CExternalParts;
class CSelectData;

class CExtPartsRegister : public CDataInsert {
    VRD_DECLARE_DYNCREATE(CExtPartsRegister)
public:
    // The virtual key that ends each step.
    static constexpr UINT kSpaceKey = 32;

    CExtPartsRegister();
    explicit CExtPartsRegister(INSTTYPE type);
    ~CExtPartsRegister() override;

    // --- Events ---
    // The part is emptied; the selection tool stays.
    void InitializeFunc(ToolView* view) override;
    // At the command's start the selection begins; once the part is built,
    // the dialog runs, and OK or Cancel ends the tool.
    void StartDialog(ToolView* view) override;
    // Another command takes over: the selection tool goes.
    void CloseDialog(ToolView* view) override;
    void RedrawTmpData(ToolView* view, CDC* pDC) override;
    void OnKeyDown(ToolView* view, UINT key, UINT repeatCount, UINT flags) override;
    void OnLButtonDown(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnLButtonUp(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnMouseMove(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnMouseWheel(ToolView* view, UINT flags, short delta, const CDPoint& point) override;
    void OnRButtonDown(ToolView* view, UINT flags, const CDPoint& point) override;

    // --- State, for the view and tests ---
    const CExternalParts& Parts() const { return *m_pParts; }
    bool IsTakingPoints() const { return m_step == Step::basePoints; }
    bool HasSelecter() const { return m_pSelect != nullptr; }

protected:
    void StartDataSelect(ToolView* view);
    // Deselects everything and drops the selection tool.
    void EndDataSelect(ToolView* view);
    // Builds the part from the selected elements: hatches first, each after
    // its outlines; then the rest; moved so that the first insertion point
    // is the origin. FALSE when nothing is selected or no point was given.
    BOOL SetPartsData(ToolView* view);

private:
    enum class Step { selecting, basePoints };

    void RunDialog(ToolView* view);

    Step m_step = Step::selecting;
    std::unique_ptr<CSelectData> m_pSelect;
    std::unique_ptr<CExternalParts> m_pParts;
};
