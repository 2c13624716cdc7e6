#pragma once
// The version information that the build stamps into each program it ships:
// an ELF section ".vrdinfo" of UTF-8 lines, the block name "041104b0", then
// "CompanyName=", "ProductName=", "OriginalFilename=", "ProductVersion=" and
// "FileVersion=" lines (cmake/VrdProgramInfo.cmake writes it).
//
// The file is read through its section headers; every offset, size and
// count is checked against the file's size and the limits below, so a
// damaged or foreign file reads as "no information", never a crash.

#include <QString>

class QIODevice;

namespace ProgramInfoSection {

// Name of the section and of the one string block read from it.
inline constexpr char kSectionName[] = ".vrdinfo";
inline constexpr char kBlockName[] = "041104b0";
// Largest section read, and most section headers looked at.
inline constexpr quint64 kMaxSectionBytes = 64 * 1024;
inline constexpr quint64 kMaxSections = 65535;

struct Values {
    QString companyName;
    QString productName;
    QString originalFilename;
    QString productVersion;   // empty when the line is missing
    QString fileVersion;
};

// True when the file is a little-endian ELF file (32 or 64 bits) with the
// section and its block; keys not present stay empty.
bool ReadFile(const QString& path, Values& values);
bool Read(QIODevice& file, Values& values);
// Parses the section's bytes; false without the block line.
bool ParseLines(const QByteArray& bytes, Values& values);

}  // namespace ProgramInfoSection
