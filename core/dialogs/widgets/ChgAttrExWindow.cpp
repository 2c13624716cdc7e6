/*
 * Shows the values of a CChgAttrExDlg and hands the user's choices back. The constructor reads the
 * dialog's four condition codes, four new codes, layer code and target into two PenAttributeGroup
 * columns and a pair of radios. Nothing is written back while the window is open; OnOk gathers
 * boxes, codes, layer names and target and passes them on in one call. The window keeps a
 * reference to the dialog, which must therefore outlive it.
 */
#include "core/dialogs/widgets/ChgAttrExWindow.h"

#include "core/dialogs/CChgAttrExDlg.h"
#include "core/dialogs/LayerChoice.h"
#include "core/dialogs/widgets/DialogControls.h"
#include "core/dialogs/widgets/PenAttributeGroup.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

ChgAttrExWindow::ChgAttrExWindow(CChgAttrExDlg& dialog, QWidget* parent) : QDialog(parent), m_dialog(dialog)
{
    DialogControls::SetUpWindow(this, QStringLiteral("属性変更"));
    const QStringList layers = LayerChoice::Names(dialog.Document());
    const int layerIndex = LayerChoice::IndexOf(dialog.Document(), dialog.GetLayerCode());
    UINT conditionCodes[4] = {};
    UINT newCodes[4] = {};
    // Index i stands for CChgAttrExDlg::Attribute(i) here, and OnOk fills its box arrays by the
    // same index, so the order must not change on one side alone.
    for (int i = 0; i < 4; ++i) {
        conditionCodes[i] = dialog.ConditionCode(CChgAttrExDlg::Attribute(i));
        newCodes[i] = dialog.NewCode(CChgAttrExDlg::Attribute(i));
    }
    m_conditions = new PenAttributeGroup(QStringLiteral("元属性"), {{5351, 5352, 5353, 5354}, {5347, 5348, 5349, 5350}},
                                         layers, layerIndex, conditionCodes, this);
    m_changes = new PenAttributeGroup(QStringLiteral("変更線種属性"),
                                      {{5293, 5294, 5295, 5296}, {5237, 5239, 5241, 5243}}, layers, layerIndex,
                                      newCodes, this);

    auto* targetGroup = new QGroupBox(QStringLiteral("対象データ"), this);
    m_selected = DialogControls::Radio(targetGroup, QStringLiteral(" 選択データ"), 5355);
    // Kept as a local because the two radios share a parent and so exclude each other: m_selected
    // unchecked means all data, which is how OnOk reads the target.
    QRadioButton* all = DialogControls::Radio(targetGroup, QStringLiteral(" 全データ"), 5357);
    (dialog.GetDataChangeCondition() == CChgAttrExDlg::kSelectedData ? m_selected : all)->setChecked(true);
    auto* targets = new QHBoxLayout(targetGroup);
    targets->addWidget(m_selected);
    targets->addWidget(all);
    targets->addStretch(1);

    auto* columns = new QHBoxLayout;
    columns->addWidget(m_conditions);
    columns->addWidget(m_changes);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addWidget(targetGroup);
    layout->addWidget(DialogControls::OkCancel(this, [this] { OnOk(); }));
}

void ChgAttrExWindow::OnOk()
{
    int conditions[4] = {};
    int changes[4] = {};
    UINT conditionCodes[4] = {};
    UINT newCodes[4] = {};
    for (int i = 0; i < 4; ++i) {
        conditions[i] = m_conditions->IsChecked(i);
        changes[i] = m_changes->IsChecked(i);
    }
    m_conditions->PenCodes(conditionCodes);
    m_changes->PenCodes(newCodes);
    // No result is tested here, so the window closes after the call whatever the dialog did with
    // the values.
    m_dialog.OnBnClickedOk(conditions, changes, conditionCodes, newCodes, m_conditions->LayerName(),
                           m_changes->LayerName(),
                           m_selected->isChecked() ? CChgAttrExDlg::kSelectedData : CChgAttrExDlg::kAllData);
    accept();
}
