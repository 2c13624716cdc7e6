/*
 * Shows tool dialogs as Qt windows by acting as the presenter for the IDs that
 * ModalDialog::ToolDialogIds lists. The constructor installs the object under each ID and keeps
 * the presenter it displaced; the destructor hands those back. In between, Present gets a dialog,
 * finds its class by trying Run for one dialog and window pair after another, and returns the
 * window's result as IDOK or IDCANCEL.
 */
#include "core/dialogs/widgets/ToolDialogWindows.h"

#include "core/dialogs/CAdjustSizeDlg.h"
#include "core/dialogs/CCalculator.h"
#include "core/dialogs/CChgAttrExDlg.h"
#include "core/dialogs/CChngAttrDlg.h"
#include "core/dialogs/CExtPartsRegDlg.h"
#include "core/dialogs/CFixArcDL.h"
#include "core/dialogs/CFixEllipseDL.h"
#include "core/dialogs/CHatchAreaDlg.h"
#include "core/dialogs/CHatchingDlg.h"
#include "core/dialogs/CIntervalDlg.h"
#include "core/dialogs/CJCharDlg.h"
#include "core/dialogs/CJCharEditDlg.h"
#include "core/dialogs/CJCharInfoDlg.h"
#include "core/dialogs/CMeasurementDlg.h"
#include "core/dialogs/COneElement.h"
#include "core/dialogs/PartsFileDialog.h"
#include "core/dialogs/CProArcDL.h"
#include "core/dialogs/CSizeMagDlg.h"
#include "core/dialogs/CSizeRectDL.h"
#include "core/dialogs/CTwoElement.h"
#include "core/dialogs/EditorWaitDialog.h"
#include "core/dialogs/widgets/AdjustSizeWindow.h"
#include "core/dialogs/widgets/CalculatorWindow.h"
#include "core/dialogs/widgets/ChgAttrExWindow.h"
#include "core/dialogs/widgets/ChngAttrWindow.h"
#include "core/dialogs/widgets/EditorWaitWindow.h"
#include "core/dialogs/widgets/ExtPartsRegWindow.h"
#include "core/dialogs/widgets/FixArcWindow.h"
#include "core/dialogs/widgets/FixEllipseWindow.h"
#include "core/dialogs/widgets/HatchAreaWindow.h"
#include "core/dialogs/widgets/HatchingWindow.h"
#include "core/dialogs/widgets/IntervalWindow.h"
#include "core/dialogs/widgets/JCharEditWindow.h"
#include "core/dialogs/widgets/JCharInfoWindow.h"
#include "core/dialogs/widgets/JCharWindow.h"
#include "core/dialogs/widgets/MeasurementWindow.h"
#include "core/dialogs/widgets/OneElementWindow.h"
#include "core/dialogs/widgets/PartsFileWindow.h"
#include "core/dialogs/widgets/ProArcWindow.h"
#include "core/dialogs/widgets/SizeMagWindow.h"
#include "core/dialogs/widgets/SizeRectWindow.h"
#include "core/dialogs/widgets/TwoElementWindow.h"

#include <QApplication>

namespace {

// Blocks in the window's own event loop until it closes; a result other than Accepted counts as
// IDCANCEL.
int Answer(QDialog& window)
{
    return window.exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

// Runs the window of a dialog of the kind; false when the dialog is not one.
template <class Dialog, class Window, class... Extra>
bool Run(ModalDialog& dialog, int& answer, const Extra&... extra)
{
    // The cast also succeeds for a class derived from Dialog, so if one listed dialog ever derives
    // from another, the derived one must be tried first.
    auto* typed = dynamic_cast<Dialog*>(&dialog);
    if (typed == nullptr) {
        return false;
    }
    // Extra arguments go between the dialog and the parent, which fixes the constructor order for
    // windows such as JCharInfoWindow: dialog, fonts, parent.
    Window window(*typed, extra..., QApplication::activeWindow());
    answer = Answer(window);
    return true;
}

}  // namespace

ToolDialogWindows::ToolDialogWindows(CFontComboBox::FontSource fonts)
    : m_fonts(std::move(fonts)), m_dialogIds(ModalDialog::ToolDialogIds())
{
    // m_previous grows in the order of m_dialogIds, so the same index later pairs an ID with the
    // presenter it had before.
    for (UINT id : m_dialogIds) {
        m_previous.append(ModalDialog::InstallPresenter(id, this));
    }
}

ToolDialogWindows::~ToolDialogWindows()
{
    for (qsizetype i = 0; i < m_dialogIds.size(); ++i) {
        // An ID that another presenter has taken over since is left alone; only IDs still pointing
        // at this object get their former presenter back.
        if (ModalDialog::InstalledPresenter(m_dialogIds.at(i)) == this) {
            ModalDialog::InstallPresenter(m_dialogIds.at(i), m_previous.at(i));
        }
    }
}

int ToolDialogWindows::Present(ModalDialog& dialog)
{
    // Stays IDCANCEL when no pair matches. Run returns true once its window has closed, so the ||
    // chain stops there and at most one window opens. A new dialog class needs its own Run entry
    // here.
    int answer = IDCANCEL;
    (void)(Run<CCalculator, CalculatorWindow>(dialog, answer) || Run<COneElement, OneElementWindow>(dialog, answer) ||
           Run<CTwoElement, TwoElementWindow>(dialog, answer) || Run<CSizeRectDL, SizeRectWindow>(dialog, answer) ||
           Run<CFixArcDL, FixArcWindow>(dialog, answer) || Run<CProArcDL, ProArcWindow>(dialog, answer) ||
           Run<CFixEllipseDL, FixEllipseWindow>(dialog, answer) || Run<CIntervalDlg, IntervalWindow>(dialog, answer) ||
           Run<CJCharDlg, JCharWindow>(dialog, answer) ||
           Run<CJCharInfoDlg, JCharInfoWindow>(dialog, answer, m_fonts) ||
           Run<CHatchAreaDlg, HatchAreaWindow>(dialog, answer) || Run<CHatchingDlg, HatchingWindow>(dialog, answer) ||
           Run<CMeasurementDlg, MeasurementWindow>(dialog, answer) ||
           Run<CSizeMagDlg, SizeMagWindow>(dialog, answer) || Run<CAdjustSizeDlg, AdjustSizeWindow>(dialog, answer) ||
           Run<CChgAttrExDlg, ChgAttrExWindow>(dialog, answer) || Run<CChngAttrDlg, ChngAttrWindow>(dialog, answer) ||
           Run<CJCharEditDlg, JCharEditWindow>(dialog, answer, m_fonts) ||
           Run<EditorWaitDialog, EditorWaitWindow>(dialog, answer) ||
           Run<PartsFileDialog, PartsFileWindow>(dialog, answer) ||
           Run<CExtPartsRegDlg, ExtPartsRegWindow>(dialog, answer));
    return answer;
}
