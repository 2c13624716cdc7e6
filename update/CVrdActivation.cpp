/*
 * Checks the update server for a newer program description and downloads the cabinet that belongs
 * to it. CheckInternetData comes first: it takes the version information and cabinet facts from a
 * signed file and stores both together. The caller then reads those facts and passes their length
 * and digest to DownloadUpdateFile, which does not consult the stored ones. Both transfers build
 * their address with AreaUrl and run through Fetch, handing the bytes to a sink that can stop the
 * transfer. Failures are reported here through ShowFailure, so callers need no message of their
 * own.
 */
#include "update/CVrdActivation.h"

#include "platform/CException.h"
#include "platform/Messages.h"
#include "platform/Profile.h"
#include "update/UpdateSecretStore.h"
#include "update/UpdateSignature.h"
#include "update/WaitCursorScope.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

VRD_IMPLEMENT_DYNCREATE(CVrdActivation, CObject)

namespace {

// The longest error text shown, as the transfer's error buffer held.
constexpr qsizetype kMaxErrorText = 63;

const QString kWrongFormatText = QStringLiteral("ファイル形式が違うため処理を中止します。");
const QString kNoHostText = QStringLiteral("更新サーバーが設定されていません。");
const QString kDamagedDownloadText = QStringLiteral("受信したファイルが壊れているため処理を中止します。");
const QString kNotConfiguredText = QStringLiteral("このプログラムではアップデートが設定されていません。");

}  // namespace

// These defaults count as complete information, so GetAppInfoData succeeds even before a check.
// Version 1 is the packed form: major 1 in the low word, second number 0 in the high word.
CVrdActivation::CVrdActivation() : m_options(ProfileOptions())
{
    m_AppInfo.SetVrdAppInformation(QStringLiteral("Tavrel"), QStringLiteral("NewProduct"),
                                   QStringLiteral("NewProduct.exe"), 1, 1);
}

CVrdActivation::CVrdActivation(const CVrdAppInfo& appInfo) : m_AppInfo(appInfo), m_options(ProfileOptions()) {}

// Takes over the information and the connection options. The transfer lengths and cabinet facts
// start at zero, so the copy needs its own CheckInternetData before GetUpdateCabinetFacts
// succeeds.
CVrdActivation::CVrdActivation(const CVrdActivation& other)
    : CObject(other), m_AppInfo(other.m_AppInfo), m_options(other.m_options)
{
}

CVrdActivation::~CVrdActivation() = default;

HttpsGetOptions CVrdActivation::ProfileOptions()
{
    // Seconds as the profile holds them; at least one, and at most a day so
    // the milliseconds fit a timer.
    const auto seconds = [](const char* entry, int defaultSeconds) {
        const int value = Profile::GetProfileInt(QLatin1String(kProfileSection), QLatin1String(entry), defaultSeconds);
        // A profile value of 0 or -5 becomes 1000 ms, and 100000 becomes 86400000 ms, which still
        // fits an int. Bounding before multiplying keeps a huge entry from overflowing.
        return qBound(1, value, 24 * 3600) * 1000;
    };
    HttpsGetOptions options;
    options.noProgressLimitMs = seconds(kNoProgressEntry, kDefaultNoProgressSeconds);
    options.overallLimitMs = seconds(kTimeLimitEntry, kDefaultTimeLimitSeconds);
    return options;
}

QString CVrdActivation::NotConfiguredText()
{
    return kNotConfiguredText;
}

