// The downloader as the update path test starts it: the program's own run
// (CFetchmereApp) with the key of the test build built in, and three things
// a test needs and the shipped program never does: the test's authority
// trusted (VRD_TEST_AUTHORITY, a PEM file), the password from the test
// (VRD_TEST_UPDATE_PASSWORD, as no desktop secret service runs here), and
// every message appended to VRD_TEST_MESSAGE_LOG instead of a box nobody
// could answer, followed by "exit: <code>" when the run is over.

#include "fetchmere/CFetchmereApp.h"
#include "platform/Messages.h"
#include "update/UpdateSecretStore.h"

#include <QApplication>
#include <QFile>

namespace {

void AppendToLog(const QString& line)
{
    QFile log(qEnvironmentVariable("VRD_TEST_MESSAGE_LOG"));
    if (!log.fileName().isEmpty() && log.open(QIODevice::Append)) {
        log.write((line + QLatin1Char('\n')).toUtf8());
    }
}

class LogPresenter : public Messages::Presenter {
public:
    Messages::Answer Show(const Messages::Request& request) override
    {
        AppendToLog(QStringLiteral("message: ") + QString(request.text).replace(QLatin1String("\r\n"), QLatin1String(" ")));
        return Messages::DefaultAnswer(request.buttons);
    }
};

class EnvironmentSecretStore : public UpdateSecretStore {
public:
    bool ReadPassword(const QString&, QString& password) override
    {
        password = qEnvironmentVariable("VRD_TEST_UPDATE_PASSWORD");
        return true;
    }
    bool WritePassword(const QString&, const QString&) override { return false; }
};

}  // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    EnvironmentSecretStore secrets;
    UpdateSecrets::Install(&secrets);
    LogPresenter presenter;
    QFile authority(qEnvironmentVariable("VRD_TEST_AUTHORITY"));
    QList<QSslCertificate> trusted;
    if (authority.open(QIODevice::ReadOnly)) {
        trusted = QSslCertificate::fromData(authority.readAll(), QSsl::Pem);
    }
    CFetchmereApp app({QByteArrayLiteral(VRD_UPDATE_PUBLIC_KEY), trusted, &presenter});
    const int code = app.Run();
    AppendToLog(QStringLiteral("exit: %1").arg(code));
    UpdateSecrets::Install(nullptr);
    return code;
}
