#include "tests/updock/UpdateTestSupport.h"

#include "platform/Profile.h"

#include <QFile>
#include <QSettings>

bool MapSecretStore::ReadPassword(const QString& user, QString& password)
{
    if (!m_passwords.contains(user)) {
        return false;
    }
    password = m_passwords.value(user);
    return true;
}

bool MapSecretStore::WritePassword(const QString& user, const QString& password)
{
    m_passwords.insert(user, password);
    return true;
}

const TestCertificates* RunCertificates()
{
    static QTemporaryDir folder;
    static TestCertificates certificates;
    static const bool made = [] {
        QString error;
        const bool ok = certificates.Make(folder.path(), &error);
        if (!ok) {
            ADD_FAILURE() << error.toStdString();
        }
        return ok;
    }();
    return made ? &certificates : nullptr;
}

void UpdateServerTest::SetUp()
{
    m_certificates = RunCertificates();
    ASSERT_NE(m_certificates, nullptr);
    ASSERT_TRUE(m_folder.isValid());
    // The real profile file, in a folder of this test.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_folder.filePath(QStringLiteral("config")));
    m_server = std::make_unique<TestHttpsServer>(m_certificates->serverCertificate, m_certificates->serverKey);
    ASSERT_TRUE(m_server->IsListening());
    UseHost(m_server->HostAndPort());
    Profile::WriteProfileString(QStringLiteral("Update"), QStringLiteral("User"), QStringLiteral("member"));
    m_secrets.WritePassword(QStringLiteral("member"), QStringLiteral("s3cret"));
}

CVrdActivation UpdateServerTest::Client(int noProgressLimitMs) const
{
    CVrdActivation client;
    QFile authority(m_certificates->caCertificate);
    authority.open(QIODevice::ReadOnly);
    client.SetConnectionOptions({QSslCertificate::fromData(authority.readAll(), QSsl::Pem), noProgressLimitMs});
    return client;
}

void UpdateServerTest::UseHost(const QString& hostAndPort)
{
    Profile::WriteProfileString(QStringLiteral("Update"), QStringLiteral("Host"), hostAndPort);
}

QByteArray UpdateServerTest::AreaPath(const char* fileName)
{
    return QByteArray("/users/member/files/") + fileName;
}
