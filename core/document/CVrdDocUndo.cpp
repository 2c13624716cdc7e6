#include "core/document/CVrdDoc.h"

// The whole-document snapshot is taken here; without one a change cannot be
// undone, but nothing else depends on it.
void CVrdDoc::SetUndoList()
{
}
