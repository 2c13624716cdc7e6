/*
 * Lets the user edit the two values of a CTwoElement and writes them back on OK. The constructor
 * fills the fields from the dialog and watches both for focus; eventFilter notes the last one
 * focused in m_target, which the calculator button then works on. The dialog is changed only in
 * OnOk, after both fields have been read successfully, so cancelling leaves its values as they
 * were.
 */
#include "core/dialogs/widgets/TwoElementWindow.h"

#include "core/dialogs/CTwoElement.h"
#include "core/dialogs/widgets/CalculatorField.h"
#include "core/dialogs/widgets/DialogControls.h"
#include "core/dialogs/widgets/FieldExchange.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TwoElementWindow::TwoElementWindow(CTwoElement& dialog, QWidget* parent) : QDialog(parent), m_dialog(dialog)
{
    DialogControls::SetUpWindow(this, dialog.Title());
    m_value1 = DialogControls::Edit(this, 5173);
    m_value2 = DialogControls::Edit(this, 5176);
    FieldExchange::ShowDecimal(m_value1, dialog.TwoElementData1());
    FieldExchange::ShowDecimal(m_value2, dialog.TwoElementData2());
    m_value1->installEventFilter(this);
    m_value2->installEventFilter(this);
    QPushButton* calculator = DialogControls::CalculatorButton(this, 5235);
    // m_target is read at the click, not when connecting. Remembering the field is needed because
    // the click can move the focus to the button.
    connect(calculator, &QPushButton::clicked, this, [this] { CalculatorField::Run(m_target); });

    auto* fields = new QGridLayout;
    fields->addWidget(DialogControls::Label(this, dialog.DataTitle1(), 5172), 0, 0);
    fields->addWidget(m_value1, 0, 1);
    fields->addWidget(DialogControls::Label(this, dialog.DataUnit1(), 5174), 0, 2);
    fields->addWidget(DialogControls::Label(this, dialog.DataTitle2(), 5175), 1, 0);
    fields->addWidget(m_value2, 1, 1);
    fields->addWidget(DialogControls::Label(this, dialog.DataUnit2(), 5177), 1, 2);
    // Extra width goes to the value fields; titles and units keep their size.
    fields->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(calculator);
    buttons->addStretch(1);
    buttons->addWidget(DialogControls::OkCancel(this, [this] { OnOk(); }));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
}

bool TwoElementWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn && (watched == m_value1 || watched == m_value2)) {
        m_target = static_cast<QLineEdit*>(watched);
    }
    // The focus event is only observed and goes on to the base class, so the field still handles
    // it.
    return QDialog::eventFilter(watched, event);
}

void TwoElementWindow::OnOk()
{
    double value1 = 0.0;
    double value2 = 0.0;
    // The second field is not read when the first fails. Either failure keeps the window open with
    // nothing written to the dialog.
    if (!FieldExchange::TakeDecimal(m_value1, value1) || !FieldExchange::TakeDecimal(m_value2, value2)) {
        return;
    }
    m_dialog.SetTwoElData1(value1);
    m_dialog.SetTwoElData2(value2);
    accept();
}
