/*
 * Runs archive code against memory buffers and assembles little-endian bytes to feed it. ReadJww
 * goes through Loaded and WrittenJww through Stored, so each direction keeps one fixed sequence of
 * open, run and close. The Bytes methods append to one buffer and return the builder, so a record
 * is spelled as a chain in file order.
 */
#include "WallinTestSupport.h"

#include <QDir>
#include <QFile>
#include <QtEndian>

#include <cstring>

namespace WallinTest {

QByteArray Hex(const char* text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

QByteArray Stored(const std::function<void(CArchive&)>& store)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    CArchive ar(&buffer, CArchive::store);
    store(ar);
    // Closed before the bytes are returned, so whatever the archive writes on closing is included.
    ar.Close();
    return bytes;
}

qint64 Loaded(const QByteArray& bytes, const std::function<void(CArchive&)>& load)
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

QString SamplePath(const QString& name)
{
    return QStringLiteral(VRD_SAMPLES_DIR "/jww/") + name;
}

QByteArray SampleBytes(const QString& name)
{
    QFile file(SamplePath(name));
    if (!file.open(QIODevice::ReadOnly)) {
        // A file that can't be opened looks the same to the caller as an empty one.
        return {};
    }
    return file.readAll();
}

QStringList SampleNames()
{
    return QDir(QStringLiteral(VRD_SAMPLES_DIR "/jww")).entryList({QStringLiteral("*.jww")}, QDir::Files, QDir::Name);
}

qint64 ReadJww(const QByteArray& bytes, CWallinert& converter)
{
    return Loaded(bytes, [&converter](CArchive& ar) { converter.ReadJwwFile(ar); });
}

CArchiveException::Cause ReadFailure(const QByteArray& bytes)
{
    // Bytes left unread don't count as a failure, and exceptions of other types pass through to
    // the test.
    try {
        CWallinert converter;
        ReadJww(bytes, converter);
    } catch (const CArchiveException& e) {
        return e.m_cause;
    }
    return CArchiveException::none;
}

QByteArray WrittenJww(CWallinert& converter)
{
    return Stored([&converter](CArchive& ar) { converter.WriteJwwFile(ar); });
}

Bytes& Bytes::Word(std::int32_t v)
{
    const auto le = qToLittleEndian(static_cast<std::uint32_t>(v));
    m_data.append(reinterpret_cast<const char*>(&le), 4);
    return *this;
}

Bytes& Bytes::Short(std::uint16_t v)
{
    const auto le = qToLittleEndian(v);
    m_data.append(reinterpret_cast<const char*>(&le), 2);
    return *this;
}

Bytes& Bytes::Byte(std::uint8_t v)
{
    m_data.append(static_cast<char>(v));
    return *this;
}

Bytes& Bytes::Decimal(double v)
{
    std::uint64_t bits = 0;
    // Copies the bit pattern, not the value: 1.0 is appended as 00 00 00 00 00 00 F0 3F.
    std::memcpy(&bits, &v, sizeof bits);
    const auto le = qToLittleEndian(bits);
    m_data.append(reinterpret_cast<const char*>(&le), 8);
    return *this;
}

Bytes& Bytes::Text(const char* latin1)
{
    // The length byte comes first and no terminator follows: "AB" becomes 02 41 42.
    const auto length = static_cast<std::uint8_t>(std::strlen(latin1));
    Byte(length);
    m_data.append(latin1, length);
    return *this;
}

Bytes& Bytes::Raw(const QByteArray& raw)
{
    m_data.append(raw);
    return *this;
}

Bytes& Bytes::Zeros(int count)
{
    m_data.append(QByteArray(count, '\0'));
    return *this;
}

Bytes& RecordBase(Bytes& b, std::uint8_t style, std::uint16_t color, std::uint16_t width, bool withWidth)
{
    // Comes to 15 bytes with the width and 13 without.
    b.Word(7).Byte(style).Short(color);
    if (withWidth) {
        b.Short(width);
    }
    return b.Short(4).Short(2).Short(0x20);
}

}  // namespace WallinTest
