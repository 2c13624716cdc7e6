/*
 * Lets the user enter a rectangle's width and height and pick one of nine base positions. The
 * window follows the application's focus changes to remember which size field the calculator
 * should work on. OK reads both fields before it gives anything to the dialog object, so a refused
 * entry leaves that object as it was and the window open.
 */
#include "core/dialogs/widgets/SizeRectWindow.h"

#include "core/dialogs/CSizeRectDL.h"
#include "core/dialogs/widgets/BasePositionFrame.h"
#include "core/dialogs/widgets/CalculatorField.h"
#include "core/dialogs/widgets/DialogControls.h"
#include "core/dialogs/widgets/FieldExchange.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

SizeRectWindow::SizeRectWindow(CSizeRectDL& dialog, QWidget* parent) : QDialog(parent), m_dialog(dialog)
{
    DialogControls::SetUpWindow(this, dialog.Title().isEmpty() ? QStringLiteral("寸法指定矩形") : dialog.Title());
    auto* sizeGroup = new QGroupBox(QStringLiteral("矩形のサイズ"), this);
    m_width = DialogControls::Edit(sizeGroup, 5134);
    m_height = DialogControls::Edit(sizeGroup, 5135);
    FieldExchange::ShowDecimal(m_width, dialog.RectSizeX());
    FieldExchange::ShowDecimal(m_height, dialog.RectSizeY());
    auto* sizes = new QGridLayout(sizeGroup);
    sizes->addWidget(DialogControls::Label(sizeGroup, QStringLiteral("横")), 0, 0);
    sizes->addWidget(m_width, 0, 1);
    sizes->addWidget(DialogControls::Label(sizeGroup, QStringLiteral("mm")), 0, 2);
    sizes->addWidget(DialogControls::Label(sizeGroup, QStringLiteral("縦")), 1, 0);
    sizes->addWidget(m_height, 1, 1);
    sizes->addWidget(DialogControls::Label(sizeGroup, QStringLiteral("mm")), 1, 2);

    auto* positionGroup = new QGroupBox(QStringLiteral("配置基準位置"), this);
    m_figure = new BasePositionFrame(positionGroup);
    auto* positionLayout = new QHBoxLayout(positionGroup);
    positionLayout->addWidget(m_figure, 0, Qt::AlignCenter);
    // A base position without a radio gives null here, and the window then opens with none chosen
    // by this step.
    if (QRadioButton* radio = m_figure->Radio(dialog.BasePosition())) {
        radio->setChecked(true);
    }

    m_calculator = DialogControls::CalculatorButton(this, 5229);
    // m_target is read at the moment of the click, so the calculator gets the field chosen by the
    // latest focus change.
    connect(m_calculator, &QPushButton::clicked, this, [this] { CalculatorField::Run(m_target); });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_calculator);
    buttons->addStretch(1);
    buttons->addWidget(DialogControls::OkCancel(this, [this] { OnOk(); }));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(sizeGroup);
    layout->addWidget(positionGroup);
    layout->addLayout(buttons);

    // The signal covers the whole application, so changes in other windows arrive too and
    // OnFocusChanged has to sort them out.
    m_focusFollower =
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { OnFocusChanged(now); });
}

SizeRectWindow::~SizeRectWindow()
{
    // The children are deleted by the base class destructor, after this class's own part is gone.
    // A focus change at that point would otherwise still reach the lambda.
    disconnect(m_focusFollower);
}

void SizeRectWindow::OnFocusChanged(QWidget* now)
{
    if (now == m_width || now == m_height) {
        m_target = static_cast<QLineEdit*>(now);
        m_calculator->setEnabled(true);
    } else if (now != nullptr && now->parentWidget() == m_figure) {
        // A base-position radio has the focus, so there is no field for the calculator to fill.
        m_target = nullptr;
        m_calculator->setEnabled(false);
    } else if (now != nullptr && now->window() == this) {
        // Another control of this window has the focus, such as the calculator button itself.
        // m_target is kept, or pressing the button would lose the field it is meant for. Focus
        // moving to another window, or to nothing, changes nothing.
        m_calculator->setEnabled(true);
    }
}

void SizeRectWindow::OnOk()
{
    double width = 0.0;
    double height = 0.0;
    // A refused width ends the check before the height is tried.
    if (!FieldExchange::TakeDecimal(m_width, width) || !FieldExchange::TakeDecimal(m_height, height)) {
        return;
    }
    // Stays 0 when no radio is checked; otherwise the position code from 1 to 9 is translated into
    // the dialog's own radio number.
    int checked = 0;
    for (unsigned code = 1; code <= 9; ++code) {
        if (m_figure->Radio(code)->isChecked()) {
            checked = CSizeRectDL::BasePositionRadio(code);
        }
    }
    // Takes the radio number alone; the dialog object still holds its earlier sizes during this
    // call and receives the new ones just after it.
    m_dialog.OnBnClickedOk(checked);
    m_dialog.SetRectSizeX(width);
    m_dialog.SetRectSizeY(height);
    accept();
}
