/*
 * Gathers whole lines in both directions. Forwards, pieces from the shared line reader are joined
 * until one ends its line, and the device advances with them. Backwards, a private cursor moves
 * from the file's end to its start over cached blocks, and the device's position is put back after
 * each block read. Both directions give up on a line longer than the object text limit.
 */
#include "pdf/reader/PdfLines.h"

#include "pdf/reader/PdfLimits.h"

#include <QIODevice>

#include <algorithm>

namespace PdfLines {

namespace {

// The line reader's buffer: 5,119 bytes and a terminating zero.
constexpr UINT kPieceSize = 5120;

bool IsLineEnd(char byte)
{
    return byte == '\r' || byte == '\n';
}

// After a piece that filled the buffer: true when the reader cut the line,
// that is when the byte before the device's position is not a line end.
bool PieceWasCut(QIODevice* file)
{
    // The device's position is the next piece's start, so it is put back on every path that moved
    // it.
    const qint64 position = file->pos();
    if (position <= 0 || position > file->size()) {
        return false;
    }
    char before = 0;
    if (!file->seek(position - 1) || !file->getChar(&before)) {
        file->seek(position);
        return false;
    }
    file->seek(position);
    return !IsLineEnd(before);
}

}  // namespace

LineRead ReadWholeLine(CPdfioFile& reader, QByteArray& line)
{
    line.clear();
    QIODevice* file = reader.GetFile();
    if (file == nullptr || !file->isOpen()) {
        return LineRead::End;
    }
    // Tested first because a count of 0 from the reader can also mean an empty line.
    if (file->pos() >= file->size()) {
        return LineRead::End;
    }
    char piece[kPieceSize];
    while (true) {
        const UINT count = reader.ReadLine(piece, kPieceSize);
        line.append(piece, static_cast<qsizetype>(count));
        if (line.size() > PdfLimits::kMaxObjectText) {
            line.clear();
            return LineRead::TooLong;
        }
        // Only a full piece is ambiguous. A line of 12,000 bytes arrives as 5,119, 5,119 and
        // 1,762, and the short third piece ends it.
        if (count < kPieceSize - 1 || !PieceWasCut(file)) {
            return LineRead::Line;
        }
    }
}

BackwardLines::BackwardLines(QIODevice* file) : m_file(file), m_cursor(file != nullptr ? file->size() : 0)
{
}

bool BackwardLines::ByteAt(qint64 position, char& byte)
{
    if (position < 0) {
        return false;
    }
    if (m_blockStart < 0 || position < m_blockStart || position - m_blockStart >= m_block.size()) {
        // Blocks start at multiples of 65,536, so position 70,000 loads the block at 65,536 and is
        // byte 4,464 in it.
        const qint64 start = position - position % kBlockSize;
        m_blockStart = -1;
        m_block.clear();
        const qint64 saved = m_file->pos();
        if (m_file->isSequential() || !m_file->seek(start)) {
            return false;
        }
        // No more than the file holds: a read of a whole block allocates
        // the block first, however little is left.
        m_block = m_file->read(std::clamp(m_file->size() - start, qint64{0}, kBlockSize));
        m_file->seek(saved);
        m_blockStart = start;
        if (position - start >= m_block.size()) {
            return false;
        }
    }
    byte = m_block.at(static_cast<qsizetype>(position - m_blockStart));
    return true;
}

bool BackwardLines::Previous(QByteArray& line, qint64& lineStart)
{
    line.clear();
    if (m_file == nullptr || !m_file->isOpen()) {
        return false;
    }
    char byte = 0;
    qint64 end = m_cursor;
    // Skips the whole run of line ends, so blank lines are never returned. In a 7-byte file "ab",
    // CR, LF, "cd", LF, the first call returns "cd" with start 4, the second "ab" with start 0.
    while (end > 0 && ByteAt(end - 1, byte) && IsLineEnd(byte)) {
        --end;
    }
    if (end <= 0) {
        m_cursor = 0;
        return false;
    }
    qint64 start = end;
    while (start > 0 && ByteAt(start - 1, byte) && !IsLineEnd(byte)) {
        --start;
        if (end - start > PdfLimits::kMaxObjectText) {
            // With the cursor at 0, later calls return false too.
            m_cursor = 0;
            return false;
        }
    }
    line.reserve(static_cast<qsizetype>(end - start));
    for (qint64 position = start; position < end; ++position) {
        ByteAt(position, byte);
        line.append(byte);
    }
    lineStart = start;
    m_cursor = start;
    return true;
}

}  // namespace PdfLines
