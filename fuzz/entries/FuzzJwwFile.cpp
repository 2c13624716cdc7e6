#include "fuzz/entries/FuzzJwwFile.h"

#include "figures/codes/CodeTablesGuard.h"
#include "jww/CWallinert.h"
#include "platform/CArchive.h"
#include "platform/CException.h"

#include <QBuffer>
#include <QByteArray>

#include <algorithm>
#include <cstdint>
#include <new>

// A damaged file ends in the archive's error; anything else escaping, or a
// crash, is a fault the fuzzer should report. The conversion adds the faces
// of texts to its own font table only; the guard keeps the process-wide
// tables of one input from reaching the next all the same.
//
// Block inserts may rightly expand a small file into many elements, up to
// the limits an open allows (a million). Here the limits are scaled to the
// input, so that a read that passes them must stay within the memory the
// target allows for its size (a text element holds about 700 bytes); past
// them the file is refused by the same check an open makes.
void FuzzJwwFile(const uint8_t* data, size_t size)
{
    const CodeTablesGuard tables;
    QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::ReadOnly)) {
        return;
    }
    try {
        CArchive ar(&buffer, CArchive::load);
        CWallinert converter;
        CWallinert::BlockLimits limits;
        limits.elements = static_cast<UINT>(std::max<size_t>(size / 16, 64));
        limits.memberRecords = std::uint64_t{10} * limits.elements;
        converter.SetBlockLimits(limits);
        converter.ReadJwwFile(ar);
    } catch (const CException&) {
    } catch (const std::bad_alloc&) {
    }
}
