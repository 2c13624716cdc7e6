#pragma once
// A device for the fuzz entries that write back what they read: it takes
// every byte written and keeps none, only their count. The writer runs as
// into a file, but no input pays for a buffer of the whole file growing
// (under AddressSanitizer every block past 128 KiB is mapped and unmapped).

#include <QIODevice>

class FuzzDiscardDevice : public QIODevice {
public:
    FuzzDiscardDevice();

    // The bytes written since the device was made.
    qint64 Written() const { return m_written; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    qint64 m_written = 0;
};
