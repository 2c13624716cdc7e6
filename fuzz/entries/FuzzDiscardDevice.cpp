/*
 * Reports each write as complete while only adding its size to a total.
 */
#include "fuzz/entries/FuzzDiscardDevice.h"

FuzzDiscardDevice::FuzzDiscardDevice()
{
    open(QIODevice::WriteOnly);
}

qint64 FuzzDiscardDevice::readData(char*, qint64)
{
    return -1;
}

qint64 FuzzDiscardDevice::writeData(const char*, qint64 size)
{
    m_written += size;
    return size;
}
