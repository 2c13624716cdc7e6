/*
 * Lets the user type the real lengths that belong to two measured ones and hands them back to the
 * dialog object. The constructor fills the fields from that object and starts following the
 * application's focus, which decides which field the calculator works on. OK parses both fields
 * first and only then stores them, so the dialog object receives both values or neither.
 */
#include "core/dialogs/widgets/AdjustSizeWindow.h"

#include "core/dialogs/CAdjustSizeDlg.h"
#include "core/dialogs/NumberExchange.h"
#include "core/dialogs/widgets/CalculatorField.h"
#include "core/dialogs/widgets/DialogControls.h"
#include "core/dialogs/widgets/FieldExchange.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A framed, right-aligned label makes the measured length look like a field although it cannot be
// edited.
QLabel* ReferenceLabel(QWidget* parent, double length, int id)
{
    QLabel* label = DialogControls::Label(parent, NumberExchange::FormatDecimal(length), id);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setFrameShape(QFrame::StyledPanel);
    return label;
}

}  // namespace

AdjustSizeWindow::AdjustSizeWindow(CAdjustSizeDlg& dialog, QWidget* parent) : QDialog(parent), m_dialog(dialog)
{
    DialogControls::SetUpWindow(this, QStringLiteral("イメージサイズ調整"));
    m_realX = DialogControls::Edit(this, CAdjustSizeDlg::kRealXEdit);
    m_realY = DialogControls::Edit(this, CAdjustSizeDlg::kRealYEdit);
    FieldExchange::ShowDecimal(m_realX, dialog.GetRealX());
    FieldExchange::ShowDecimal(m_realY, dialog.GetRealY());
    auto* grid = new QGridLayout;
    grid->addWidget(DialogControls::Label(this, QStringLiteral("参照寸法")), 0, 1);
    grid->addWidget(DialogControls::Label(this, QStringLiteral("実寸法")), 0, 3);
    grid->addWidget(DialogControls::Label(this, QStringLiteral("Ｘ方向")), 1, 0);
    grid->addWidget(ReferenceLabel(this, dialog.ReferX(), CAdjustSizeDlg::kReferXLabel), 1, 1);
    grid->addWidget(DialogControls::Label(this, QStringLiteral("mm")), 1, 2);
    grid->addWidget(m_realX, 1, 3);
    grid->addWidget(DialogControls::Label(this, QStringLiteral("mm")), 1, 4);
    grid->addWidget(DialogControls::Label(this, QStringLiteral("Ｙ方向")), 2, 0);
    grid->addWidget(ReferenceLabel(this, dialog.ReferY(), CAdjustSizeDlg::kReferYLabel), 2, 1);
    grid->addWidget(DialogControls::Label(this, QStringLiteral("mm")), 2, 2);
    grid->addWidget(m_realY, 2, 3);
    grid->addWidget(DialogControls::Label(this, QStringLiteral("mm")), 2, 4);

    m_calculator = DialogControls::CalculatorButton(this, CAdjustSizeDlg::kCalculatorButton);
    // No field has had the focus yet, so the calculator has nothing to work on until
    // OnFocusChanged sees one.
    m_calculator->setEnabled(false);
    connect(m_calculator, &QPushButton::clicked, this, [this] { OnCalculator(); });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_calculator);
    buttons->addStretch(1);
    buttons->addWidget(DialogControls::OkCancel(this, [this] { OnOk(); }));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    // The signal belongs to the application and reports focus changes in other windows too, so the
    // handler has to sort them out. The connection is kept for the destructor.
    m_focusFollower =
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { OnFocusChanged(now); });
}

// Qt would drop this connection only in QObject's destructor, after QWidget's has deleted the
// children; a focus change in between would run the handler on an object whose own part is already
// gone.
AdjustSizeWindow::~AdjustSizeWindow()
{
    disconnect(m_focusFollower);
}

void AdjustSizeWindow::OnFocusChanged(QWidget* now)
{
    // Clicking the button may move the focus to it; the target and the enabled state must survive
    // that, or the click would have no field to act on.
    if (now == m_calculator) {
        return;
    }
    if (now == m_realX || now == m_realY) {
        m_target = static_cast<QLineEdit*>(now);
        m_calculator->setEnabled(true);
    } else if (now != nullptr && now->window() == this) {
        // Reached only for another widget of this window. When the focus leaves the application
        // (null) or goes to another window, the button keeps its state.
        m_calculator->setEnabled(false);
    }
}

void AdjustSizeWindow::OnCalculator()
{
    if (m_target == nullptr) {
        return;
    }
    // The target outlives the loss of focus, so the calculator still knows its field after the
    // button was pressed; the focus then goes back there.
    CalculatorField::Run(m_target);
    m_target->setFocus(Qt::OtherFocusReason);
}

void AdjustSizeWindow::OnOk()
{
    double realX = 0.0;
    double realY = 0.0;
    // A field that cannot be taken keeps the window open with nothing stored; Y is not looked at
    // until X has passed.
    if (!FieldExchange::TakeDecimal(m_realX, realX) || !FieldExchange::TakeDecimal(m_realY, realY)) {
        return;
    }
    m_dialog.SetRealX(realX);
    m_dialog.SetRealY(realY);
    accept();
}
