/*
 * Takes a cabinet through three stages, each of which must succeed for all entries before the next
 * begins: checking names, extracting into staging, and moving into place. Up to the last stage the
 * target's own files are untouched, so an early return needs no undoing beyond the staging folder,
 * which removes itself. In the last stage the list of placed files is the undo record; it is
 * either rolled back at once or handed to the caller with the staging folder that holds the old
 * files.
 */
#include "fetchmere/CabinetExtractor.h"

#include "fetchmere/CabinetInstallation.h"
#include "update/CabinetEntryNames.h"
#include "update/ProgramInfoSection.h"

#include <mspack.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

QString MspackErrorText(int code)
{
    switch (code) {
    case MSPACK_ERR_OPEN: return QStringLiteral("キャビネットファイルを開けません。");
    case MSPACK_ERR_READ:
    case MSPACK_ERR_SEEK: return QStringLiteral("キャビネットファイルを読み込めません。");
    case MSPACK_ERR_WRITE: return QStringLiteral("展開したファイルを書き込めません。");
    case MSPACK_ERR_NOMEMORY: return QStringLiteral("メモリが足りません。");
    case MSPACK_ERR_SIGNATURE: return QStringLiteral("キャビネットファイルではありません。");
    case MSPACK_ERR_DATAFORMAT:
    case MSPACK_ERR_CHECKSUM:
    case MSPACK_ERR_DECRUNCH: return QStringLiteral("キャビネットファイルが壊れています。");
    default: return QStringLiteral("キャビネットファイルを展開できません。");
    }
}

// Closes the cabinet before destroying the decompressor that opened it, on each way out of
// Extract.
struct Decompressor {
    mscab_decompressor* cabd = nullptr;
    mscabd_cabinet* cabinet = nullptr;
    ~Decompressor()
    {
        if (cabd != nullptr) {
            if (cabinet != nullptr) {
                cabd->close(cabd, cabinet);
            }
            mspack_destroy_cab_decompressor(cabd);
        }
    }
};

// The file pointer belongs to the open cabinet's list and is valid until that cabinet is closed.
struct Entry {
    mscabd_file* file = nullptr;
    QString relativePath;
};

