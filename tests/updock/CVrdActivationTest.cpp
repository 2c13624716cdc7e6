// The update client against a local HTTPS server: a check succeeds only for
// a complete, well-formed file that the publisher's key signed; TLS is
// checked and never waived; credentials travel only inside the TLS
// connection; a download replaces its target only when the size and the
// digest match, and a cancelled or overlong one leaves nothing.

#include "tests/updock/UpdateTestSupport.h"

#include "platform/Profile.h"
#include "update/UpdateSignature.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QCoreApplication>
#include <QTcpServer>
#include <QTimer>

namespace {

// Drives CVrdActivation and HttpsGet against servers on the local machine and judges them by the
// requests logged, the message texts shown and the files left on disk. A typical test sets the
// response for a path, builds a client with Client(), calls CheckInternetData or
// DownloadUpdateFile and then looks at those traces. The response has to be in place before the
// call. Messages pile up over a test, so loops that expect an exact text or count clear them
// before each case, and a new client per case keeps fetched information from carrying over.
const QString kWrongFormat = QStringLiteral("ファイル形式が違うため処理を中止します。");
// Shown for a file that parses but lacks a valid signature by the installed key, while
// kWrongFormat is for content that does not parse at all.
const QString kDamaged = QStringLiteral("受信したファイルが壊れているため処理を中止します。");

// Differs from the "NewProduct" information that a client holds before a successful check, so the
// tests can tell fetched data from kept data.
CVrdAppInfo ServerInfo()
{
    CVrdAppInfo info;
    info.SetVrdAppInformation(QStringLiteral("Tavrel"), QStringLiteral("Wendmoor"), QStringLiteral("wendmoor"),
                              0x000B0002, 0x000B0002);
    return info;
}

// Byte i is (i * 7 + 3) modulo 256, so the body starts 3, 10, 17. The pattern repeats only after
// 256 bytes, and no two of the 100-byte pieces of a 1500-byte body are alike, so a lost or swapped
// piece changes the content.
QByteArray Body(int size)
{
    QByteArray body;
    for (int i = 0; i < size; ++i) {
        body += static_cast<char>((i * 7 + 3) & 0xFF);
    }
    return body;
}

QByteArray Sha256(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

// A file that cannot be opened reads as empty, so comparing the result with a non-empty body also
// proves that the file exists.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

using UpdateClient = UpdateServerTest;

TEST_F(UpdateClient, ValidVersionFileIsReadWithItsCabinetFacts)
{
    TestResponse response;
    // SignedFile is given the cabinet's content, and the facts expected below follow from it:
    // "cab" has length 3 and its own SHA-256.
    response.body = m_key.SignedFile(ServerInfo(), "cab");
    m_server->SetResponse(AreaPath("appZrInfo2.dat"), response);

    CVrdActivation client = Client();
    ASSERT_TRUE(client.CheckInternetData(QStringLiteral("appZrInfo2.dat")));
    CVrdAppInfo fetched;
    ASSERT_TRUE(client.GetAppInfoData(fetched));
    EXPECT_TRUE(fetched == ServerInfo());
    UpdateCabinetFacts fetchedFacts;
    ASSERT_TRUE(client.GetUpdateCabinetFacts(fetchedFacts));
    EXPECT_EQ(fetchedFacts.length, 3u);
    EXPECT_EQ(fetchedFacts.sha256, Sha256("cab"));
    EXPECT_TRUE(m_messages.Texts().isEmpty());
    ASSERT_EQ(m_server->Requests().size(), 1);
    EXPECT_EQ(m_server->Requests()[0].requestLine, "GET /users/member/files/appZrInfo2.dat HTTP/1.1");
    EXPECT_EQ(m_server->FailedHandshakes(), 0);   // no plain-HTTP attempt either
}

// The bodies here carry no signature, yet the expected texts are about the status or the format:
// those failures are reported before a missing signature would be.
TEST_F(UpdateClient, EveryFailedCheckIsFalseWithOneMessageAndTheInformationKept)
{
    const QByteArray valid = AppInfoFile::Write(ServerInfo());
    QByteArray wrongMagic = valid;
    // Offsets 0 to 3 hold the string prefix and 4 to 5 the first '#', so offset 6 is the 'C' of
    // the magic. The string keeps its length and only its text is wrong.
    wrongMagic[6] = 'X';
    struct Case {
        const char* name;
        TestResponse response;
        QString message;   // empty: any error text
    };
    TestResponse notFound;
    notFound.status = 404;
    TestResponse serverError;
    serverError.status = 500;
    serverError.body = valid;
    TestResponse empty;
    TestResponse cut;
    cut.body = valid;
    cut.dropAfter = 10;
    TestResponse cutWithoutLength = cut;
    // Without a Content-Length, the closing of the connection is the regular end of the body. The
    // 10 bytes then count as a complete answer, and only parsing can reject them; with the length
    // sent, the transfer itself fails.
    cutWithoutLength.sendContentLength = false;
    TestResponse magic;
    magic.body = wrongMagic;
    TestResponse redirect;
    redirect.status = 302;
    // The target is a plain HTTP address on another port. The client has to report the 302 itself
    // as the error.
    redirect.headers = {{"Location", "http://127.0.0.1:1/users/member/files/appZrInfo2.dat"}};
    TestResponse tooLong;
    tooLong.body = valid + QByteArray(AppInfoFile::kMaxFileBytes, 'x');
    tooLong.pieceBytes = 8192;
    const Case cases[] = {
        {"404", notFound, QStringLiteral("HTTP 404")},
        {"500", serverError, QStringLiteral("HTTP 500")},
        {"empty body", empty, kWrongFormat},
        {"cut after 10 bytes", cut, {}},
        {"cut after 10 bytes, no length", cutWithoutLength, kWrongFormat},
        {"wrong magic", magic, kWrongFormat},
        {"redirect", redirect, QStringLiteral("HTTP 302")},
        {"over 64 KiB", tooLong, kWrongFormat},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_messages.Clear();
        m_server->SetResponse(AreaPath("appZrInfo2.dat"), c.response);
        CVrdActivation client = Client();
        EXPECT_FALSE(client.CheckInternetData(QStringLiteral("appZrInfo2.dat")));
        ASSERT_EQ(m_messages.Requests().size(), 1);
        EXPECT_EQ(m_messages.Requests()[0].buttons, Messages::Buttons::Ok);
        // Error texts are held to 63 UTF-16 units, including the case whose wording is left open.
        EXPECT_LE(m_messages.Texts()[0].size(), 63);
        EXPECT_FALSE(m_messages.Texts()[0].isEmpty());
        if (!c.message.isEmpty()) {
            EXPECT_EQ(m_messages.Texts()[0], c.message);
        }
        CVrdAppInfo kept;
        ASSERT_TRUE(client.GetAppInfoData(kept));
        // "NewProduct" is what a client reports before it has fetched anything. The information
        // stays readable after a failure, whereas the cabinet facts are refused.
        EXPECT_EQ(kept.GetProductName(), QStringLiteral("NewProduct"));
        UpdateCabinetFacts facts;
        EXPECT_FALSE(client.GetUpdateCabinetFacts(facts));
    }
    // The redirect was not followed: every request reached this server over TLS.
    EXPECT_EQ(m_server->FailedHandshakes(), 0);
}

TEST_F(UpdateClient, WithoutAUsableHostNothingIsSent)
{
    // Only a bare host with an optional port is acceptable. The entries are an empty value, then a
    // path, a user name and a scheme around the real address, and a port above 65535. The middle
    // three use the live server's port, so a request that slipped through would be logged there.
    const QString hosts[] = {
        QString(),
        QStringLiteral("127.0.0.1:%1/evil").arg(m_server->Port()),
        QStringLiteral("member@127.0.0.1:%1").arg(m_server->Port()),
        QStringLiteral("https://127.0.0.1:%1").arg(m_server->Port()),
        QStringLiteral("127.0.0.1:99999"),
    };
    for (const QString& host : hosts) {
        SCOPED_TRACE(host.toStdString());
        m_messages.Clear();
        UseHost(host);
        CVrdActivation client = Client();
        EXPECT_FALSE(client.CheckInternetData(QStringLiteral("appZrInfo2.dat")));
        EXPECT_EQ(m_messages.Texts(), QStringList{QStringLiteral("更新サーバーが設定されていません。")});
    }
    EXPECT_TRUE(m_server->Requests().isEmpty());
}

TEST_F(UpdateClient, UntrustedAuthorityOrWrongHostNameFailsBeforeAnyRequest)
{
    m_server->SetResponse(AreaPath("appZrInfo2.dat"), TestResponse::Plain(200, AppInfoFile::Write(ServerInfo())));
    // The client trusts another authority only.
    CVrdActivation untrusting;
    QFile other(m_certificates->otherCaCertificate);
    ASSERT_TRUE(other.open(QIODevice::ReadOnly));
    HttpsGetOptions otherAuthority;
    otherAuthority.trustedAuthorities = QSslCertificate::fromData(other.readAll(), QSsl::Pem);
    untrusting.SetConnectionOptions(otherAuthority);
    EXPECT_FALSE(untrusting.CheckInternetData(QStringLiteral("appZrInfo2.dat")));
    // Nor are the system's authorities enough.
    CVrdActivation systemOnly;
    EXPECT_FALSE(systemOnly.CheckInternetData(QStringLiteral("appZrInfo2.dat")));
    EXPECT_TRUE(m_server->Requests().isEmpty());

    // A certificate of the trusted authority, for another host name.
    TestHttpsServer wrongHost(m_certificates->wrongHostCertificate, m_certificates->wrongHostKey);
    ASSERT_TRUE(wrongHost.IsListening());
    wrongHost.SetResponse(AreaPath("appZrInfo2.dat"), TestResponse::Plain(200, AppInfoFile::Write(ServerInfo())));
    UseHost(wrongHost.HostAndPort());
    CVrdActivation client = Client();
    EXPECT_FALSE(client.CheckInternetData(QStringLiteral("appZrInfo2.dat")));
    EXPECT_TRUE(wrongHost.Requests().isEmpty());
    // One message for each of the three refused clients.
    EXPECT_EQ(m_messages.Texts().size(), 3);
}

TEST_F(UpdateClient, CredentialsReachTheServerOnlyAsBasicAuthorization)
{
    m_server->SetResponse(AreaPath("appZrInfo2.dat"), TestResponse::Plain(200, m_key.SignedFile(ServerInfo(), "x")));
    // Capture starts before the client exists and ends before the first expectation. The results
    // are kept in variables meanwhile, because a failing expectation would print into the captured
    // output.
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    CVrdActivation client = Client();
    const BOOL checked = client.CheckInternetData(QStringLiteral("appZrInfo2.dat"));
    // The download is meant to fail, so that the output and the messages of an error path are
    // searched for the password too.
    m_server->SetResponse(AreaPath("ZrUpdate.CAB"), TestResponse::Plain(404, "no"));
    const BOOL downloaded = client.DownloadUpdateFile(QStringLiteral("ZrUpdate.CAB"), m_folder.filePath(QStringLiteral("cab")),
                                                      10, Sha256("x"));
    const std::string output = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
    EXPECT_TRUE(checked);
    EXPECT_FALSE(downloaded);
    ASSERT_EQ(m_server->Requests().size(), 2);
    for (const LoggedRequest& request : m_server->Requests()) {
        EXPECT_EQ(request.authorization, "Basic " + QByteArray("member:s3cret").toBase64());
    }
    EXPECT_EQ(output.find("s3cret"), std::string::npos);
    for (const QString& text : m_messages.Texts()) {
        EXPECT_FALSE(text.contains(QStringLiteral("s3cret")));
    }
    // Nothing under the profile's folder holds the password.
    QDir config(m_folder.filePath(QStringLiteral("config")));
    const QStringList files = config.entryList(QDir::Files) +
                              QDir(config.filePath(QStringLiteral("Tavrel Inc."))).entryList(QDir::Files);
    // Guards against a search that passes only because no profile file was written.
    ASSERT_FALSE(files.isEmpty());
    for (const QString& name : QDir(config.filePath(QStringLiteral("Tavrel Inc."))).entryList(QDir::Files)) {
        EXPECT_FALSE(ReadAll(config.filePath(QStringLiteral("Tavrel Inc./") + name)).contains("s3cret"));
    }
    // The user name is kept in the profile; the password is the part that must not be stored.
    EXPECT_EQ(Profile::GetProfileString(QStringLiteral("Update"), QStringLiteral("User")), QStringLiteral("member"));
}

TEST_F(UpdateClient, DownloadsInSmallPiecesGiveFilesOfExactlyTheirSize)
{
    // 1500 bytes make 15 full pieces of 100, while 2048 make 20 and a last one of 48. The second
    // round also replaces the file that the first one left at the same path.
    for (const int size : {1500, 2048}) {
        SCOPED_TRACE(size);
        const QByteArray body = Body(size);
        TestResponse response;
        response.body = body;
        response.pieceBytes = 100;
        m_server->SetResponse(AreaPath("ZrUpdate.CAB"), response);
        const QString target = m_folder.filePath(QStringLiteral("ZrUpdate.CAB"));
        CVrdActivation client = Client();
        ASSERT_TRUE(client.DownloadUpdateFile(QStringLiteral("ZrUpdate.CAB"), target, static_cast<UINT>(size), Sha256(body)));
        EXPECT_EQ(ReadAll(target), body);
        EXPECT_EQ(client.GetReadLength(), static_cast<UINT>(size));
        EXPECT_EQ(client.GetFileLength(), static_cast<UINT>(size));
        EXPECT_TRUE(m_messages.Texts().isEmpty());
    }
}

TEST_F(UpdateClient, FailedDownloadLeavesTheOldFileAndNoTemporaryFile)
{
    // A folder of its own lets the listing below demand exactly one file.
    const QString folder = m_folder.filePath(QStringLiteral("download"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString target = folder + QStringLiteral("/ZrUpdate.CAB");
    const QByteArray old = "the cabinet of the last update";
    {
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(old);
    }
    const QByteArray body = Body(1500);
    TestResponse whole;
    whole.body = body;
    whole.pieceBytes = 100;
    TestResponse dropped = whole;
    dropped.dropAfter = 700;
    TestResponse longer = whole;
    longer.body = body + "more";
    TestResponse notFound;
    notFound.status = 404;
    struct Case {
        const char* name;
        TestResponse response;
        UINT length;
        QByteArray digest;
    };
    // Each entry breaks one condition and keeps the others right. "wrong size" has the true digest
    // but expects 1501 bytes for 1500. "longer than announced" sends 1504 bytes whose first 1500
    // match the digest, so a client that merely stopped reading at 1500 would accept it.
    const Case cases[] = {
        {"wrong digest", whole, 1500, Sha256("other")},
        {"wrong size", whole, 1501, Sha256(body)},
        {"longer than announced", longer, 1500, Sha256(body)},
        {"dropped half-way", dropped, 1500, Sha256(body)},
        {"404", notFound, 1500, Sha256(body)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_messages.Clear();
        m_server->SetResponse(AreaPath("ZrUpdate.CAB"), c.response);
        CVrdActivation client = Client();
        EXPECT_FALSE(client.DownloadUpdateFile(QStringLiteral("ZrUpdate.CAB"), target, c.length, c.digest));
        EXPECT_EQ(m_messages.Texts().size(), 1);
        EXPECT_EQ(ReadAll(target), old);
        // Hidden and system files are listed as well, so a leftover temporary file shows whatever
        // its attributes are.
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{QStringLiteral("ZrUpdate.CAB")});
    }
}

TEST_F(UpdateClient, TransferWithoutProgressIsCutOffAtTheLimit)
{
    TestResponse silent;
    silent.body = Body(1500);
    silent.stall = true;
    m_server->SetResponse(AreaPath("ZrUpdate.CAB"), silent);
    const QString target = m_folder.filePath(QStringLiteral("ZrUpdate.CAB"));
    // The first argument is the limit without progress in milliseconds. The server stalls, so half
    // a second is enough to end the transfer.
    CVrdActivation client = Client(500);
    EXPECT_FALSE(client.DownloadUpdateFile(QStringLiteral("ZrUpdate.CAB"), target, 1500, Sha256(silent.body)));
    EXPECT_EQ(m_messages.Texts(), QStringList{QStringLiteral("サーバーの応答が途絶えたため中止しました。")});
    EXPECT_FALSE(QFile::exists(target));
}

// The files here are well formed and differ only in what was signed or by whom, so the expected
// text is kDamaged and not kWrongFormat. The information and facts must stay as they were before
// the check, although the file could be parsed.
TEST_F(UpdateClient, OnlyAFileThatThePublishersKeySignedIsTaken)
{
    const QByteArray signedFile = m_key.SignedFile(ServerInfo(), "cab");
    QByteArray otherSigned;
    {
        // Made with another key, then this test's key is installed again.
        const TestUpdateKey other;
        otherSigned = other.SignedFile(ServerInfo(), "cab");
    }
    // Verification uses the one installed key, so the fixture's key has to be back before the
    // loop. Otherwise the patched files would be refused for the wrong key and not for their
    // changed bytes.
    ASSERT_TRUE(UpdateSignature::InstallPublicKey(m_key.PublicKeyHex()));
    // 36 bytes of length and digest plus 64 of signature, 100 in all, counted back from the end of
    // the file.
    const qsizetype tail = AppInfoFile::kTailBytes + AppInfoFile::kSignatureBytes;
    QByteArray otherVersion = signedFile;   // the product version, raised by someone else
    // The product version is the first of the two 4-byte values before the tail, stored low byte
    // first. Its third byte goes from 0x0B to 0x0C, which turns 0x000B0002 into 0x000C0002.
    otherVersion[signedFile.size() - tail - 8 + 2] = static_cast<char>(0x0C);
    QByteArray otherDigest = signedFile;
    // Adding 4 skips the cabinet length and lands on the first digest byte. XOR with 1 is certain
    // to change it, whatever its value.
    otherDigest[signedFile.size() - tail + 4] = static_cast<char>(otherDigest[signedFile.size() - tail + 4] ^ 1);
    QByteArray otherSignature = signedFile;
    otherSignature[signedFile.size() - 1] = static_cast<char>(otherSignature[signedFile.size() - 1] ^ 1);
    // Length and digest are correct for "cab"; only the signature is absent.
    const UpdateCabinetFacts unsignedFacts{3, Sha256("cab"), {}};
    const struct {
        const char* name;
        QByteArray body;
    } cases[] = {
        {"no tail", AppInfoFile::Write(ServerInfo())},
        {"no signature", AppInfoFile::Write(ServerInfo(), &unsignedFacts)},
        {"another key", otherSigned},
        {"version changed", otherVersion},
        {"digest changed", otherDigest},
        {"signature changed", otherSignature},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_messages.Clear();
        m_server->SetResponse(AreaPath("appZrInfo2.dat"), TestResponse::Plain(200, c.body));
        CVrdActivation client = Client();
        EXPECT_FALSE(client.CheckInternetData(QStringLiteral("appZrInfo2.dat")));
        EXPECT_EQ(m_messages.Texts(), QStringList{kDamaged});
        CVrdAppInfo kept;
        ASSERT_TRUE(client.GetAppInfoData(kept));
        EXPECT_EQ(kept.GetProductName(), QStringLiteral("NewProduct"));
        UpdateCabinetFacts facts;
        EXPECT_FALSE(client.GetUpdateCabinetFacts(facts));
    }
}

TEST_F(UpdateClient, WithoutThePublishersKeyNothingIsSent)
{
    // An empty key leaves the client without one. The server still holds good answers for both
    // paths, so the refusal cannot come from the server's side.
    UpdateSignature::InstallPublicKey({});
    m_server->SetResponse(AreaPath("appZrInfo2.dat"), TestResponse::Plain(200, m_key.SignedFile(ServerInfo(), "cab")));
    m_server->SetResponse(AreaPath("ZrUpdate.CAB"), TestResponse::Plain(200, "cab"));
    CVrdActivation client = Client();
    EXPECT_FALSE(client.CheckInternetData(QStringLiteral("appZrInfo2.dat")));
    const QString target = m_folder.filePath(QStringLiteral("ZrUpdate.CAB"));
    EXPECT_FALSE(client.DownloadUpdateFile(QStringLiteral("ZrUpdate.CAB"), target, 3, Sha256("cab")));
    // The check and the download each show the same text once, the one used for missing
    // configuration.
    EXPECT_EQ(m_messages.Texts(), QStringList(2, CVrdActivation::NotConfiguredText()));
    EXPECT_TRUE(m_server->Requests().isEmpty());
    EXPECT_FALSE(QFile::exists(target));
}

TEST_F(UpdateClient, SlowTransferIsCutOffAtTheOverallLimitAndCancelStopsOneAtOnce)
{
    TestResponse trickle;
    trickle.body = Body(1500);
    trickle.pieceBytes = 10;
    trickle.pieceIntervalMs = 100;   // always progressing, 15 s in all
    m_server->SetResponse(AreaPath("ZrUpdate.CAB"), trickle);
    const QString target = m_folder.filePath(QStringLiteral("ZrUpdate.CAB"));
    {
        // 600 ms in all allows about six pieces of 10 bytes. Pieces come every 100 ms, so the
        // 5-second limit without progress cannot be what ends the transfer, and the read length
        // above 0 confirms that data was flowing.
        CVrdActivation client = Client(5000, 600);
        EXPECT_FALSE(client.DownloadUpdateFile(QStringLiteral("ZrUpdate.CAB"), target, 1500, Sha256(trickle.body)));
        EXPECT_EQ(m_messages.Texts(), QStringList{QStringLiteral("受信が制限時間内に終わらないため中止しました。")});
        EXPECT_FALSE(QFile::exists(target));
        EXPECT_GT(client.GetReadLength(), 0u);
    }
    m_messages.Clear();
    bool cancel = false;
    // The timer can fire only if the download keeps the event loop running while it waits;
    // otherwise cancel would still be false at the check below. The flag is captured by reference
    // and declared before the client that polls it.
    QTimer::singleShot(400, [&cancel] { cancel = true; });
    // Both limits are out of reach for a transfer of 15 s that keeps moving, so an early end can
    // come only from the cancel callback.
    CVrdActivation client = Client(5000, 60000, [&cancel] { return cancel; });
    EXPECT_FALSE(client.DownloadUpdateFile(QStringLiteral("ZrUpdate.CAB"), target, 1500, Sha256(trickle.body)));
    EXPECT_TRUE(cancel);
    EXPECT_TRUE(m_messages.Texts().isEmpty());   // the user asked for it
    EXPECT_LT(client.GetReadLength(), 1500u);
    // The pattern matches the target and also any temporary file whose name starts like it.
    EXPECT_EQ(QDir(m_folder.path()).entryList({QStringLiteral("ZrUpdate*")}, QDir::Files | QDir::Hidden), QStringList());
}

TEST(CVrdActivation, TransferLimitsComeFromTheProfileInSecondsWithDefaults)
{
    // Has to exist before the profile calls below, which then work on memory and not on the user's
    // stored settings.
    Profile::MemoryProfile profile;
    // The profile holds seconds and the options hold milliseconds: "5" becomes 5000 and "90"
    // becomes 90000. Values are held between 1 second and 86400, one day; the defaults are 30
    // seconds and 10 minutes.
    const struct {
        const char* noProgress;   // null: not in the profile
        const char* timeLimit;
        int noProgressMs;
        int timeLimitMs;
    } cases[] = {
        {nullptr, nullptr, 30000, 600000},
        {"5", "90", 5000, 90000},
        {"0", "-3", 1000, 1000},                  // at least a second
        {"999999999", "x", 86400000, 1000},       // at most a day; text reads as 0
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.noProgress ? c.noProgress : "absent");
        const QString section = QLatin1String(CVrdActivation::kProfileSection);
        for (const auto& [entry, value] : {std::pair{CVrdActivation::kNoProgressEntry, c.noProgress},
                                           std::pair{CVrdActivation::kTimeLimitEntry, c.timeLimit}}) {
            if (value == nullptr) {
                // A null removes the entry instead of writing an empty text, since an absent entry
                // takes the default while unreadable text counts as 0 and ends up at 1 second.
                profile.Remove(section, QLatin1String(entry));
            } else {
                Profile::WriteProfileString(section, QLatin1String(entry), QString::fromLatin1(value));
            }
        }
        const HttpsGetOptions options = CVrdActivation::ProfileOptions();
        EXPECT_EQ(options.noProgressLimitMs, c.noProgressMs);
        EXPECT_EQ(options.overallLimitMs, c.timeLimitMs);
        // A newly constructed client takes its limits from the profile without a call to
        // SetConnectionOptions.
        EXPECT_EQ(CVrdActivation().ConnectionOptions().overallLimitMs, c.timeLimitMs);
    }
}

TEST(HttpsGet, AnAddressOtherThanHttpsIsRefusedWithoutAConnection)
{
    // A plain TCP listener notices any connection attempt, whatever protocol would follow. The
    // http and ftp addresses point at its port; the third has the right scheme but an empty host.
    QTcpServer listener;
    ASSERT_TRUE(listener.listen(QHostAddress::LocalHost, 0));
    const QString port = QString::number(listener.serverPort());
    for (const QString& address : {QStringLiteral("http://127.0.0.1:%1/users/member/files/a").arg(port),
                                   QStringLiteral("ftp://127.0.0.1:%1/a").arg(port), QStringLiteral("https:///nohost")}) {
        SCOPED_TRACE(address.toStdString());
        bool sinkCalled = false;
        const HttpsGetResult result = HttpsGet::Run(QUrl(address), QStringLiteral("member"), QStringLiteral("s3cret"), {},
                                                    [&sinkCalled](const QByteArray&) { return sinkCalled = true; });
        EXPECT_FALSE(result.transferred);
        EXPECT_EQ(result.errorText, QStringLiteral("HTTPS 以外のアドレスには接続しません。"));
        EXPECT_FALSE(sinkCalled);
    }
    // The listener learns of incoming connections through the event loop, so without this call the
    // check below could pass although one was waiting.
    QCoreApplication::processEvents();
    EXPECT_FALSE(listener.hasPendingConnections());
}

}  // namespace
