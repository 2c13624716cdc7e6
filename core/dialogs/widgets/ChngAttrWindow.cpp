/*
 * Shows the four attribute codes and the layer of a CChngAttrDlg in a single PenAttributeGroup and
 * returns the outcome to it. The constructor copies the codes out; OnOk collects the boxes, the
 * codes and the layer name and makes one call to the dialog before accepting. Cancel goes straight
 * to reject, so the dialog receives nothing.
 */
#include "core/dialogs/widgets/ChngAttrWindow.h"

#include "core/dialogs/CChngAttrDlg.h"
#include "core/dialogs/LayerChoice.h"
#include "core/dialogs/widgets/DialogControls.h"
#include "core/dialogs/widgets/PenAttributeGroup.h"

#include <QDialogButtonBox>
#include <QVBoxLayout>

ChngAttrWindow::ChngAttrWindow(CChngAttrDlg& dialog, QWidget* parent) : QDialog(parent), m_dialog(dialog)
{
    DialogControls::SetUpWindow(this, QStringLiteral("属性変更"));
    UINT codes[4] = {};
    for (int i = 0; i < 4; ++i) {
        codes[i] = dialog.Code(CChngAttrDlg::Attribute(i));
    }
    m_attributes = new PenAttributeGroup(QStringLiteral("線種属性"), {{5293, 5294, 5295, 5296}, {5237, 5239, 5241, 5243}},
                                         LayerChoice::Names(dialog.Document()),
                                         LayerChoice::IndexOf(dialog.Document(), dialog.GetLayerCode()), codes, this);
    // The boxes are checked after the group is built; ChgAttrExWindow leaves this step out and
    // opens with them clear.
    for (int i = 0; i < 4; ++i) {
        m_attributes->SetChecked(i, true);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_attributes);
    layout->addWidget(DialogControls::OkCancel(this, [this] { OnOk(); }));
}

void ChngAttrWindow::OnOk()
{
    int changes[4] = {};
    UINT codes[4] = {};
    for (int i = 0; i < 4; ++i) {
        changes[i] = m_attributes->IsChecked(i);
    }
    m_attributes->PenCodes(codes);
    m_dialog.OnBnClickedOk(changes, codes, m_attributes->LayerName());
    accept();
}
