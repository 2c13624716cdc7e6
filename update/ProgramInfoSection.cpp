/*
 * Finds one named section in an ELF file and turns its text into version values. ReadFile opens
 * the path and hands the device to Read, which first has ReadLayout take the section table's
 * place, entry size and count from the ELF header. Read then loads the header of the section that
 * holds the names, walks the table through ReadSection until a name matches, and passes that
 * section's bytes to ParseLines. File bytes are fetched through ReadAt, which refuses ranges
 * outside the file. The caller's values change only when ParseLines succeeds.
 */
#include "update/ProgramInfoSection.h"

#include <QByteArray>
#include <QFile>
#include <QIODevice>
#include <QList>

#include <cstring>

namespace ProgramInfoSection {

namespace {

constexpr unsigned char kElfMagic[4] = {0x7F, 'E', 'L', 'F'};
constexpr int kClass32 = 1;
constexpr int kClass64 = 2;
constexpr int kLittleEndian = 1;
constexpr quint32 kSectionNoBits = 8;         // SHT_NOBITS: occupies no file bytes
constexpr quint32 kExtendedIndex = 0xFFFF;     // SHN_XINDEX: the real index is in section 0

// Reads little-endian fields out of a block of bytes already checked for size.
quint64 Field(const QByteArray& bytes, int offset, int width)
{
    // Starts at the highest byte and works down to the lowest: the bytes 34 12 give 0x12, then
    // 0x1234. The cast to unsigned char keeps bytes from 0x80 up from being sign-extended into the
    // value.
    quint64 value = 0;
    for (int i = width - 1; i >= 0; --i) {
        value = (value << 8) | static_cast<unsigned char>(bytes[offset + i]);
    }
    return value;
}

// Exactly `size` bytes at `offset`, or false when the file has fewer.
bool ReadAt(QIODevice& file, quint64 offset, quint64 size, QByteArray& out)
{
    const qint64 fileSize = file.size();
    // The size is compared with what is left after the offset, since offset + size could wrap
    // around: in a file of 100 bytes, offset 90 and size 20 fail because 20 > 10.
    if (fileSize < 0 || offset > static_cast<quint64>(fileSize) || size > static_cast<quint64>(fileSize) - offset) {
        return false;
    }
    if (!file.seek(static_cast<qint64>(offset))) {
        return false;
    }
    out = file.read(static_cast<qint64>(size));
    return static_cast<quint64>(out.size()) == size;
}

struct SectionHeader {
    quint32 name = 0;
    quint32 type = 0;
    quint64 offset = 0;
    quint64 size = 0;
    quint32 link = 0;
};

struct Layout {
    bool is64 = true;
    quint64 tableOffset = 0;
    quint64 entrySize = 0;
    quint64 count = 0;
    quint64 namesIndex = 0;
};

// Relies on ReadLayout having refused entries shorter than 40 bytes (32 bits) or 64 bytes (64
// bits), so that each Field call stays inside the bytes read.
bool ReadSection(QIODevice& file, const Layout& layout, quint64 index, SectionHeader& header)
{
    QByteArray bytes;
    // index < count <= kMaxSections and entrySize < 65536: no overflow.
    if (!ReadAt(file, layout.tableOffset + index * layout.entrySize, layout.entrySize, bytes)) {
        return false;
    }
    header.name = static_cast<quint32>(Field(bytes, 0, 4));
    header.type = static_cast<quint32>(Field(bytes, 4, 4));
    if (layout.is64) {
        header.offset = Field(bytes, 24, 8);
        header.size = Field(bytes, 32, 8);
        header.link = static_cast<quint32>(Field(bytes, 40, 4));
    } else {
        header.offset = Field(bytes, 16, 4);
        header.size = Field(bytes, 20, 4);
        header.link = static_cast<quint32>(Field(bytes, 24, 4));
    }
    return true;
}

bool ReadLayout(QIODevice& file, Layout& layout)
{
    QByteArray ident;
    if (!ReadAt(file, 0, 16, ident) || std::memcmp(ident.constData(), kElfMagic, 4) != 0 ||
        ident[5] != kLittleEndian) {
        return false;
    }
    QByteArray header;
    quint64 shnum = 0;
    if (ident[4] == kClass64) {
        if (!ReadAt(file, 0, 64, header)) {
            return false;
        }
        layout.is64 = true;
        layout.tableOffset = Field(header, 40, 8);
        layout.entrySize = Field(header, 58, 2);
        shnum = Field(header, 60, 2);
        layout.namesIndex = Field(header, 62, 2);
        if (layout.entrySize < 64) {
            return false;
        }
    } else if (ident[4] == kClass32) {
        if (!ReadAt(file, 0, 52, header)) {
            return false;
        }
        layout.is64 = false;
        layout.tableOffset = Field(header, 32, 4);
        layout.entrySize = Field(header, 46, 2);
        shnum = Field(header, 48, 2);
        layout.namesIndex = Field(header, 50, 2);
        if (layout.entrySize < 40) {
            return false;
        }
    } else {
        return false;
    }
    if (layout.tableOffset == 0) {
        return false;   // no section headers at all
    }
    layout.count = shnum;
    // Files with very many sections keep the count and the names' index in section 0.
    if (shnum == 0 || layout.namesIndex == kExtendedIndex) {
        layout.count = 1;
        SectionHeader first;
        if (!ReadSection(file, layout, 0, first)) {
            return false;
        }
        // A count of 0 takes the size field of section 0 and a names' index of 0xFFFF takes its
        // link field, each independently of the other. A size of 65300 passes the limit below,
        // 70000 exceeds kMaxSections.
        layout.count = shnum == 0 ? first.size : shnum;
        if (layout.namesIndex == kExtendedIndex) {
            layout.namesIndex = first.link;
        }
    }
    if (layout.count == 0 || layout.count > kMaxSections || layout.namesIndex >= layout.count) {
        return false;
    }
    // The whole table lies in the file (count <= 65535 and entrySize <= 65535: no overflow).
    const quint64 fileSize = static_cast<quint64>(qMax<qint64>(file.size(), 0));
    // For 30 entries of 64 bytes at offset 10000, the file must have at least 11920 bytes.
    return layout.tableOffset <= fileSize && layout.count * layout.entrySize <= fileSize - layout.tableOffset;
}

}  // namespace

bool ParseLines(const QByteArray& bytes, Values& values)
{
    // The stamp is a C string: everything from the first NUL on is padding.
    const qsizetype end = bytes.indexOf('\0');
    const QByteArray text = end < 0 ? bytes : bytes.left(end);
    const QList<QByteArray> lines = text.split('\n');
    if (lines.isEmpty() || lines.front().trimmed() != kBlockName) {
        return false;
    }
    // Collected apart so that values is replaced as a whole: keys missing here become empty, even
    // if values held text before.
    Values read;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].endsWith('\r') ? lines[i].chopped(1) : lines[i];
        const qsizetype equals = line.indexOf('=');
        // Skips lines without '=' (-1) or with an empty key (0). Only the first '=' splits, so
        // "ProductName=A=B" gives "A=B"; of a repeated key the last line wins.
        if (equals <= 0) {
            continue;
        }
        const QByteArray key = line.left(equals);
        const QString value = QString::fromUtf8(line.mid(equals + 1));
        if (key == "CompanyName") {
            read.companyName = value;
        } else if (key == "ProductName") {
            read.productName = value;
        } else if (key == "OriginalFilename") {
            read.originalFilename = value;
        } else if (key == "ProductVersion") {
            read.productVersion = value;
        } else if (key == "FileVersion") {
            read.fileVersion = value;
        }
    }
    values = read;
    return true;
}