// QFile::rename refuses an existing target, whereas the POSIX rename replaces it in one step.
bool RenameReplacing(const QString& from, const QString& to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// A program is a file that carries the program information naming it: the
// build stamps each shipped program so (vrd_stamp_program_info), and only
// those need to be executable.
bool IsNamedProgram(const QString& stagedPath, const QString& relativePath)
{
    // The comparison uses the last part of the path and is case-sensitive: an entry "bin/tool" is
    // a program when its information names "tool". A file without readable information is not one.
    ProgramInfoSection::Values values;
    return ProgramInfoSection::ReadFile(stagedPath, values) && !values.originalFilename.isEmpty() &&
           values.originalFilename == QFileInfo(relativePath).fileName();
}

// The mode exactly, whatever the user's file creation mask made of it.
bool SetInstalledMode(const QString& path, mode_t mode)
{
    return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

// The old file stays reachable under `keptPath` while the new one replaces
// it: a second link costs nothing, a copy serves where links do not exist.
bool KeepCopy(const QString& path, const QString& keptPath)
{
    // The link keeps the old content reachable because the later rename replaces the directory
    // entry, not the file behind it. QFile::copy does not overwrite, so keptPath must still be
    // free.
    if (::link(QFile::encodeName(path).constData(), QFile::encodeName(keptPath).constData()) == 0) {
        return true;
    }
    return QFile::copy(path, keptPath);
}

}  // namespace

CabinetExtractor::Result CabinetExtractor::Extract(const QString& cabinetPath, const QString& targetFolder)
{
    Result result;
    int selfTest = MSPACK_ERR_OK;
    // Checks that the library and this program were built with the same file offset size; with a
    // mismatch the calls below could not be relied on.
    MSPACK_SYS_SELFTEST(selfTest);
    if (selfTest != MSPACK_ERR_OK) {
        result.errorText = MspackErrorText(selfTest);
        return result;
    }
    Decompressor decompressor;
    decompressor.cabd = mspack_create_cab_decompressor(nullptr);
    if (decompressor.cabd == nullptr) {
        result.errorText = MspackErrorText(MSPACK_ERR_NOMEMORY);
        return result;
    }
    mscab_decompressor* cabd = decompressor.cabd;
    const QByteArray cabinetName = QFile::encodeName(cabinetPath);
    decompressor.cabinet = cabd->open(cabd, cabinetName.constData());
    if (decompressor.cabinet == nullptr) {
        result.errorText = MspackErrorText(cabd->last_error(cabd));
        return result;
    }

    // Every name first: one name that would leave the folder refuses the cabinet.
    std::vector<Entry> entries;
    // Two entries with one path would overwrite each other in staging, and the second move into
    // place would find its source gone. A duplicate therefore refuses the cabinet like an unusable
    // name.
    QSet<QString> seen;
    for (mscabd_file* file = decompressor.cabinet->files; file != nullptr; file = file->next) {
        const QByteArray rawName(file->filename);
        const auto encoding = (file->attribs & MSCAB_ATTRIB_UTF_NAME) != 0 ? CabinetEntryNames::Encoding::utf8
                                                                           : CabinetEntryNames::Encoding::cp932;
        const QString path = CabinetEntryNames::ConfinedPath(rawName, encoding);
        if (path.isEmpty() || seen.contains(path)) {
            // Percent-encoding makes any raw bytes printable without choosing an encoding;
            // slashes, backslashes and spaces stay readable.
            result.errorText = QStringLiteral("キャビネットに使えないファイル名があります: %1")
                                   .arg(QString::fromLatin1(rawName.toPercentEncoding("/\\ ")));
            return result;
        }
        seen.insert(path);
        entries.push_back({file, path});
    }
    if (entries.empty()) {
        result.errorText = QStringLiteral("キャビネットにファイルがありません。");
        return result;
    }

    const QDir target(targetFolder);
    // Staging inside the target keeps both on one file system in the usual case, which rename and
    // hard links require.
    auto staging = std::make_unique<QTemporaryDir>(target.filePath(QStringLiteral(".fetchmere-staging-XXXXXX")));
    if (!staging->isValid()) {
        result.errorText = QStringLiteral("展開用のフォルダーを作成できません: %1").arg(staging->errorString());
        return result;
    }
    const QDir stagingDir(staging->path());
    for (const Entry& entry : entries) {
        // New and old files live under separate subfolders, because both use the same relative
        // path.
        const QString stagedPath = stagingDir.filePath(QStringLiteral("new/") + entry.relativePath);
        if (!QDir().mkpath(QFileInfo(stagedPath).absolutePath())) {
            result.errorText = MspackErrorText(MSPACK_ERR_WRITE);
            return result;
        }
        const int code = cabd->extract(cabd, entry.file, QFile::encodeName(stagedPath).constData());
        if (code != MSPACK_ERR_OK) {
            result.errorText = MspackErrorText(code);
            return result;
        }
    }

    // Into place, one rename per file: the path always holds a complete file,
    // old or new. A file replaced is first linked (or copied) into the
    // staging folder and kept there until the installation ends.
    std::vector<CabinetInstallation::Placed> placed;
    // The temporary installation gets no staging folder, since the local one still owns it and
    // must outlive the roll-back that reads the old files from it. The call empties the list, so
    // each use is followed by a return.
    const auto refuse = [&](const QString& finalPath) {
        CabinetInstallation(nullptr, std::move(placed)).RollBack();
        result.errorText = QStringLiteral("ファイルを置き換えられません: %1").arg(finalPath);
    };
    for (const Entry& entry : entries) {
        const QString stagedPath = stagingDir.filePath(QStringLiteral("new/") + entry.relativePath);
        const QString finalPath = target.filePath(entry.relativePath);
        const QString keptPath = stagingDir.filePath(QStringLiteral("old/") + entry.relativePath);
        // The mode is set before the rename, so a program is already executable when it appears
        // under its final name.
        if (!SetInstalledMode(stagedPath, IsNamedProgram(stagedPath, entry.relativePath) ? 0755 : 0644) ||
            !QDir().mkpath(QFileInfo(finalPath).absolutePath())) {
            refuse(finalPath);
            return result;
        }
        // An empty kept path tells RollBack to delete the new file instead of restoring an old
        // one.
        CabinetInstallation::Placed move{finalPath, {}};
        if (QFileInfo::exists(finalPath)) {
            if (!QDir().mkpath(QFileInfo(keptPath).absolutePath()) || !KeepCopy(finalPath, keptPath)) {
                refuse(finalPath);
                return result;
            }
            move.kept = keptPath;
        }
        if (!RenameReplacing(stagedPath, finalPath)) {
            refuse(finalPath);
            return result;
        }
        // Recorded after the rename succeeded: if the third of five files fails, two are rolled
        // back and the third still has its old content.
        placed.push_back(move);
    }
    // The paths are copied out first, because the next statement moves the list away.
    for (const CabinetInstallation::Placed& move : placed) {
        result.placedPaths.append(move.path);
    }
    result.installation = std::make_shared<CabinetInstallation>(std::move(staging), std::move(placed));
    result.extracted = true;
    return result;
}
