/*
 * Runs the update as a chain in which each step needs the result of the one before: the facts
 * describe the cabinet, the download is given them, the extraction reads the downloaded file, and
 * the start decides whether the extraction stands. Failures of the client return without a message
 * here, while the other failures show their own.
 */
#include "fetchmere/FetchmereRun.h"

#include "fetchmere/CabinetExtractor.h"
#include "fetchmere/CabinetInstallation.h"
#include "fetchmere/ProgramLauncher.h"
#include "platform/CException.h"
#include "platform/FileSystem.h"
#include "platform/Messages.h"
#include "update/AppInfoFile.h"
#include "update/CVrdActivation.h"

#include <QDir>

#include <cassert>
#include <cstdio>

bool FetchmereRun::Run() const
{
    // Both pointers must be set by the caller; a build with NDEBUG drops this check.
    assert(client != nullptr && launcher != nullptr);
    const QString localFolder = QDir(FileSystem::KnownFolderPath(FileSystem::KnownFolder::LocalAppData))
                                    .filePath(QStringLiteral("Tavrel/Pondera"));
    if (!FileSystem::EnsureFolder(localFolder)) {
        Messages::ShowMessage(CFileException(CFileException::badPath, localFolder).GetErrorMessage());
        return false;
    }
    // Without the size and the digest of the cabinet nothing fetched could
    // be trusted, so nothing is installed.
    if (!client->CheckInternetData(QLatin1String(AppInfoFile::kFileName))) {
        return false;
    }
    UpdateCabinetFacts facts;
    if (!client->GetUpdateCabinetFacts(facts)) {
        return false;
    }
    const QString cabinetPath = QDir(localFolder).filePath(QLatin1String(kCabinetName));
    if (!client->DownloadUpdateFile(QLatin1String(kCabinetName), cabinetPath, facts.length, facts.sha256)) {
        return false;   // a cabinet left from before is never extracted
    }
    // The last point where this function asks about a cancel. From here on the run goes through to
    // a started program or a failure.
    if (cancelRequested && cancelRequested()) {
        return false;
    }
    const QString programFolder = FileSystem::KnownFolderPath(FileSystem::KnownFolder::ProgramFolder);
    const CabinetExtractor::Result extraction = CabinetExtractor::Extract(cabinetPath, programFolder);
    if (!extraction.extracted) {
        Messages::ShowMessage({extraction.errorText, QLatin1String(kErrorCaption), Messages::Icon::Warning,
                               Messages::Buttons::Ok});
        return false;
    }
    // Reported before the start is tried, so these lines are also printed for files that are
    // rolled back afterwards.
    for (const QString& path : extraction.placedPaths) {
        if (report) {
            report(QStringLiteral("Extracted %1\n").arg(path));
        }
    }
    const QString program = QDir(programFolder).absoluteFilePath(QLatin1String(kProgramName));
    // A successful extraction always carries an installation, so the pointer needs no test here or
    // at the commit.
    if (!launcher->Start(program)) {
        // The old files go back, so the program the user had starts again.
        const bool restored = extraction.installation->RollBack();
        Messages::ShowMessage({(restored ? QStringLiteral("新しいプログラムを起動できないため、更新前のファイルに戻しました。\r\n%1")
                                         : QStringLiteral("新しいプログラムを起動できず、更新前のファイルに戻すこともできませんでした。\r\n%1"))
                                   .arg(program),
                               QStringLiteral("Fetchmere"), Messages::Icon::Warning, Messages::Buttons::Ok});
        return false;
    }
    // Drops the old files now that the start has succeeded; until this point they are the way
    // back.
    extraction.installation->Commit();
    return true;
}

void FetchmereRun::PrintToStandardOutput(const QString& line)
{
    std::fputs(line.toLocal8Bit().constData(), stdout);
    // Output to a pipe is buffered in blocks, so without the flush a reader would see the lines
    // late.
    std::fflush(stdout);
}
