#pragma once
// Reads a PDF file line by line, forwards from the device's position or
// backwards from its end. The device is borrowed: it is opened, closed and
// deleted by its owner and must outlive the reader.
//
// Every operation behaves as if it read one byte per call on the device and
// leaves the device's position where such a reader would; bytes come from a
// block cache, since the device position may be moved by others between
// calls but the file's content never changes during an import. Line ends are
// CR and LF in any mix and number; returned lines carry neither line ends nor
// a terminating zero.

#include "platform/CObject.h"
#include "platform/WinTypes.h"

#include <QByteArray>

class QIODevice;

class CPdfioFile : public CObject {
    VRD_DECLARE_DYNCREATE(CPdfioFile)
public:
    CPdfioFile() = default;
    explicit CPdfioFile(QIODevice* file) : m_file(file) {}
    CPdfioFile(const CPdfioFile&) = delete;
    CPdfioFile& operator=(const CPdfioFile&) = delete;

    // Moves the position by offset bytes (negative moves back). A position
    // before the start or past the end of the file is refused with a message.
    BOOL SeekRelative(qint64 offset);
    // The next line, at most size-1 bytes; a byte that did not fit starts the
    // next call. A run of line ends is consumed whole. 0 at the end of the file.
    UINT ReadLine(char* buffer, UINT size);
    // Puts the position on the last byte of the file.
    BOOL SeekToLastByte();
    // The line that ends at the position, read walking backwards and stored in
    // file order. Right after SeekToLastByte on a file that ends with a line
    // end, the first call gives 0.
    UINT ReadLineBackward(char* buffer, UINT size);

    QIODevice* GetFile() const { return m_file; }

private:
    bool CheckFile() const;
    // The byte at a position through the cache; false past the end or when
    // the device cannot read.
    bool ByteAt(qint64 position, char& byte);
    // Checks a new position; shows the seek message when it lies outside the file.
    bool MoveTo(qint64 position, qint64& current);
    // Puts the device on the position where a byte-wise reader would be.
    bool SetDevicePosition(qint64 position);
    void ShowSeekError(const QString& detail) const;

    // 64 KiB: a trailer or cross-reference line costs one device read instead
    // of one per byte, and a whole classic trailer area fits one block.
    static constexpr qint64 kBlockSize = 64 * 1024;

    QIODevice* m_file = nullptr;
    QByteArray m_block;
    qint64 m_blockStart = -1;
};
