#pragma once
// Building native files by hand for the document's file tests: an archive
// on a byte block, and the records of the old layouts.

#include "core/document/CVrdDoc.h"
#include "platform/CArchive.h"

#include <QBuffer>
#include <QByteArray>
#include <QTemporaryDir>

#include <functional>

// Bytes written through an archive.
inline QByteArray ArchiveBytes(const std::function<void(CArchive&)>& write)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    CArchive ar(&buffer, CArchive::store);
    write(ar);
    ar.Close();
    return bytes;
}

// Reads bytes through an archive; the reader may throw.
inline void ReadArchive(const QByteArray& bytes, const std::function<void(CArchive&)>& read)
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    CArchive ar(&buffer, CArchive::load);
    read(ar);
}

inline QString WriteFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
}

inline QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}
