/*
 * Turns group lists into CP932 DXF lines and back. MakeBytes emits a code line and a value line
 * per group, Reader opens a CDxfFile over such bytes, and Writer offers one over an empty buffer,
 * whose content Written splits into pairs again.
 */
#include "DxfTestSupport.h"

#include "platform/Codepage.h"

namespace DxfTest {

QByteArray MakeBytes(const Groups& groups)
{
    QByteArray bytes;
    for (const auto& [code, value] : groups) {
        bytes += QByteArray::number(code).rightJustified(3, ' ') + "\r\n";
        bytes += Codepage::ToCp932(value) + "\r\n";
    }
    return bytes;
}

Reader::Reader(const QByteArray& bytes, bool readFirst) : data(bytes), buffer(&data)
{
    buffer.open(QIODevice::ReadOnly);
    file = std::make_unique<CDxfFile>(&buffer);
    if (readFirst) {
        file->ReadGroup();
    }
}

Writer::Writer() : buffer(&data)
{
    buffer.open(QIODevice::WriteOnly);
    file = std::make_unique<CDxfFile>(&buffer);
}

Groups Writer::Written() const
{
    Groups groups;
    const QList<QByteArray> lines = data.split('\n');
    // The last line break leaves an empty final piece: two groups give five pieces, and the bound
    // stops before the fifth.
    for (qsizetype i = 0; i + 1 < lines.size(); i += 2) {
        QByteArray code = lines[i];
        QByteArray value = lines[i + 1];
        code.chop(code.endsWith('\r') ? 1 : 0);
        value.chop(value.endsWith('\r') ? 1 : 0);
        groups.emplace_back(code.trimmed().toInt(), Codepage::FromCp932(value));
    }
    return groups;
}

std::vector<int> Writer::Codes() const
{
    std::vector<int> codes;
    for (const auto& group : Written()) {
        codes.push_back(group.first);
    }
    return codes;
}

}  // namespace DxfTest
