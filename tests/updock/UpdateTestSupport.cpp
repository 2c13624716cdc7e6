/*
 * Supplies what the update tests share: passwords kept in memory, a throwaway Ed25519 key that
 * signs update files, and a fixture with a local HTTPS server. The fixture's SetUp gets the
 * certificates of the test run, moves the profile into a temporary folder, starts the server and
 * writes its address and a user there. Client then builds a client that trusts the test authority.
 * The installed public key and the settings path are global to the process, so tests relying on
 * them must not run at the same time in one process.
 */
#include "tests/updock/UpdateTestSupport.h"

#include "platform/Profile.h"
#include "update/UpdateSignature.h"

#include <openssl/evp.h>

#include <QCryptographicHash>

#include <QFile>
#include <QSettings>

// For an unknown user the output is left as it was, so callers must look at the result first.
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

TestUpdateKey::TestUpdateKey()
{
    EVP_PKEY* key = EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519");
    // Stored before the checks, so the destructor frees the key on the failure path too; freeing a
    // null key does nothing.
    m_key = key;
    unsigned char raw[UpdateSignature::kPublicKeyBytes];
    size_t rawSize = sizeof raw;
    if (key == nullptr || EVP_PKEY_get_raw_public_key(key, raw, &rawSize) != 1 || rawSize != sizeof raw) {
        ADD_FAILURE() << "no Ed25519 test key";
        return;
    }
    // The raw key in hex is the form that InstallPublicKey accepts: two digits for each byte.
    m_publicHex = QByteArray(reinterpret_cast<const char*>(raw), sizeof raw).toHex();
    EXPECT_TRUE(UpdateSignature::InstallPublicKey(m_publicHex));
}

// Removes whichever key is installed at that moment, even one that a later object put there.
// Nested keys therefore leave none installed once the inner one ends.
TestUpdateKey::~TestUpdateKey()
{
    UpdateSignature::InstallPublicKey({});
    EVP_PKEY_free(static_cast<EVP_PKEY*>(m_key));
}

QByteArray TestUpdateKey::Sign(const QByteArray& message) const
{
    QByteArray signature(UpdateSignature::kSignatureBytes, '\0');
    // Goes in as the room available and comes back as the length written.
    size_t size = static_cast<size_t>(signature.size());
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    // Ed25519 hashes the message itself, so no digest is named and the message is signed in a
    // single call; OpenSSL offers no piecewise signing for it.
    const bool signed_ = context != nullptr &&
                         EVP_DigestSignInit(context, nullptr, nullptr, nullptr, static_cast<EVP_PKEY*>(m_key)) == 1 &&
                         EVP_DigestSign(context, reinterpret_cast<unsigned char*>(signature.data()), &size,
                                        reinterpret_cast<const unsigned char*>(message.constData()),
                                        static_cast<size_t>(message.size())) == 1;
    EVP_MD_CTX_free(context);
    EXPECT_TRUE(signed_);
    return signature;
}

// The facts are filled with size and hash first, because the signature covers them together with
// both versions of info. The signature is added afterwards, and then the file text is written.
QByteArray TestUpdateKey::SignedFile(const CVrdAppInfo& info, const QByteArray& cabinet) const
{
    UpdateCabinetFacts facts{static_cast<quint32>(cabinet.size()),
                             QCryptographicHash::hash(cabinet, QCryptographicHash::Sha256), {}};
    facts.signature = Sign(UpdateSignature::SignedBytes(facts, info.GetProductVersion(), info.GetOrgFileVersion()));
    return AppInfoFile::Write(info, &facts);
}

const TestCertificates* RunCertificates()
{
    static QTemporaryDir folder;
    static TestCertificates certificates;
    // Runs once per process, at the first call, since making keys and certificates is slow. A
    // failure is reported in that first test; later calls get a null pointer, which SetUp turns
    // into a failure of each test. The static folder keeps the files until the process ends.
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
    // Comes after the server listens, because the port is unknown before, and after the settings
    // path is moved, so that the write goes to this test's folder.
    UseHost(m_server->HostAndPort());
    Profile::WriteProfileString(QStringLiteral("Update"), QStringLiteral("User"), QStringLiteral("member"));
    // Stored under the same name as the profile's User; AreaPath has that name in its paths too,
    // so the three must change together.
    m_secrets.WritePassword(QStringLiteral("member"), QStringLiteral("s3cret"));
}

CVrdActivation UpdateServerTest::Client(int noProgressLimitMs, int overallLimitMs,
                                        std::function<bool()> cancelRequested) const
{
    CVrdActivation client;
    QFile authority(m_certificates->caCertificate);
    authority.open(QIODevice::ReadOnly);
    HttpsGetOptions options;
    // The test authority is handed over explicitly, since no system store knows it. If the file
    // cannot be read the list is empty.
    options.trustedAuthorities = QSslCertificate::fromData(authority.readAll(), QSsl::Pem);
    options.noProgressLimitMs = noProgressLimitMs;
    options.overallLimitMs = overallLimitMs;
    options.cancelRequested = std::move(cancelRequested);
    client.SetConnectionOptions(options);
    return client;
}

void UpdateServerTest::UseHost(const QString& hostAndPort)
{
    Profile::WriteProfileString(QStringLiteral("Update"), QStringLiteral("Host"), hostAndPort);
}

// Gives the path as the server sees it, ready as a key for SetResponse: "a.cab" becomes
// "/users/member/files/a.cab".
QByteArray UpdateServerTest::AreaPath(const char* fileName)
{
    return QByteArray("/users/member/files/") + fileName;
}
