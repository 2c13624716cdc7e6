#pragma once
// The downloader program's start and run: it names the profile as the main
// program does, installs the publisher's key built into it, and runs its one
// dialog over FetchmereRun with the update client and the process launcher.
// main() makes the Qt application and hands over what was built in.

#include <QByteArray>
#include <QList>
#include <QSslCertificate>

namespace Messages {
class Presenter;
}

class CFetchmereApp {
public:
    struct Setup {
        QByteArray publicKeyHex;                      // empty: updates are not configured
        QList<QSslCertificate> trustedAuthorities;    // empty: the system's
        Messages::Presenter* presenter = nullptr;     // null: Qt message boxes
    };

    explicit CFetchmereApp(Setup setup);
    // The exit code: 0 when the installed program was started, else 1.
    int Run();

private:
    Setup m_setup;
};
