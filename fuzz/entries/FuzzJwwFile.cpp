#include "fuzz/entries/FuzzJwwFile.h"

#include "figures/codes/CodeTablesGuard.h"
#include "jww/CWallinert.h"
#include "platform/CArchive.h"
#include "platform/CException.h"

#include <QBuffer>
#include <QByteArray>

#include <new>

// A damaged file ends in the archive's error; anything else escaping, or a
// crash, is a fault the fuzzer should report. The conversion adds the faces
// of texts to its own font table only; the guard keeps the process-wide
// tables of one input from reaching the next all the same.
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
        converter.ReadJwwFile(ar);
    } catch (const CException&) {
    } catch (const std::bad_alloc&) {
    }
}
