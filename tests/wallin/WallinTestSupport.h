#pragma once
// Helpers for the JWW tests: archives over memory, the sample files, and a
// little-endian byte builder for hand-made records and headers.

#include "jww/CWallinert.h"
#include "platform/CArchive.h"

#include <QBuffer>
#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

namespace WallinTest {

QByteArray Hex(const char* text);

// The bytes a store writes.
QByteArray Stored(const std::function<void(CArchive&)>& store);
// Runs a load over the bytes; returns the bytes left unread.
qint64 Loaded(const QByteArray& bytes, const std::function<void(CArchive&)>& load);

// A JWW sample of ../shared/samples/jww.
QString SamplePath(const QString& name);
QByteArray SampleBytes(const QString& name);
// Every sample file name.
QStringList SampleNames();

// Reads the bytes as a JWW file into the converter; returns the bytes left.
qint64 ReadJww(const QByteArray& bytes, CWallinert& converter);
// The cause of the archive error reading the bytes raises, or none.
CArchiveException::Cause ReadFailure(const QByteArray& bytes);

// The file a converter writes.
QByteArray WrittenJww(CWallinert& converter);

// Little-endian builder of hand-made bytes.
class Bytes {
public:
    Bytes& Word(std::int32_t v);
    Bytes& Short(std::uint16_t v);
    Bytes& Byte(std::uint8_t v);
    Bytes& Decimal(double v);
    // A string in the one-byte form (Latin-1 text).
    Bytes& Text(const char* latin1);
    Bytes& Raw(const QByteArray& raw);
    Bytes& Zeros(int count);
    const QByteArray& Data() const { return m_data; }

private:
    QByteArray m_data;
};

// Record base fields in the file's layout: curve attribute, pen style,
// colour, [width,] layer, group, flags.
Bytes& RecordBase(Bytes& b, std::uint8_t style, std::uint16_t color, std::uint16_t width, bool withWidth = true);

}  // namespace WallinTest
