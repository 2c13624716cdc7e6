#pragma once
// Whole lines of a PDF file, however long, up to the object limit. The line
// reader hands out lines in pieces of a fixed buffer; a trailer, a stream
// dictionary or an object written on one long line must be read whole.

#include "pdf/reader/CPdfioFile.h"

#include <QByteArray>

class QIODevice;

namespace PdfLines {

enum class LineRead {
    Line,      // a line (possibly empty when the reader started on line ends)
    End,       // nothing left: the end of the file
    TooLong,   // the line passes PdfLimits::kMaxObjectText; nothing kept
};

// The next line from the device's position, without its line ends. The
// device is left at the start of the following line, as CPdfioFile leaves it.
LineRead ReadWholeLine(CPdfioFile& reader, QByteArray& line);

// Walks a file backwards line by line without moving the device, so that
// reaching the start of the file is the end of the walk rather than a seek
// failure. Lines are runs of bytes between runs of CR and LF.
class BackwardLines {
public:
    explicit BackwardLines(QIODevice* file);
    // The line that ends before the cursor and the offset where it starts;
    // false once the start of the file is reached or the line is too long.
    bool Previous(QByteArray& line, qint64& lineStart);

private:
    bool ByteAt(qint64 position, char& byte);

    static constexpr qint64 kBlockSize = 64 * 1024;
    QIODevice* m_file;
    qint64 m_cursor;
    QByteArray m_block;
    qint64 m_blockStart = -1;
};

}  // namespace PdfLines
