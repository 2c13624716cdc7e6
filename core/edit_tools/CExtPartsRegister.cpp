#include "core/edit_tools/CExtPartsRegister.h"

#include "core/edit_tools/HatchOutlineLinks.h"
#include "core/dialogs/CExtPartsRegDlg.h"
#include "core/document/CVrdDoc.h"
#include "core/view/CSelectData.h"
#include "core/view/ToolScales.h"
#include "core/view/ToolView.h"
#include "figures/elements/CCompoundCurve.h"
#include "figures/elements/CExternalParts.h"
#include "figures/elements/CHatching.h"
#include "platform/Messages.h"

#include <map>
#include <memory>

VRD_IMPLEMENT_DYNCREATE(CExtPartsRegister, CDataInsert)

namespace {

// Bit 14 of a key's flags: the key repeats while held down.
constexpr UINT kRegisterAutoRepeat = 0x4000;

const QString& PromptSelect()
{
    static const QString text = QStringLiteral("[部品登録] 要素を選択してください。(選択終了：Space)");
    return text;
}

const QString& PromptBasePoint()
{
    static const QString text = QStringLiteral("[部品登録] 基準点を指示してください。(終了：Space)");
    return text;
}

// Copies of the selected elements by data ID, owned; walked in ID order.
class SelectedCopies {
public:
    explicit SelectedCopies(const CVrdDoc& doc)
    {
        CFigureDataPtrMap copies;
        doc.SelectedData(copies);
        copies.ForEach([this](UINT id, CFigureData* copy) { m_copies.emplace(id, std::unique_ptr<CFigureData>(copy)); });
    }
    std::map<UINT, std::unique_ptr<CFigureData>>& Map() { return m_copies; }
    // Removes the element of the ID when it is an outline; null otherwise.
    std::unique_ptr<CFigureData> TakeOutline(UINT id)
    {
        const auto found = m_copies.find(id);
        if (found == m_copies.end() || !dynamic_cast<const CCompoundCurve*>(found->second.get())) {
            return nullptr;
        }
        std::unique_ptr<CFigureData> outline = std::move(found->second);
        m_copies.erase(found);
        return outline;
    }

private:
    std::map<UINT, std::unique_ptr<CFigureData>> m_copies;
};

}  // namespace

CExtPartsRegister::CExtPartsRegister() : m_pParts(std::make_unique<CExternalParts>()) {}

CExtPartsRegister::CExtPartsRegister(INSTTYPE type) : CDataInsert(type), m_pParts(std::make_unique<CExternalParts>())
{
}

CExtPartsRegister::~CExtPartsRegister() = default;

void CExtPartsRegister::InitializeFunc(ToolView* view)
{
    CDataInsert::InitializeFunc(view);
    m_step = Step::selecting;
    m_pParts->SetEmpty();
}

void CExtPartsRegister::StartDialog(ToolView* view)
{
    if (!m_pSelect) {
        StartDataSelect(view);
        return;
    }
    RunDialog(view);
}

void CExtPartsRegister::RunDialog(ToolView* view)
{
    m_pParts->SetName(QStringLiteral("新規部品"));
    CExtPartsRegDlg dialog(m_pParts.get());
    dialog.DoModal();
    // OK has saved the part; either answer ends the tool.
    EndDataSelect(view);
    InitializeFunc(view);
    view->DefaultCommand();
    view->Invalidate();
}

void CExtPartsRegister::CloseDialog(ToolView*)
{
    // The selection is left as it is: another command may work on it.
    m_pSelect.reset();
    m_step = Step::selecting;
}

void CExtPartsRegister::StartDataSelect(ToolView* view)
{
    m_pSelect = std::make_unique<CSelectData>();
    m_pSelect->InitializeFunc(view);
    CrossCursorOff();
    c_bOnGrid = FALSE;
    m_pSelect->SetSelectDataType(SELECT_POINTCROSS);
    m_step = Step::selecting;
    view->SetTxtStatusBar(PromptSelect());
}

void CExtPartsRegister::EndDataSelect(ToolView* view)
{
    const std::unique_ptr<CSelectData> selecter = std::move(m_pSelect);
    if (selecter) {
        selecter->CancelAllData(view);
    }
}

void CExtPartsRegister::RedrawTmpData(ToolView* view, CDC* pDC)
{
    if (m_step == Step::selecting && m_pSelect) {
        m_pSelect->RedrawTmpData(view, pDC);
    }
}

