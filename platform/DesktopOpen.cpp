/*
 * Opens local files through a replaceable opener held for the whole process, falling back to the
 * desktop's own service while none is installed.
 */
#include "platform/DesktopOpen.h"

#include <QDesktopServices>

namespace {

DesktopOpen::Opener& InstalledOpener()
{
    static DesktopOpen::Opener opener;
    return opener;
}

}  // namespace

DesktopOpen::Opener DesktopOpen::Install(Opener opener)
{
    // Moved out first, since the next line overwrites it.
    Opener previous = std::move(InstalledOpener());
    InstalledOpener() = std::move(opener);
    return previous;
}

bool DesktopOpen::OpenLocalFile(const QString& path)
{
    if (path.isEmpty()) {
        return false;
    }
    const QUrl url = QUrl::fromLocalFile(path);
    const Opener& opener = InstalledOpener();
    return opener ? opener(url) : QDesktopServices::openUrl(url);
}
