#pragma once
// Hands a saved drawing to the desktop's mail program as an attachment:
// `xdg-email --attach FILE`, found on the PATH and started by its absolute
// path without a shell, so no character of the file name is interpreted.

#include <QString>

namespace MailAttachment {

// The absolute path of xdg-email; empty when it is not installed.
QString MailProgram();
// Starts the mail program with the file attached and does not wait for it;
// false when it is missing or could not be started.
bool SendFile(const QString& path);

}  // namespace MailAttachment
