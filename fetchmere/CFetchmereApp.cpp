// The downloader program: one dialog that fetches the update cabinet,
// extracts it beside itself and starts the installed program. It reads no
// command line and writes no settings.

#include "fetchmere/CFetchmereDlg.h"
#include "fetchmere/FetchmereRun.h"
#include "fetchmere/ProgramLauncher.h"
#include "platform/Messages.h"
#include "platform/widgets/QtMessagePresenter.h"
#include "update/CVrdActivation.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QtMessagePresenter presenter;
    Messages::Install(&presenter);

    CVrdActivation client;
    ProcessLauncher launcher;
    const FetchmereRun run{&client, &launcher, &FetchmereRun::PrintToStandardOutput};
    CFetchmereDlg dialog([&run] { return run.Run(); });
    const int result = dialog.exec();
    Messages::Install(nullptr);
    return result == QDialog::Accepted ? 0 : 1;
}
