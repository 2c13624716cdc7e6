#pragma once
// The check for a newer version of the program (Help, "最新版をチェック(&U)").
// It asks the update client for the server's version information, compares
// it with the program's own product name and version, offers the update
// when the server's is newer, and on Yes starts the downloader from the
// program's folder and closes the main window (which asks about unsaved
// drawings). A program built without the publisher's key says that updates
// are not configured and connects to nothing. Runs synchronously on the
// user-interface thread.

#include "app/UpdateClient.h"
#include "platform/WinTypes.h"

#include <QString>

#include <functional>

class DownloaderLauncher;

class UpdateCheck {
public:
    // Name of the version-information file in the server's update area.
    static constexpr char kInfoFileName[] = "appZrInfo2.dat";
    // File name of the downloader beside the program.
    static constexpr char kDownloaderName[] = "fetchmere";
    // The lowest major version ever offered an update.
    static constexpr int kLowestMajor = 2;

    enum class Outcome { notConfigured, failed, upToDate, declined, started, notStarted };

    // The program's own product name and version DWORD; the client factory,
    // the launcher and the close request are not owned and must outlive the
    // check.
    UpdateCheck(QString productName, DWORD productVersion, UpdateClientFactory makeClient,
                DownloaderLauncher& launcher, std::function<void()> closeMainWindow);

    // The whole check with its messages.
    Outcome Run();
    // The server's version of the last check that got that far; 0 before.
    DWORD LatestVersion() const { return m_latestVersion; }

    // Whether `latest` is an update for `local`: the local major number is at
    // least kLowestMajor, and the latest major number is greater, or equal
    // with a greater minor word (both words signed 16-bit values).
    static bool IsNewer(DWORD local, DWORD latest);
    // The offer's text with both versions formatted.
    static QString OfferText(DWORD local, DWORD latest);

private:
    QString m_productName;
    DWORD m_productVersion;
    UpdateClientFactory m_makeClient;
    DownloaderLauncher& m_launcher;
    std::function<void()> m_closeMainWindow;
    DWORD m_latestVersion = 0;
};
