/*
 * Edits the spacing and number of evenly spaced lines, an optional extra setting and the way the
 * base line is given. The constructor loads the controls from the dialog object, and OnOk sends
 * them back once both number fields have been read. Until then the dialog object is not changed,
 * so cancelling keeps its values.
 */
#include "core/dialogs/widgets/IntervalWindow.h"

#include "core/dialogs/CIntervalDlg.h"
#include "core/dialogs/widgets/DialogControls.h"
#include "core/dialogs/widgets/FieldExchange.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

IntervalWindow::IntervalWindow(CIntervalDlg& dialog, QWidget* parent) : QDialog(parent), m_dialog(dialog)
{
    DialogControls::SetUpWindow(this, QStringLiteral("等間隔線分"));
    m_spacing = DialogControls::Edit(this, 5175);
    m_number = DialogControls::Edit(this, 5176);
    FieldExchange::ShowDecimal(m_spacing, dialog.GetIntervalValue());
    FieldExchange::ShowUnsigned(m_number, dialog.GetIntervalNumber());
    m_option = DialogControls::Check(this, dialog.ExFuncString(), 5326);
    m_option->setChecked(dialog.IsExFuncState() != 0);
    // Without a text the box is hidden but still holds the state set above, and OnOk writes that
    // state back unchanged.
    m_option->setVisible(!dialog.ExFuncString().isEmpty());

    auto* methodGroup = new QGroupBox(QStringLiteral("基準線指定方法"), this);
    // Both radio buttons have the group box as parent, which makes them exclude each other. An
    // IsSpecifyElement value of 1 selects the second; any other value falls to the first, so one
    // is checked from the start.
    m_draw = DialogControls::Radio(methodGroup, QStringLiteral("基準線描画（起点→終点）"), 5177);
    m_pick = DialogControls::Radio(methodGroup, QStringLiteral("要素指示（線分または円弧）"), 5178);
    (dialog.IsSpecifyElement() == 1 ? m_pick : m_draw)->setChecked(true);
    auto* methods = new QVBoxLayout(methodGroup);
    methods->addWidget(m_draw);
    methods->addWidget(m_pick);

    auto* fields = new QGridLayout;
    fields->addWidget(DialogControls::Label(this, QStringLiteral("平行間隔")), 0, 0);
    fields->addWidget(m_spacing, 0, 1);
    fields->addWidget(DialogControls::Label(this, QStringLiteral("mm")), 0, 2);
    fields->addWidget(DialogControls::Label(this, QStringLiteral("本数")), 1, 0);
    fields->addWidget(m_number, 1, 1);
    fields->addWidget(DialogControls::Label(this, QStringLiteral("本")), 1, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(m_option);
    layout->addWidget(methodGroup);
    layout->addWidget(DialogControls::OkCancel(this, [this] { OnOk(); }));
}

void IntervalWindow::OnOk()
{
    double spacing = 0.0;
    UINT number = 0;
    // A refused field returns before the first call on the dialog, leaving the window open for
    // correction.
    if (!FieldExchange::TakeDecimal(m_spacing, spacing) || !FieldExchange::TakeUnsigned(m_number, number)) {
        return;
    }
    // The method choice goes over as two flags, one of them true, since the buttons are exclusive
    // and one starts checked.
    m_dialog.OnBnClickedOk(m_draw->isChecked(), m_pick->isChecked());
    m_dialog.SetIntervalValue(spacing);
    m_dialog.SetIntervalNumber(number);
    m_dialog.SetOneElExFuncState(m_option->isChecked() ? 1 : 0);
    accept();
}
