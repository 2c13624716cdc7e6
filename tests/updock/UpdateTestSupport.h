#pragma once
// What the tests of the update client share: certificates made once per
// run, a secret store holding the test password, and a fixture that points
// the profile at a temporary folder, records messages and runs a server.

#include "platform/MessageRecorder.h"
#include "tests/updock/TestHttpsServer.h"
#include "update/CVrdActivation.h"
#include "update/UpdateSecretStore.h"

#include <QHash>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

class MapSecretStore : public UpdateSecretStore {
public:
    MapSecretStore() { m_previous = UpdateSecrets::Install(this); }
    ~MapSecretStore() override { UpdateSecrets::Install(m_previous); }
    bool ReadPassword(const QString& user, QString& password) override;
    bool WritePassword(const QString& user, const QString& password) override;

private:
    UpdateSecretStore* m_previous = nullptr;
    QHash<QString, QString> m_passwords;
};

// Certificates of the run, made by openssl on first use (null when it failed).
const TestCertificates* RunCertificates();

class UpdateServerTest : public ::testing::Test {
protected:
    void SetUp() override;
    // A client that trusts the test authority only.
    CVrdActivation Client(int noProgressLimitMs = 30000) const;
    void UseHost(const QString& hostAndPort);
    static QByteArray AreaPath(const char* fileName);

    QTemporaryDir m_folder;
    const TestCertificates* m_certificates = nullptr;
    MapSecretStore m_secrets;
    MessageRecorder m_messages;
    std::unique_ptr<TestHttpsServer> m_server;
};
