#include "core/document/CVrdDoc.h"

#include "platform/CArchive.h"

// The native file layout is read and written here; until it is, a native
// file can be neither read nor written and the framework reports it.
void CVrdDoc::Serialize(CArchive& ar)
{
    ar.ThrowArchive(CArchiveException::genericException, QStringLiteral("native drawing layout not available"));
}
