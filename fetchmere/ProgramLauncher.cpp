#include "fetchmere/ProgramLauncher.h"

#include <QDir>
#include <QProcess>

bool ProcessLauncher::Start(const QString& absolutePath)
{
    if (!QDir::isAbsolutePath(absolutePath)) {
        return false;   // never looked up along the search path
    }
    return QProcess::startDetached(absolutePath, {});
}
