/*
 * Asks for a single decimal value whose caption, title, unit and optional check box text all come
 * from the dialog object. The calculator button works on the same field that OnOk later reads, so
 * its result passes through the same check as typed input.
 */
#include "core/dialogs/widgets/OneElementWindow.h"

#include "core/dialogs/COneElement.h"
#include "core/dialogs/widgets/CalculatorField.h"
#include "core/dialogs/widgets/DialogControls.h"
#include "core/dialogs/widgets/FieldExchange.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

OneElementWindow::OneElementWindow(COneElement& dialog, QWidget* parent) : QDialog(parent), m_dialog(dialog)
{
    DialogControls::SetUpWindow(this, dialog.Title());
    m_value = DialogControls::Edit(this, 5131);
    FieldExchange::ShowDecimal(m_value, dialog.OneElementData());
    m_option = DialogControls::Check(this, dialog.ExFuncString(), 5326);
    m_option->setChecked(dialog.IsExFuncState() != 0);
    // A hidden box keeps its checked state, and OnOk still hands that state back.
    m_option->setVisible(!dialog.ExFuncString().isEmpty());
    QPushButton* calculator = DialogControls::CalculatorButton(this, 5231);
    connect(calculator, &QPushButton::clicked, this, [this] { CalculatorField::Run(m_value); });

    auto* line = new QHBoxLayout;
    line->addWidget(DialogControls::Label(this, dialog.DataTitle(), 5132));
    line->addWidget(m_value, 1);
    line->addWidget(DialogControls::Label(this, dialog.DataUnit(), 5133));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(calculator);
    buttons->addStretch(1);
    buttons->addWidget(DialogControls::OkCancel(this, [this] { OnOk(); }));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(line);
    layout->addWidget(m_option);
    layout->addLayout(buttons);
    // Focus with the whole value selected lets the first key typed replace it.
    m_value->setFocus();
    m_value->selectAll();
}

void OneElementWindow::OnOk()
{
    double value = 0.0;
    // When the field is refused neither the value nor the option is stored, and the window stays
    // open.
    if (!FieldExchange::TakeDecimal(m_value, value)) {
        return;
    }
    m_dialog.SetOneElData(value);
    m_dialog.SetOneElExFuncState(m_option->isChecked() ? 1 : 0);
    accept();
}
