/*
 * Watches the editor's process and can block until it ends while events are still handled.
 */
#include "core/dialogs/EditorWaitDialog.h"

#include <QEventLoop>
#include <QProcess>

bool EditorWaitDialog::HasEnded() const
{
    return m_process.state() == QProcess::NotRunning;
}

void EditorWaitDialog::WaitForEnd() const
{
    if (HasEnded()) {
        return;
    }
    QEventLoop loop;
    QObject::connect(&m_process, &QProcess::finished, &loop, &QEventLoop::quit);
    // The process state decides, so a loop that quits early is simply started again.
    while (!HasEnded()) {
        loop.exec();
    }
}
