/*
 * Reads a device line by line, forwards or backwards, through one cached block. The public methods
 * start at the device's own position, walk a local copy of it with ByteAt and finally set the
 * device through SetDevicePosition. The device position is therefore what links one call to the
 * next, while the block only saves reads. Lines are returned as a byte count without a closing
 * zero.
 */
#include "pdf/reader/CPdfioFile.h"

#include "platform/Messages.h"

#include <QIODevice>

#include <algorithm>
#include <cstdint>
#include <string>

VRD_IMPLEMENT_DYNCREATE(CPdfioFile, CObject)

namespace {

bool IsLineEnd(char byte)
{
    return byte == '\r' || byte == '\n';
}

// The framework's error text is cut to this many characters in the message.
constexpr qsizetype kMaxErrorText = 255;

}  // namespace

bool CPdfioFile::CheckFile() const
{
    if (m_file == nullptr) {
        Messages::ShowMessage(QStringLiteral("ファイルポインタが不正のため、処理を中止します。"));
        return false;
    }
    return true;
}

void CPdfioFile::ShowSeekError(const QString& detail) const
{
    Messages::ShowMessage(QStringLiteral("ファイルシーク中にエラーが発生したため、処理を中止します。: ") +
                          detail.left(kMaxErrorText));
}

bool CPdfioFile::ByteAt(qint64 position, char& byte)
{
    if (position < 0 || !m_file->isOpen() || !m_file->isReadable()) {
        return false;
    }
    // Blocks start at multiples of kBlockSize, so a backward walk finds its next bytes in the same
    // block as well.
    if (m_blockStart < 0 || position < m_blockStart || position - m_blockStart >= m_block.size()) {
        const qint64 start = position - position % kBlockSize;
        // Marked invalid before the seek, so a failure cannot leave an old block in use.
        m_blockStart = -1;
        m_block.clear();
        // Loading moves the device, which is why callers keep their own position and set it again
        // at the end.
        if (m_file->isSequential() || !m_file->seek(start)) {
            return false;
        }
        // No more than the file holds: a read of a whole block allocates
        // the block first, however little is left.
        m_block = m_file->read(std::clamp(m_file->size() - start, qint64{0}, kBlockSize));
        m_blockStart = start;
        if (position - start >= m_block.size()) {
            return false;
        }
    }
    byte = m_block.at(static_cast<qsizetype>(position - m_blockStart));
    return true;
}

bool CPdfioFile::SetDevicePosition(qint64 position)
{
    if (m_file->isOpen() && m_file->pos() == position) {
        return true;
    }
    if (!m_file->isOpen() || m_file->isSequential() || !m_file->seek(position)) {
        ShowSeekError(m_file->errorString());
        return false;
    }
    return true;
}

bool CPdfioFile::MoveTo(qint64 position, qint64& current)
{
    // The position just after the last byte is allowed; reading there simply finds no byte.
    if (position < 0 || (m_file->isOpen() && position > m_file->size())) {
        ShowSeekError(QStringLiteral("ファイルの範囲外の位置 %1 には移動できません").arg(position));
        return false;
    }
    current = position;
    return true;
}

BOOL CPdfioFile::SeekRelative(qint64 offset)
{
    if (!CheckFile()) {
        return FALSE;
    }
    const qint64 start = m_file->isOpen() ? m_file->pos() : 0;
    // Tested before the addition, which would overflow. A negative offset needs no test because
    // start is not negative.
    if ((offset > 0 && start > INT64_MAX - offset)) {
        ShowSeekError(QStringLiteral("ファイルの範囲外の位置には移動できません"));
        return FALSE;
    }
    qint64 position = start;
    if (!MoveTo(start + offset, position)) {
        return FALSE;
    }
    return SetDevicePosition(position) ? TRUE : FALSE;
}

UINT CPdfioFile::ReadLine(char* buffer, UINT size)
{
    if (!CheckFile() || buffer == nullptr || size == 0) {
        return 0;
    }
    qint64 position = m_file->isOpen() ? m_file->pos() : 0;
    UINT count = 0;
    bool lineEnd = false;
    char byte = 0;
    while (ByteAt(position, byte)) {
        ++position;
        // A whole run of CR and LF bytes ends one line, so blank lines between two texts vanish.
        if (IsLineEnd(byte)) {
            lineEnd = true;
            continue;
        }
        // A full buffer also ends the call; the rest of the line comes with the next one.
        if (lineEnd || count == size - 1) {
            // This byte starts the next call.
            return SetDevicePosition(position - 1) ? count : 0;
        }
        buffer[count++] = byte;
    }
    if (!m_file->isOpen()) {
        return count;
    }
    return SetDevicePosition(position) ? count : 0;
}

BOOL CPdfioFile::SeekToLastByte()
{
    if (!CheckFile()) {
        return FALSE;
    }
    const qint64 size = m_file->isOpen() ? m_file->size() : 0;
    qint64 position = 0;
    // An empty file gives -1, which MoveTo refuses with a message.
    if (!MoveTo(size - 1, position)) {
        return FALSE;
    }
    return SetDevicePosition(position) ? TRUE : FALSE;
}

UINT CPdfioFile::ReadLineBackward(char* buffer, UINT size)
{
    if (!CheckFile() || buffer == nullptr || size == 0) {
        return 0;
    }
    qint64 position = m_file->isOpen() ? m_file->pos() : 0;
    std::string collected;   // last byte first
    bool lineEnd = false;
    char byte = 0;
    while (true) {
        if (!ByteAt(position, byte)) {
            return 0;
        }
        if (!IsLineEnd(byte)) {
            // From the last byte of "ab\ncd" this collects d and c, crosses the line end and stops
            // on b, where the next call begins.
            if (lineEnd || collected.size() == size - 1) {
                break;   // the position stays on this byte
            }
            collected.push_back(byte);
        } else {
            lineEnd = true;
        }
        // Over the byte just read and onto the one before it.
        qint64 previous = position;
        if (!MoveTo(position - 1, previous)) {
            SetDevicePosition(position + 1);
            return 0;
        }
        position = previous;
    }
    if (!SetDevicePosition(position)) {
        return 0;
    }
    // The bytes were gathered from the end, so they are turned round for the caller.
    std::reverse_copy(collected.begin(), collected.end(), buffer);
    return static_cast<UINT>(collected.size());
}