QUrl CVrdActivation::AreaUrl(const QString& fileName)
{
    // "host[:port]" and nothing else: no scheme, user, path or query can be
    // slipped in through the profile.
    static const QRegularExpression hostPattern(QStringLiteral("^([A-Za-z0-9](?:[A-Za-z0-9.-]*[A-Za-z0-9])?)(?::([0-9]{1,5}))?$"));
    // The first character may not be a dot and no slash is accepted, so "..", "a/b" and an empty
    // name are refused and the address stays directly below kAreaPath.
    static const QRegularExpression namePattern(QStringLiteral("^[A-Za-z0-9_][A-Za-z0-9._-]*$"));
    const QString host = Profile::GetProfileString(QLatin1String(kProfileSection), QLatin1String(kHostEntry)).trimmed();
    const QRegularExpressionMatch match = hostPattern.match(host);
    if (!match.hasMatch() || !namePattern.match(fileName).hasMatch()) {
        return {};
    }
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(match.captured(1));
    if (match.hasCaptured(2)) {
        const int port = match.captured(2).toInt();
        // The pattern admits five digits, so "host:70000" gets this far and is refused here.
        if (port < 1 || port > 65535) {
            return {};
        }
        url.setPort(port);
    }
    url.setPath(QLatin1String(kAreaPath) + fileName);
    return url.isValid() ? url : QUrl();
}

// Reads the user and password anew for each transfer, so a changed profile takes effect without a
// new object. The wait cursor's scope ends on return, before the caller shows a message.
HttpsGetResult CVrdActivation::Fetch(const QUrl& url, const HttpsGet::Sink& sink) const
{
    const QString user = Profile::GetProfileString(QLatin1String(kProfileSection), QLatin1String(kUserEntry));
    QString password;
    if (!user.isEmpty() && !UpdateSecrets::Current().ReadPassword(user, password)) {
        password.clear();   // the server then refuses, and the user hears its answer
    }
    WaitCursorScope waitCursor;
    return HttpsGet::Run(url, user, password, m_options, sink);
}

void CVrdActivation::ShowFailure(const QString& text)
{
    Messages::ShowMessage(text.left(kMaxErrorText), Messages::Icon::Warning, Messages::Buttons::Ok);
}

BOOL CVrdActivation::CheckInternetData(const QString& fileName)
{
    if (!UpdateSignature::HasPublicKey()) {
        ShowFailure(kNotConfiguredText);
        return FALSE;
    }
    const QUrl url = AreaUrl(fileName);
    if (!url.isValid()) {
        ShowFailure(kNoHostText);
        return FALSE;
    }
    QByteArray body;
    bool tooLong = false;
    const HttpsGetResult result = Fetch(url, [&](const QByteArray& piece) {
        // Comparing with the room left avoids adding sizes. With 65000 bytes held, 536 remain: a
        // piece of 536 is taken and one of 537 stops the transfer.
        if (piece.size() > AppInfoFile::kMaxFileBytes - body.size()) {
            tooLong = true;
            return false;
        }
        body += piece;
        return true;
    });
    // Must precede the test of `transferred`: a refusing sink leaves that false with an empty
    // error text, and the user would see a blank message.
    if (tooLong) {
        ShowFailure(kWrongFormatText);
        return FALSE;
    }
    if (result.cancelled) {
        return FALSE;
    }
    if (!result.transferred) {
        ShowFailure(result.errorText);
        return FALSE;
    }
    // A body shorter than its announced length is cut, whatever the stack said.
    if (result.reportedLength >= 0 && result.reportedLength != body.size()) {
        ShowFailure(kWrongFormatText);
        return FALSE;
    }
    // Parsed into locals, so a file that fails the parse or the signature check leaves the members
    // from an earlier check intact.
    CVrdAppInfo info;
    UpdateCabinetFacts facts;
    if (AppInfoFile::Parse(body, info, &facts) != AppInfoFile::Outcome::read) {
        ShowFailure(kWrongFormatText);
        return FALSE;
    }
    // The versions offered and the cabinet to fetch count only when the
    // publisher signed them: the server and the host setting prove nothing.
    if (facts.length == 0 ||
        !UpdateSignature::Verify(UpdateSignature::SignedBytes(facts, info.GetProductVersion(), info.GetOrgFileVersion()),
                                 facts.signature)) {
        ShowFailure(kDamagedDownloadText);
        return FALSE;
    }
    m_AppInfo = info;
    m_cabinetFacts = facts;
    return TRUE;
}

