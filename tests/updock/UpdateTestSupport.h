#pragma once
// What the tests of the update client share: certificates made once per
// run, a secret store holding the test password, a publisher's key of the
// test, and a fixture that points the profile at a temporary folder,
// records messages, installs the key and runs a server.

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

// An Ed25519 key made for the test, installed as the program's key for the
// object's lifetime (none afterwards).
class TestUpdateKey {
public:
    TestUpdateKey();
    ~TestUpdateKey();
    TestUpdateKey(const TestUpdateKey&) = delete;
    TestUpdateKey& operator=(const TestUpdateKey&) = delete;

    QByteArray PublicKeyHex() const { return m_publicHex; }
    QByteArray Sign(const QByteArray& message) const;
    // The version-information file for `info`, announcing `cabinet`, signed
    // with this key.
    QByteArray SignedFile(const CVrdAppInfo& info, const QByteArray& cabinet) const;

private:
    void* m_key = nullptr;   // EVP_PKEY
    QByteArray m_publicHex;
};

// Certificates of the run, made by openssl on first use (null when it failed).
const TestCertificates* RunCertificates();

class UpdateServerTest : public ::testing::Test {
protected:
    void SetUp() override;
    // A client that trusts the test authority only.
    CVrdActivation Client(int noProgressLimitMs = 30000, int overallLimitMs = 60000,
                          std::function<bool()> cancelRequested = {}) const;
    void UseHost(const QString& hostAndPort);
    static QByteArray AreaPath(const char* fileName);

    QTemporaryDir m_folder;
    const TestCertificates* m_certificates = nullptr;
    MapSecretStore m_secrets;
    TestUpdateKey m_key;
    MessageRecorder m_messages;
    std::unique_ptr<TestHttpsServer> m_server;
};
