// The program Wendmoor: the application object on Qt's application.

#include "app/CSelbrookApp.h"
#include "app/StartStateReport.h"
#include "platform/HeapTuning.h"

#include <QApplication>

int main(int argc, char** argv)
{
    HeapTuning::RestartWithHugePages(argv);
    QApplication application(argc, argv);
    StartStateReport::Arm();
    CSelbrookApp app(QApplication::arguments().mid(1));
    if (!app.InitInstance()) {
        app.ExitInstance();
        return 1;
    }
    const int result = QApplication::exec();
    app.ExitInstance();
    return result;
}
