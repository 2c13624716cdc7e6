/*
 * Makes and alters the cabinets that the extraction and downloader tests feed in, and lists what
 * they leave on disk. MakeCabinet() writes the given files to a temporary folder, packs them with
 * the gcab program and returns the bytes. RenameEntry() can then patch those bytes to carry a name
 * that gcab was not given. FilesBelow() gives a sorted list that tests compare before and after a
 * run.
 */
#include "tests/fetchmere/CabinetTestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

QByteArray MakeCabinet(const QString& workFolder, const CabinetFiles& files)
{
    // The folder deletes itself on each return path, including out.cab, so the caller's work
    // folder gains nothing.
    QTemporaryDir sources(QDir(workFolder).filePath(QStringLiteral("cabsrc-XXXXXX")));
    QStringList arguments{QStringLiteral("-c"), QStringLiteral("-z"), QStringLiteral("out.cab")};
    for (const auto& [path, content] : files) {
        const QString full = QDir(sources.path()).filePath(path);
        QDir().mkpath(QFileInfo(full).absolutePath());
        QFile file(full);
        if (!file.open(QIODevice::WriteOnly)) {
            ADD_FAILURE() << "cannot write " << full.toStdString();
            return {};
        }
        file.write(content);
        arguments << path;
    }
    QProcess gcab;
    gcab.setWorkingDirectory(sources.path());
    gcab.start(QStringLiteral("gcab"), arguments);
    // waitForFinished() is also false when gcab could not be started, so a machine without it
    // fails here instead of yielding an empty cabinet unnoticed.
    if (!gcab.waitForFinished(120000) || gcab.exitCode() != 0) {
        ADD_FAILURE() << "gcab failed: " << gcab.readAllStandardError().toStdString();
        return {};
    }
    QFile cabinet(QDir(sources.path()).filePath(QStringLiteral("out.cab")));
    return cabinet.open(QIODevice::ReadOnly) ? cabinet.readAll() : QByteArray();
}

QByteArray RenameEntry(QByteArray cabinet, const QByteArray& from, const QByteArray& to)
{
    // A cabinet refers to its parts by offset, so a name of another length would shift everything
    // behind it.
    EXPECT_EQ(from.size(), to.size());
    QByteArray stored = from;
    // The zero byte ties the match to the end of a stored name. If the name is not found with
    // slashes, it is tried with backslashes.
    qsizetype at = cabinet.indexOf(stored + '\0');
    if (at < 0) {
        stored.replace('/', '\\');
        at = cabinet.indexOf(stored + '\0');
    }
    EXPECT_GE(at, 0) << from.toStdString();
    if (at >= 0) {
        cabinet.replace(at, to.size(), to);
    }
    return cabinet;
}

QStringList FilesBelow(const QString& folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        files << QDir(folder).relativeFilePath(it.next());
    }
    // The directory iterator promises no order, so sorting makes the lists comparable.
    files.sort();
    return files;
}