BOOL CVrdActivation::DownloadUpdateFile(const QString& remoteFileName, const QString& localPath,
                                        UINT expectedLength, const QByteArray& expectedSha256)
{
    // Reset before the early returns, so the getters don't report an earlier download after a
    // failure that sent nothing.
    m_nFileLength = 0;
    m_nReadLength = 0;
    if (!UpdateSignature::HasPublicKey()) {
        ShowFailure(kNotConfiguredText);
        return FALSE;
    }
    const QUrl url = AreaUrl(remoteFileName);
    if (!url.isValid()) {
        ShowFailure(kNoHostText);
        return FALSE;
    }
    // The temporary file lies beside the target, so the final rename stays
    // on one file system; it is removed unless committed.
    QSaveFile file(localPath);
    // With the fallback, a folder that refuses new files would make QSaveFile write straight into
    // the target, and a broken transfer would destroy the old file.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly)) {
        ShowFailure(CFileException(CFileException::accessDenied, localPath, file.errorString()).GetErrorMessage());
        return FALSE;
    }
    QCryptographicHash digest(QCryptographicHash::Sha256);
    // Wider than `expectedLength`, so the sum can't wrap around and slip under the limit.
    quint64 received = 0;
    bool writeFailed = false;
    bool tooLong = false;
    const HttpsGetResult result = Fetch(url, [&](const QByteArray& piece) {
        received += static_cast<quint64>(piece.size());
        // Tested before writing, so the temporary file does not grow beyond the expected length
        // however much the server sends.
        if (received > expectedLength) {
            tooLong = true;
            return false;
        }
        if (file.write(piece) != piece.size()) {
            writeFailed = true;
            return false;
        }
        digest.addData(piece);
        return true;
    });
    m_nFileLength = result.reportedLength >= 0 ? static_cast<UINT>(result.reportedLength & 0xFFFFFFFF) : 0;
    m_nReadLength = static_cast<UINT>(qMin<quint64>(received, 0xFFFFFFFFu));
    if (result.cancelled) {
        file.cancelWriting();
        return FALSE;
    }
    // A failed write also stops the transfer through the sink, without an error text from
    // HttpsGet, so it is told apart before the general failure. The file's error string is read
    // before the writing is cancelled.
    if (writeFailed) {
        ShowFailure(CFileException(CFileException::diskFull, localPath, file.errorString()).GetErrorMessage());
        file.cancelWriting();
        return FALSE;
    }
    // An overlong body also ends untransferred; it is let through here to get the damaged-file
    // message below.
    if (!result.transferred && !tooLong) {
        ShowFailure(result.errorText);
        file.cancelWriting();
        return FALSE;
    }
    // The digest covers the pieces as they were written. With 1000 bytes expected, 999 received
    // fail on length, and 1000 with one changed bit fail on the digest.
    if (tooLong || received != expectedLength || digest.result() != expectedSha256) {
        ShowFailure(kDamagedDownloadText);
        file.cancelWriting();
        return FALSE;
    }
    // Until this rename `localPath` still holds its old content.
    if (!file.commit()) {
        ShowFailure(CFileException(CFileException::accessDenied, localPath, file.errorString()).GetErrorMessage());
        return FALSE;
    }
    return TRUE;
}

BOOL CVrdActivation::GetAppInfoData(CVrdAppInfo& appInfo) const
{
    if (m_AppInfo.IsInfoEmpty()) {
        return FALSE;
    }
    appInfo = m_AppInfo;
    return TRUE;
}

// CheckInternetData refuses a length of 0, so 0 can stand for "no facts yet".
BOOL CVrdActivation::GetUpdateCabinetFacts(UpdateCabinetFacts& facts) const
{
    if (m_cabinetFacts.length == 0) {
        return FALSE;
    }
    facts = m_cabinetFacts;
    return TRUE;
}