void CExtPartsRegister::OnKeyDown(ToolView* view, UINT key, UINT, UINT flags)
{
    if (key != kSpaceKey || (flags & kRegisterAutoRepeat) != 0) {
        return;
    }
    switch (m_step) {
    case Step::selecting:
        // A right click may have dropped the selection tool: nothing to end.
        if (!m_pSelect) {
            return;
        }
        m_step = Step::basePoints;
        CrossCursorOn();
        c_bOnGrid = TRUE;
        view->SetTxtStatusBar(PromptBasePoint());
        view->Invalidate();
        break;
    case Step::basePoints:
        if (SetPartsData(view)) {
            StartDialog(view);
        }
        break;
    }
}

void CExtPartsRegister::OnLButtonDown(ToolView* view, UINT flags, const CDPoint& point)
{
    switch (m_step) {
    case Step::selecting:
        if (m_pSelect) {
            m_pSelect->OnLButtonDown(view, flags, point);
        }
        break;
    case Step::basePoints:
        m_pParts->AddPoint(point);
        break;
    }
}

void CExtPartsRegister::OnLButtonUp(ToolView* view, UINT flags, const CDPoint& point)
{
    if (m_step == Step::selecting && m_pSelect) {
        m_pSelect->OnLButtonUp(view, flags, point);
    }
}

void CExtPartsRegister::OnMouseMove(ToolView* view, UINT flags, const CDPoint& point)
{
    if (m_step == Step::selecting && m_pSelect) {
        m_pSelect->OnMouseMove(view, flags, point);
    }
}

void CExtPartsRegister::OnMouseWheel(ToolView* view, UINT flags, short delta, const CDPoint& point)
{
    if (m_step == Step::selecting && m_pSelect) {
        m_pSelect->OnMouseWheel(view, flags, delta, point);
    }
}

void CExtPartsRegister::OnRButtonDown(ToolView* view, UINT flags, const CDPoint& point)
{
    // Taken out before it runs: the right button ends the command, which
    // drops the tool's selection tool (CloseDialog) while it is still busy.
    const std::unique_ptr<CSelectData> selecter = std::move(m_pSelect);
    if (!selecter) {
        return;
    }
    const Step step = m_step;
    selecter->OnRButtonDown(view, flags, point);
    if (step == Step::selecting) {
        selecter->CancelAllData(view);
    }
}

BOOL CExtPartsRegister::SetPartsData(ToolView* view)
{
    CVrdDoc* doc = view->GetDocument();
    if (doc == nullptr || doc->SelectDataNumber() == 0) {
        return FALSE;
    }
    SelectedCopies selected(*doc);

    // The 1-based position in the part of each outline taken so far, so
    // that hatches sharing an outline name the same copy.
    std::map<UINT, UINT> outlinePositions;
    const auto takeOutline = [&](UINT id) -> UINT {
        if (const auto known = outlinePositions.find(id); known != outlinePositions.end()) {
            return known->second;
        }
        const std::unique_ptr<CFigureData> outline = selected.TakeOutline(id);
        if (!outline) {
            return 0;
        }
        const UINT position = static_cast<UINT>(m_pParts->AddPartsData(outline.get())) + 1;
        outlinePositions.emplace(id, position);
        return position;
    };

    auto& copies = selected.Map();
    for (auto entry = copies.begin(); entry != copies.end();) {
        auto* hatch = dynamic_cast<CHatching*>(entry->second.get());
        if (hatch == nullptr) {
            ++entry;
            continue;
        }
        std::unique_ptr<CFigureData> owned = std::move(entry->second);
        entry = copies.erase(entry);
        // A hatch whose frame was not selected has nothing to fill: left out.
        if (!HatchOutlineLinks::Renumber(*hatch, takeOutline)) {
            continue;
        }
        m_pParts->AddPartsData(hatch);
    }
    for (const auto& [id, copy] : copies) {
        m_pParts->AddPartsData(copy.get());
    }

    if (m_pParts->GetParts().IsEmpty()) {
        return FALSE;
    }
    CDPoint origin;
    if (!m_pParts->GetPlotPoint(origin)) {
        Messages::ShowMessage(QStringLiteral("基準点が未定です。"), Messages::Icon::Warning);
        // The next Space copies the selection afresh.
        m_pParts->SetEmpty();
        return FALSE;
    }
    *m_pParts -= CDSize(origin.X(), origin.Y());
    m_pParts->SetRegisterScale(ToolScales::DocumentScale(*doc));
    return TRUE;
}
