#include "fetchmere/CabinetExtractor.h"

#include "update/CabinetEntryNames.h"

#include <mspack.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>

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

struct Entry {
    mscabd_file* file = nullptr;
    QString relativePath;
};

bool RenameReplacing(const QString& from, const QString& to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

}  // namespace

CabinetExtractor::Result CabinetExtractor::Extract(const QString& cabinetPath, const QString& targetFolder)
{
    Result result;
    int selfTest = MSPACK_ERR_OK;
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
    QSet<QString> seen;
    for (mscabd_file* file = decompressor.cabinet->files; file != nullptr; file = file->next) {
        const QByteArray rawName(file->filename);
        const auto encoding = (file->attribs & MSCAB_ATTRIB_UTF_NAME) != 0 ? CabinetEntryNames::Encoding::utf8
                                                                           : CabinetEntryNames::Encoding::cp932;
        const QString path = CabinetEntryNames::ConfinedPath(rawName, encoding);
        if (path.isEmpty() || seen.contains(path)) {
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
    QTemporaryDir staging(target.filePath(QStringLiteral(".fetchmere-staging-XXXXXX")));
    if (!staging.isValid()) {
        result.errorText = QStringLiteral("展開用のフォルダーを作成できません: %1").arg(staging.errorString());
        return result;
    }
    const QDir stagingDir(staging.path());
    for (const Entry& entry : entries) {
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

    // Move into place; a file replaced is kept in the staging folder until all moved.
    struct Move {
        QString placed;
        QString previous;   // empty when nothing was replaced
    };
    std::vector<Move> done;
    const auto rollBack = [&] {
        for (auto it = done.rbegin(); it != done.rend(); ++it) {
            if (it->previous.isEmpty()) {
                QFile::remove(it->placed);
            } else {
                RenameReplacing(it->previous, it->placed);
            }
        }
    };
    for (const Entry& entry : entries) {
        const QString stagedPath = stagingDir.filePath(QStringLiteral("new/") + entry.relativePath);
        const QString finalPath = target.filePath(entry.relativePath);
        const QString keptPath = stagingDir.filePath(QStringLiteral("old/") + entry.relativePath);
        Move move{finalPath, {}};
        bool ok = QDir().mkpath(QFileInfo(finalPath).absolutePath());
        if (ok && QFileInfo::exists(finalPath)) {
            ok = QDir().mkpath(QFileInfo(keptPath).absolutePath()) && RenameReplacing(finalPath, keptPath);
            if (ok) {
                move.previous = keptPath;
            }
        }
        if (ok && !RenameReplacing(stagedPath, finalPath)) {
            if (!move.previous.isEmpty()) {
                RenameReplacing(move.previous, finalPath);
            }
            ok = false;
        }
        if (!ok) {
            rollBack();
            result.errorText = QStringLiteral("ファイルを置き換えられません: %1").arg(finalPath);
            return result;
        }
        done.push_back(move);
    }
    for (const Move& move : done) {
        result.placedPaths.append(move.placed);
    }
    result.extracted = true;
    return result;
}
