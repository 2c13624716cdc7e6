#pragma once
// The client of the maker's update server. It fetches the version-information
// file (keeping its content and the facts of the update cabinet) and copies
// an update file into a local file, both over HTTPS from the update area
// "https://<host>/users/member/files/".
//
// The host ("host[:port]") and the user name are the profile's section
// "Update"; the password is read from the installed secret store. Nothing is
// fetched unless the program has the publisher's key (UpdateSignature), and
// a version-information file is taken only with a signature that key
// verifies. Both transfers are synchronous, under the wait cursor, and tell
// the user of a failure with exactly one message (none when cancelled).

#include "platform/CObject.h"
#include "platform/WinTypes.h"
#include "update/AppInfoFile.h"
#include "update/CVrdAppInfo.h"
#include "update/HttpsGet.h"

#include <QString>
#include <QUrl>

class CVrdActivation : public CObject {
    VRD_DECLARE_DYNCREATE(CVrdActivation)
public:
    // Profile section and entries of the update area.
    static constexpr char kProfileSection[] = "Update";
    static constexpr char kHostEntry[] = "Host";
    static constexpr char kUserEntry[] = "User";
    static constexpr char kAreaPath[] = "/users/member/files/";
    // Seconds without progress, and in all, after which a transfer fails.
    static constexpr char kNoProgressEntry[] = "NoProgressSeconds";
    static constexpr char kTimeLimitEntry[] = "TimeLimitSeconds";
    static constexpr int kDefaultNoProgressSeconds = 30;
    static constexpr int kDefaultTimeLimitSeconds = 600;
    // The application name of the profile, read by the program and the
    // downloader alike, so both find the same update settings.
    static constexpr char kProfileApplicationName[] = "Selbrook";

    // The defaults: "Tavrel", "NewProduct", "NewProduct.exe", versions 1.
    CVrdActivation();
    explicit CVrdActivation(const CVrdAppInfo& appInfo);
    CVrdActivation(const CVrdActivation& other);
    ~CVrdActivation() override;

    // --- Transfers ---
    // Fetches and reads the version-information file. TRUE only for status
    // 200 with a complete, well-formed file; otherwise one message (OK) and
    // FALSE, with the information and the cabinet facts unchanged. Without
    // the publisher's key nothing is sent; a file without a signature that
    // the key verifies is refused as damaged.
    BOOL CheckInternetData(const QString& fileName);
    // Copies the remote file into a temporary file beside `localPath` and
    // replaces `localPath` with it only when exactly `expectedLength` bytes
    // with the SHA-256 digest `expectedSha256` arrived. On FALSE (after one
    // message, or none when cancelled) `localPath` is as it was and no
    // temporary file remains.
    BOOL DownloadUpdateFile(const QString& remoteFileName, const QString& localPath, UINT expectedLength,
                            const QByteArray& expectedSha256);

    // --- Results ---
    // Copies complete information into `appInfo`; FALSE (untouched) otherwise.
    BOOL GetAppInfoData(CVrdAppInfo& appInfo) const;
    // The cabinet facts of the last version-information file read; FALSE
    // when it had none.
    BOOL GetUpdateCabinetFacts(UpdateCabinetFacts& facts) const;
    // Reported length of the last download's response (low 32 bits), and
    // the bytes it delivered.
    UINT GetFileLength() const { return m_nFileLength; }
    UINT GetReadLength() const { return m_nReadLength; }

    // --- Connection ---
    // Trusted authorities, limits and the cancel question; the defaults
    // (ProfileOptions) trust the system's authorities and take the limits
    // from the profile.
    void SetConnectionOptions(const HttpsGetOptions& options) { m_options = options; }
    const HttpsGetOptions& ConnectionOptions() const { return m_options; }
    static HttpsGetOptions ProfileOptions();
    // The message of a program built without the publisher's key.
    static QString NotConfiguredText();
    // The update area's address for `fileName`, from the profile's host;
    // an invalid URL when no usable host is set or the name is not a plain
    // file name.
    static QUrl AreaUrl(const QString& fileName);

private:
    HttpsGetResult Fetch(const QUrl& url, const HttpsGet::Sink& sink) const;
    static void ShowFailure(const QString& text);

    CVrdAppInfo m_AppInfo;
    UINT m_nFileLength = 0;
    UINT m_nReadLength = 0;
    UpdateCabinetFacts m_cabinetFacts;   // length 0: none known
    HttpsGetOptions m_options;
};
