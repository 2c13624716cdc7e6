#pragma once
// Test helpers: archive a record to bytes, load one from bytes, and spell out
// the archive's primitives so expected records can be written inline.

#include "platform/CArchive.h"

#include <QBuffer>
#include <QByteArray>
#include <QString>

#include <cstring>

namespace archive_bytes {

template <class Record>
QByteArray Store(Record& record)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    CArchive ar(&buffer, CArchive::store);
    record.Serialize(ar);
    ar.Close();
    return bytes;
}

template <class Record>
void Load(const QByteArray& bytes, Record& record)
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    CArchive ar(&buffer, CArchive::load);
    record.Serialize(ar);
}

inline QByteArray U32(quint32 value)
{
    QByteArray bytes(4, '\0');
    for (int i = 0; i < 4; ++i) {
        bytes[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    }
    return bytes;
}

inline QByteArray F64(double value)
{
    quint64 bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    QByteArray bytes(8, '\0');
    for (int i = 0; i < 8; ++i) {
        bytes[i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
    }
    return bytes;
}

// 16-bit count of an array or map (below 0xFFFF).
inline QByteArray Count16(quint16 count)
{
    return U32(count).left(2);
}

// Tagged Unicode string of fewer than 255 characters.
inline QByteArray Str(const QString& text)
{
    QByteArray bytes("\xFF\xFE\xFF", 3);
    bytes.append(static_cast<char>(text.size()));
    for (QChar c : text) {
        bytes.append(static_cast<char>(c.unicode() & 0xFF));
        bytes.append(static_cast<char>(c.unicode() >> 8));
    }
    return bytes;
}

}  // namespace archive_bytes
