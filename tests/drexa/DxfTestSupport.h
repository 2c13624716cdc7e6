#pragma once
// Helpers for the DXF tests: an in-memory stream with its CDxfFile, built
// from group lines or read back as group lines.

#include "dxf/CDxfFile.h"

#include <QBuffer>
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <utility>
#include <vector>

namespace DxfTest {

// Groups as (code, value) in UTF-8 source text, written as CP932 lines with CR LF.
using Groups = std::vector<std::pair<int, QString>>;

QByteArray MakeBytes(const Groups& groups);

// A reading stream positioned on the first group (already read).
struct Reader {
    explicit Reader(const QByteArray& bytes, bool readFirst = true);
    QByteArray data;
    QBuffer buffer;
    std::unique_ptr<CDxfFile> file;
};

// A writing stream; Written() returns the groups written so far.
struct Writer {
    Writer();
    QByteArray data;
    QBuffer buffer;
    std::unique_ptr<CDxfFile> file;
    Groups Written() const;
    std::vector<int> Codes() const;
};

}  // namespace DxfTest
