#include "platform/FileSystem.h"

#include "platform/CException.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <array>

namespace FileSystem {

namespace {

constexpr int kKnownFolderCount = 3;
std::array<QString, kKnownFolderCount> g_redirected;

bool IsSeparator(QChar c)
{
    return c == QLatin1Char('/') || c == QLatin1Char('\\');
}

qsizetype LastSeparator(const QString& path)
{
    for (qsizetype i = path.size() - 1; i >= 0; --i) {
        if (IsSeparator(path[i])) {
            return i;
        }
    }
    return -1;
}

// Index of the dot that starts the extension of the file name, or -1.
qsizetype ExtensionDot(const QString& path)
{
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    return dot > LastSeparator(path) ? dot : -1;
}

// The cause of a failed open or commit; QFileDevice only tells the kind of
// operation, so the folder is looked at to tell a bad path from a refusal.
CFileException::Cause CauseOf(const QSaveFile& file, const QString& path)
{
    if (file.error() == QFileDevice::PermissionsError) {
        return CFileException::accessDenied;
    }
    const QFileInfo folder(QFileInfo(path).absolutePath());
    if (!folder.isDir()) {
        return CFileException::badPath;
    }
    if (!folder.isWritable() || QFileInfo(path).isDir()) {
        return CFileException::accessDenied;
    }
    return CFileException::genericException;
}

[[noreturn]] void ThrowFor(const QSaveFile& file, const QString& path)
{
    throw CFileException(CauseOf(file, path), path, file.errorString());
}

QString DefaultKnownFolder(KnownFolder folder)
{
    switch (folder) {
    case KnownFolder::LocalAppData:
        // The per-user data folder (~/.local/share), under which the program
        // keeps "Tavrel/Pondera" for backups and downloads.
        return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    case KnownFolder::Fonts: {
        // The system's fonts folder: the last existing entry of the font
        // locations, which lists the user's folders first.
        const QStringList locations = QStandardPaths::standardLocations(QStandardPaths::FontsLocation);
        for (auto it = locations.crbegin(); it != locations.crend(); ++it) {
            if (QFileInfo(*it).isDir()) {
                return QDir::cleanPath(*it);
            }
        }
        return {};
    }
    case KnownFolder::ProgramFolder:
        if (QCoreApplication::instance() != nullptr) {
            return QCoreApplication::applicationDirPath();
        }
        return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()).absolutePath();
    }
    return {};
}

}  // namespace

void SaveAtomically(const QString& path, const std::function<void(QIODevice&)>& writer)
{
    QSaveFile file(path);
    // Never fall back to writing the target in place: that is what loses the
    // previous file when the write breaks off.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly)) {
        ThrowFor(file, path);
    }
    try {
        writer(file);
    } catch (...) {
        file.cancelWriting();   // the destructor then removes the temporary file
        throw;
    }
    if (!file.commit()) {
        ThrowFor(file, path);
    }
}

void SaveBytesAtomically(const QString& path, const QByteArray& bytes)
{
    SaveAtomically(path, [&bytes](QIODevice& device) { device.write(bytes); });
}

QString FileName(const QString& path)
{
    return path.mid(LastSeparator(path) + 1);
}

QString FileTitle(const QString& path)
{
    const QString name = FileName(path);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.left(dot);
}

QString Extension(const QString& path)
{
    const qsizetype dot = ExtensionDot(path);
    return dot < 0 ? QString() : path.mid(dot + 1);
}

QString Folder(const QString& path)
{
    const qsizetype separator = LastSeparator(path);
    if (separator < 0) {
        return {};
    }
    // Keep the separator of a root ("/", "D:\"), which alone names the root.
    const bool isRoot = separator == 0 || (separator == 2 && path[1] == QLatin1Char(':'));
    return path.left(isRoot ? separator + 1 : separator);
}

QString ReplaceExtension(const QString& path, const QString& newExtensionWithoutDot)
{
    const qsizetype dot = ExtensionDot(path);
    const QString stem = dot < 0 ? path : path.left(dot);
    return newExtensionWithoutDot.isEmpty() ? stem : stem + QLatin1Char('.') + newExtensionWithoutDot;
}

QString KnownFolderPath(KnownFolder folder)
{
    const QString& redirected = g_redirected[static_cast<std::size_t>(folder)];
    return redirected.isEmpty() ? DefaultKnownFolder(folder) : redirected;
}

void RedirectKnownFolder(KnownFolder folder, const QString& path)
{
    g_redirected[static_cast<std::size_t>(folder)] = path;
}

bool EnsureFolder(const QString& path)
{
    if (path.isEmpty()) {
        return false;
    }
    QDir().mkpath(path);
    return QFileInfo(path).isDir();
}

}  // namespace FileSystem
