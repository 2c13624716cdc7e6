#pragma once
// Helpers for archive tests: run a store or load over a memory block, and
// write expected bytes as hex text ("FF FE FF 16").

#include "platform/CArchive.h"

#include <QBuffer>
#include <QByteArray>

#include <functional>

namespace ArchiveBytes {

inline QByteArray Hex(const char* text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

inline QByteArray Stored(const std::function<void(CArchive&)>& store)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    CArchive ar(&buffer, CArchive::store);
    store(ar);
    ar.Close();
    return bytes;
}

// Runs `load` over the bytes and returns how many were left unread.
inline qint64 Loaded(const QByteArray& bytes, const std::function<void(CArchive&)>& load)
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    CArchive ar(&buffer, CArchive::load);
    load(ar);
    const qint64 left = ar.BytesLeft();
    ar.Close();
    return left;
}

// The cause of the archive exception that `load` raises over the bytes, or
// CArchiveException::none when it raises none.
inline CArchiveException::Cause LoadFailure(const QByteArray& bytes, const std::function<void(CArchive&)>& load)
{
    try {
        Loaded(bytes, load);
    } catch (const CArchiveException& e) {
        return e.m_cause;
    }
    return CArchiveException::none;
}

}  // namespace ArchiveBytes
