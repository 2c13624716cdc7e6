#pragma once
// Big-endian numbers of a font file image, read only where they lie wholly
// inside the image: every offset and length is checked in 64 bits first.

#include <QtGlobal>

#include <cstring>

namespace FontBytes {

// True when `length` bytes from `offset` lie inside an image of `size` bytes.
inline bool Fits(qint64 size, qint64 offset, qint64 length)
{
    return offset >= 0 && length >= 0 && offset <= size && length <= size - offset;
}

inline quint16 U16(const uchar* at)
{
    return static_cast<quint16>((at[0] << 8) | at[1]);
}

inline quint32 U32(const uchar* at)
{
    return (static_cast<quint32>(at[0]) << 24) | (static_cast<quint32>(at[1]) << 16) |
           (static_cast<quint32>(at[2]) << 8) | static_cast<quint32>(at[3]);
}

// A four-byte tag with a terminating zero.
inline void Tag(const uchar* at, char (&tag)[5])
{
    std::memcpy(tag, at, 4);
    tag[4] = '\0';
}

}  // namespace FontBytes

// A 16.16 fixed number: signed integer part plus fraction / 65536.
float FixedToFloat(const uchar* bytes);
