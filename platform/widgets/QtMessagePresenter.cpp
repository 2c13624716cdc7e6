/*
 * Turns a message request into a modal QMessageBox and the button pressed back into an answer.
 * Three switch helpers translate the icon, the button set and the default button; Show builds the
 * box from their results, blocks in exec() and maps the returned button code. The helpers have no
 * default label, so a value outside the enumerators drops to the plain return behind the switch:
 * no icon, or an OK button.
 */
#include "platform/widgets/QtMessagePresenter.h"

#include <QApplication>
#include <QMessageBox>

namespace {

QMessageBox::Icon BoxIcon(Messages::Icon icon)
{
    switch (icon) {
    case Messages::Icon::None:
        return QMessageBox::NoIcon;
    case Messages::Icon::Information:
        return QMessageBox::Information;
    case Messages::Icon::Warning:
        return QMessageBox::Warning;
    case Messages::Icon::Error:
        return QMessageBox::Critical;
    case Messages::Icon::Question:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons BoxButtons(Messages::Buttons buttons)
{
    switch (buttons) {
    case Messages::Buttons::Ok:
        return QMessageBox::Ok;
    case Messages::Buttons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case Messages::Buttons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case Messages::Buttons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case Messages::Buttons::RetryCancel:
        return QMessageBox::Retry | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

QMessageBox::StandardButton BoxButton(Messages::Answer answer)
{
    switch (answer) {
    case Messages::Answer::Ok:
        return QMessageBox::Ok;
    case Messages::Answer::Cancel:
        return QMessageBox::Cancel;
    case Messages::Answer::Yes:
        return QMessageBox::Yes;
    case Messages::Answer::No:
        return QMessageBox::No;
    case Messages::Answer::Retry:
        return QMessageBox::Retry;
    }
    return QMessageBox::Ok;
}

}  // namespace

Messages::Answer QtMessagePresenter::Show(const Messages::Request& request)
{
    // A request without a caption shows the application's display name, so the title bar names the
    // program.
    const QString caption =
        request.caption.isEmpty() ? QGuiApplication::applicationDisplayName() : request.caption;
    QMessageBox box(BoxIcon(request.icon), caption, request.text, BoxButtons(request.buttons),
                    QApplication::activeWindow());
    // The default button is the one Enter presses. It has to belong to the button set passed
    // above, as Qt ignores a standard button that the box does not contain.
    box.setDefaultButton(BoxButton(Messages::DefaultAnswer(request.buttons)));
    switch (box.exec()) {
    case QMessageBox::Ok:
        return Messages::Answer::Ok;
    case QMessageBox::Yes:
        return Messages::Answer::Yes;
    case QMessageBox::No:
        return Messages::Answer::No;
    case QMessageBox::Retry:
        return Messages::Answer::Retry;
    // The Cancel button has no case of its own and lands here too: the three sets that offer it,
    // OkCancel, YesNoCancel and RetryCancel, all reach the Cancel answer below.
    default:
        // Closed without a button (Escape, the title bar): the cautious answer.
        if (request.buttons == Messages::Buttons::Ok) {
            return Messages::Answer::Ok;
        }
        return request.buttons == Messages::Buttons::YesNo ? Messages::Answer::No : Messages::Answer::Cancel;
    }
}
