/*
 * Wraps the shared text style panel in a window that edits the default-style values of a dialog
 * object. The constructor fills the panel from the dialog and stores the character set it ends up
 * offering. A chosen colour is passed on at once, while the other attributes wait for OnOk.
 */
#include "core/dialogs/widgets/JCharInfoWindow.h"

#include "core/dialogs/CJCharInfoDlg.h"
#include "core/dialogs/widgets/DialogControls.h"
#include "core/dialogs/widgets/TextStylePanel.h"

#include <QDialogButtonBox>
#include <QVBoxLayout>

JCharInfoWindow::JCharInfoWindow(CJCharInfoDlg& dialog, const CFontComboBox::FontSource& fonts, QWidget* parent)
    : QDialog(parent), m_dialog(dialog)
{
    DialogControls::SetUpWindow(this, QStringLiteral("文字情報設定"));
    m_panel = new TextStylePanel(dialog.Values(), fonts, this);
    m_dialog.SetCharset(m_panel->Charset());
    connect(m_panel, &TextStylePanel::colorChosen, this, [this] { m_dialog.SetColorCode(m_panel->ColorCode()); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_panel);
    layout->addWidget(DialogControls::OkCancel(this, [this] { OnOk(); }));
}

void JCharInfoWindow::OnOk()
{
    // The four places are height, width, character spacing and line spacing, in that order. A
    // refused size leaves before any setter runs.
    double sizes[4] = {};
    if (!m_panel->TakeSizes(sizes)) {
        return;
    }
    // A base point of 0 is not stored, so the dialog keeps the one it had.
    if (const UINT basePoint = m_panel->BasePoint(); basePoint != 0) {
        m_dialog.SetCharBasePt(basePoint);
    }
    // The chosen face joins the process-wide font table (once; not past
    // its limit), and the code is that of its name there.
    m_dialog.SetFontsCode(m_panel->SelectFontCode());
    m_dialog.SetCharHeight(sizes[0]);
    m_dialog.SetCharWidth(sizes[1]);
    m_dialog.SetCharSpace(sizes[2]);
    m_dialog.SetLineSpace(sizes[3]);
    m_dialog.SetStateItalic(m_panel->IsStyleOn(TextStylePanel::italic));
    m_dialog.SetStateWeight(m_panel->IsStyleOn(TextStylePanel::bold));
    m_dialog.SetStateUnderline(m_panel->IsStyleOn(TextStylePanel::underline));
    m_dialog.SetCharDirect(m_panel->Direction());
    m_dialog.SetCharset(m_panel->Charset());
    accept();
}
