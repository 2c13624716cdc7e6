/*
 * Builds the controls shared by the dialog windows, giving each its parent and, through one
 * template, its object name. The parent owns the control, so callers keep plain pointers and
 * delete nothing.
 */
#include "core/dialogs/widgets/DialogControls.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Returns the pointer with its own type, so a builder can create, name and return in one
// expression. An ID of 0 leaves the control unnamed.
template <class Control>
Control* Named(Control* control, int id)
{
    if (id != 0) {
        control->setObjectName(QString::number(id));
    }
    return control;
}

}  // namespace

QLabel* DialogControls::Label(QWidget* parent, const QString& text, int id)
{
    return Named(new QLabel(text, parent), id);
}

QLineEdit* DialogControls::Edit(QWidget* parent, int id)
{
    return Named(new QLineEdit(parent), id);
}

QPushButton* DialogControls::Button(QWidget* parent, const QString& text, int id)
{
    auto* button = Named(new QPushButton(text, parent), id);
    // Enter presses the dialog's default button, not the one with the focus.
    button->setAutoDefault(false);
    return button;
}

QRadioButton* DialogControls::Radio(QWidget* parent, const QString& text, int id)
{
    return Named(new QRadioButton(text, parent), id);
}

QCheckBox* DialogControls::Check(QWidget* parent, const QString& text, int id)
{
    return Named(new QCheckBox(text, parent), id);
}

QDialogButtonBox* DialogControls::OkCancel(QDialog* dialog, const std::function<void()>& onOk)
{
    auto* box = new QDialogButtonBox(dialog);
    QPushButton* ok = Button(box, QStringLiteral("OK"), 1);
    QPushButton* cancel = Button(box, QStringLiteral("キャンセル"), 2);
    ok->setDefault(true);
    box->addButton(ok, QDialogButtonBox::AcceptRole);
    box->addButton(cancel, QDialogButtonBox::RejectRole);
    // Wired to the button's click rather than to the box's accepted signal. The box never closes
    // the window on OK: onOk must call accept() itself, and can keep the window open by returning
    // without it.
    QObject::connect(ok, &QPushButton::clicked, dialog, onOk);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    return box;
}

QPushButton* DialogControls::CalculatorButton(QWidget* parent, int id)
{
    return Button(parent, QStringLiteral("電　　卓"), id);
}

void DialogControls::SetUpWindow(QDialog* dialog, const QString& caption)
{
    dialog->setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    dialog->setWindowTitle(caption);
}
