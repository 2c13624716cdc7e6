/*
 * Looks up xdg-email anew for each call and launches it with one file attached.
 */
#include "app/MailAttachment.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace MailAttachment {

QString MailProgram()
{
    return QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
}

bool SendFile(const QString& path)
{
    const QString program = MailProgram();
    if (program.isEmpty()) {
        return false;
    }
    // True says only that the program started, not that a mail was sent.
    return QProcess::startDetached(program, {QStringLiteral("--attach"), QFileInfo(path).absoluteFilePath()});
}

}  // namespace MailAttachment
