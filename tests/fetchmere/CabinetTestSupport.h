#pragma once
// Cabinets for the tests, made by gcab from files given by name and content.
// A hostile entry name is made by renaming an entry in place to a name of
// the same length, as a hand-edited cabinet would carry it.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

using CabinetFiles = QList<QPair<QString, QByteArray>>;   // relative path, content

// The cabinet's bytes, or empty (with a test failure) when gcab fails.
QByteArray MakeCabinet(const QString& workFolder, const CabinetFiles& files);
// Replaces the stored entry name `from` (with '/' or '\' separators) by `to`.
QByteArray RenameEntry(QByteArray cabinet, const QByteArray& from, const QByteArray& to);
// Every file below `folder`, relative, sorted.
QStringList FilesBelow(const QString& folder);
