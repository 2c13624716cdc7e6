#pragma once
// Small PDF files for the reader's tests, built with correct offsets.

#include <QByteArray>
#include <QList>

#include <utility>

namespace PdfFixture {

// A zlib stream of the bytes, as FlateDecode holds it.
inline QByteArray Deflate(const QByteArray& bytes)
{
    return qCompress(bytes).mid(4);   // qCompress puts the length in front
}

// Rows of `width` bytes, each given the PNG tag 2 (Up) and its differences.
inline QByteArray UpRows(const QByteArray& bytes, int width)
{
    QByteArray out;
    for (qsizetype row = 0; row * width < bytes.size(); ++row) {
        out.append('\2');
        for (int i = 0; i < width; ++i) {
            const qsizetype at = row * width + i;
            const auto current = static_cast<unsigned char>(at < bytes.size() ? bytes.at(at) : 0);
            const auto above = static_cast<unsigned char>(row > 0 ? bytes.at(at - width) : 0);
            out.append(static_cast<char>(static_cast<unsigned char>(current - above)));
        }
    }
    return out;
}

// A big-endian field of n bytes.
inline QByteArray Field(quint64 value, int n)
{
    QByteArray out;
    for (int i = n - 1; i >= 0; --i) {
        out.append(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
    return out;
}

// Objects numbered from 1 in the order added, each "N 0 obj\n<body>\nendobj\n".
class Builder {
public:
    explicit Builder(const QByteArray& header = "%PDF-1.7\n") : m_bytes(header) {}
    int Add(const QByteArray& body)
    {
        const int number = static_cast<int>(m_offsets.size()) + 1;
        m_offsets.append(m_bytes.size());
        m_bytes += QByteArray::number(number) + " 0 obj\n" + body + "\nendobj\n";
        return number;
    }
    qsizetype Offset(int number) const { return m_offsets.at(number - 1); }
    QByteArray& Bytes() { return m_bytes; }
    // A classic table of every object, its trailer, startxref and %%EOF.
    QByteArray WithTable(const QByteArray& trailerExtra = "")
    {
        QByteArray out = m_bytes;
        const qsizetype xref = out.size();
        out += "xref\n0 " + QByteArray::number(m_offsets.size() + 1) + "\n0000000000 65535 f \n";
        for (qsizetype offset : m_offsets) {
            out += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
        }
        out += "trailer\n<< /Size " + QByteArray::number(m_offsets.size() + 1) + " /Root 1 0 R " + trailerExtra +
               ">>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
        return out;
    }

private:
    QByteArray m_bytes;
    QList<qsizetype> m_offsets;
};

}  // namespace PdfFixture
