/*
 * Runs one update check from start to end, reporting each result to the user and returning it as
 * an Outcome. Run passes through a chain of early exits: key, fetch, product name, version
 * comparison, the user's answer, program folder and launcher. Only a check that passes them all
 * asks the main window to close. The version helpers work on a DWORD whose low word is the major
 * number and whose high word is the minor.
 */
#include "app/UpdateCheck.h"

#include "app/CSelbrookApp.h"
#include "app/DownloaderLauncher.h"
#include "platform/FileSystem.h"
#include "platform/Messages.h"
#include "update/CVrdActivation.h"
#include "update/CVrdAppInfo.h"
#include "update/UpdateSignature.h"

#include <QDir>

namespace {

const QString kUpToDateText = QStringLiteral("ご利用中のバージョンは最新版です。");
const QString kFailedText = QStringLiteral("最新版の確認に失敗しました。");
const QString kOfferTemplate = QStringLiteral(
    "最新版をご利用いただけます。\r\n\r\n現在のバージョン：%1\r\n最新のバージョン：%2\r\n\r\n最新版にアップデートしますか？");

int LowWord(DWORD version)
{
    // The cast through int16_t makes the word signed: 0xFFFF reads as -1, not 65535.
    return static_cast<int>(static_cast<int16_t>(version & 0xFFFFu));
}

int HighWord(DWORD version)
{
    return static_cast<int>(static_cast<int16_t>((version >> 16) & 0xFFFFu));
}

UpdateCheck::Outcome ShowUpToDate()
{
    Messages::ShowMessage(kUpToDateText, Messages::Icon::Information, Messages::Buttons::Ok);
    return UpdateCheck::Outcome::upToDate;
}

UpdateCheck::Outcome ShowFailed()
{
    Messages::ShowMessage(kFailedText, Messages::Icon::Warning, Messages::Buttons::Ok);
    return UpdateCheck::Outcome::failed;
}

}  // namespace

UpdateCheck::UpdateCheck(QString productName, DWORD productVersion, UpdateClientFactory makeClient,
                         DownloaderLauncher& launcher, std::function<void()> closeMainWindow)
    : m_productName(std::move(productName)),
      m_productVersion(productVersion),
      m_makeClient(std::move(makeClient)),
      m_launcher(launcher),
      m_closeMainWindow(std::move(closeMainWindow))
{
}

bool UpdateCheck::IsNewer(DWORD local, DWORD latest)
{
    // The local version alone decides here: 0x00090001 is major 1, minor 9, and gets no offer
    // whatever the server holds.
    if (LowWord(local) < kLowestMajor) {
        return false;
    }
    // The minor word counts only between equal majors. Local 0x00050002 (2, minor 5) against
    // latest 0x00010003 (3, minor 1) is newer, although 1 is less than 5.
    if (LowWord(latest) != LowWord(local)) {
        return LowWord(latest) > LowWord(local);
    }
    return HighWord(latest) > HighWord(local);
}

QString UpdateCheck::OfferText(DWORD local, DWORD latest)
{
    QString localText;
    QString latestText;
    CSelbrookApp::FormatVersionText(local, localText);
    CSelbrookApp::FormatVersionText(latest, latestText);
    QString text = kOfferTemplate;
    text.replace(QStringLiteral("%1"), localText);
    text.replace(QStringLiteral("%2"), latestText);
    return text;
}

UpdateCheck::Outcome UpdateCheck::Run()
{
    if (!UpdateSignature::HasPublicKey()) {
        // Nothing fetched could be proved to be ours, so nothing is fetched.
        Messages::ShowMessage(CVrdActivation::NotConfiguredText(), Messages::Icon::Information, Messages::Buttons::Ok);
        return Outcome::notConfigured;
    }
    // Declared outside the block so that the version outlives the client, which is destroyed
    // before the offer waits for an answer.
    DWORD latest = 0;
    {
        // A failed check is never reported as "up to date": the client has
        // said what failed, and the user learns that nothing was checked.
        std::unique_ptr<UpdateClient> client = m_makeClient ? m_makeClient() : nullptr;
        if (client == nullptr || !client->CheckInternetData(QString::fromLatin1(kInfoFileName))) {
            return ShowFailed();
        }
        CVrdAppInfo serverInfo;
        if (!client->GetAppInfoData(serverInfo)) {
            return ShowFailed();
        }
        // Another product's version is not comparable, so it ends the check before m_latestVersion
        // is touched.
        if (serverInfo.GetProductName() != m_productName) {
            return ShowUpToDate();
        }
        latest = serverInfo.GetProductVersion();
        // Stored before the comparison, so LatestVersion also reports a server version that is not
        // newer.
        m_latestVersion = latest;
    }
    if (!IsNewer(m_productVersion, latest)) {
        return ShowUpToDate();
    }
    const Messages::Answer answer = Messages::ShowMessage(OfferText(m_productVersion, latest),
                                                          Messages::Icon::Information, Messages::Buttons::YesNo);
    if (answer != Messages::Answer::Yes) {
        return Outcome::declined;
    }
    const QString folder = FileSystem::KnownFolderPath(FileSystem::KnownFolder::ProgramFolder);
    // A relative folder would make the downloader's path depend on the current directory.
    if (folder.isEmpty() || !QDir::isAbsolutePath(folder)) {
        return Outcome::notStarted;
    }
    if (!m_launcher.Start(QDir(folder).filePath(QString::fromLatin1(kDownloaderName)))) {
        return Outcome::notStarted;
    }
    // Reached only once the launcher has reported success, so a failed start leaves the program
    // open. Calling an empty std::function would throw, hence the test.
    if (m_closeMainWindow) {
        m_closeMainWindow();
    }
    return Outcome::started;
}
