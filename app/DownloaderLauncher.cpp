#include "app/DownloaderLauncher.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

bool DetachedDownloaderLauncher::Start(const QString& absolutePath)
{
    // Only an absolute path to an existing executable file: a relative name
    // would be looked up along PATH, which is not where our downloader lives.
    const QFileInfo program(absolutePath);
    if (!QDir::isAbsolutePath(absolutePath) || !program.isFile() || !program.isExecutable()) {
        return false;
    }
    return QProcess::startDetached(program.absoluteFilePath(), {});
}
