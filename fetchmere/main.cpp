// The downloader program: one dialog that fetches the update cabinet,
// extracts it beside itself and starts the installed program. It reads no
// command line and writes no settings. The publisher's key is built in.

#include "fetchmere/CFetchmereApp.h"

#include <QApplication>

#ifndef VRD_UPDATE_PUBLIC_KEY
#define VRD_UPDATE_PUBLIC_KEY ""
#endif

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    CFetchmereApp app({QByteArrayLiteral(VRD_UPDATE_PUBLIC_KEY), {}, nullptr});
    return app.Run();
}