bool Read(QIODevice& file, Values& values)
{
    Layout layout;
    if (!ReadLayout(file, layout)) {
        return false;
    }
    SectionHeader names;
    if (!ReadSection(file, layout, layout.namesIndex, names) || names.type == kSectionNoBits) {
        return false;
    }
    // The whole names' section lies in the file, so offsets inside it cannot wrap.
    const quint64 fileSize = static_cast<quint64>(qMax<qint64>(file.size(), 0));
    if (names.offset > fileSize || names.size > fileSize - names.offset) {
        return false;
    }
    const quint64 nameBytes = sizeof(kSectionName);   // with its NUL
    for (quint64 index = 0; index < layout.count; ++index) {
        SectionHeader section;
        if (!ReadSection(file, layout, index, section)) {
            return false;
        }
        // A name needs 9 bytes here, eight characters and the NUL. With 20 bytes of names, offset
        // 11 is the last that fits; the size test comes first because the subtraction would wrap
        // below 9.
        if (names.size < nameBytes || section.name > names.size - nameBytes) {
            continue;   // its name does not fit in the names' section
        }
        QByteArray name;
        // Comparing the NUL as well keeps a longer name that begins with ".vrdinfo" from matching.
        if (!ReadAt(file, names.offset + section.name, nameBytes, name) ||
            std::memcmp(name.constData(), kSectionName, nameBytes) != 0) {
            continue;
        }
        QByteArray content;
        // The first section with the name decides: if it cannot be used, the search ends instead
        // of going on to another of the same name.
        if (section.type == kSectionNoBits || section.size > kMaxSectionBytes ||
            !ReadAt(file, section.offset, section.size, content)) {
            return false;
        }
        return ParseLines(content, values);
    }
    return false;
}

bool ReadFile(const QString& path, Values& values)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    return Read(file, values);
}

}  // namespace ProgramInfoSection
