#pragma once
// Files and folders: safe saving, path helpers that accept both '\' and '/',
// and the program's known folders (which tests can redirect).

#include <QByteArray>
#include <QString>

#include <functional>

class QIODevice;

namespace FileSystem {

// Writes through `writer` into a temporary file beside `path` and replaces
// `path` only after a complete, flushed write (QSaveFile). The writer throws
// to abandon the save; the previous file is then left byte-identical.
// Throws CFileException when the file cannot be created or committed.
void SaveAtomically(const QString& path, const std::function<void(QIODevice&)>& writer);
// Convenience for a complete byte block.
void SaveBytesAtomically(const QString& path, const QByteArray& bytes);

// Path helpers; both '\' and '/' separate folders.
QString FileName(const QString& path);        // "D:\a\b.c.kpx" -> "b.c.kpx"
QString FileTitle(const QString& path);       // "D:\a\b.c.kpx" -> "b.c" (last extension removed)
QString Extension(const QString& path);       // "b.c.kpx" -> "kpx" (no dot; "" when none)
QString Folder(const QString& path);          // "D:\a\b.kpx" -> "D:\a" (without trailing separator)
QString ReplaceExtension(const QString& path, const QString& newExtensionWithoutDot);

enum class KnownFolder { LocalAppData, Fonts, ProgramFolder };
QString KnownFolderPath(KnownFolder folder);
// Redirects a known folder (tests); an empty path restores the default.
void RedirectKnownFolder(KnownFolder folder, const QString& path);
// Creates the folder and its parents; true when it exists afterwards.
bool EnsureFolder(const QString& path);

}  // namespace FileSystem
