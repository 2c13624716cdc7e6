// The program Wendmoor: the application object on Qt's application. The
// publisher's key that updates are checked with is built in here.

#include "app/CSelbrookApp.h"
#include "app/StartStateReport.h"
#include "platform/HeapTuning.h"
#include "update/UpdateSignature.h"

#include <QApplication>

#ifndef VRD_UPDATE_PUBLIC_KEY
#define VRD_UPDATE_PUBLIC_KEY ""
#endif

int main(int argc, char** argv)
{
    HeapTuning::RestartWithHugePages(argv);
    QApplication application(argc, argv);
    UpdateSignature::InstallPublicKey(QByteArrayLiteral(VRD_UPDATE_PUBLIC_KEY));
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
