#pragma once
// Reads the ENTITIES section of a DXF file on the worker pool: the rest of
// the file is read into memory, one pass over its lines finds where each
// entity's 0 group starts and where the section's ENDSEC is, and runs of
// consecutive entities are read by readers of their own into lists of their
// own, joined in file order. Each run must end exactly where the next
// begins; otherwise (an entity read past a 0 group, damage, a read error)
// nothing is kept and the caller reads the section one entity at a time,
// which also shows any error as it always did. The entities, their order
// and every value are those of that one-by-one read.

#include "platform/WinTypes.h"

#include <QtGlobal>

#include <cstddef>

class CDxfFile;
struct DxfModel;

class DxfEntityRuns {
public:
    // A section of fewer entities is best read one by one.
    static constexpr size_t kMinimumEntities = 16384;
    // A rest of the file larger than this is read one by one, in pieces.
    static constexpr qint64 kMaximumBytes = qint64{1} << 30;

    enum class Result {
        // The entities are in the model's list and the file's current group
        // is the section's 0/ENDSEC, counted in lines as if read one by one.
        read,
        // Nothing changed: the file's current group is still the section's
        // first, and the caller reads the section itself.
        notRead,
        // The file changed while it was read; the read error is shown.
        failedShown,
    };

    // Reads from the file's current group, the first group of the section
    // (a 0 group). `minimumEntities` lets tests take this way for a small file.
    static Result Read(CDxfFile& file, DxfModel& model, size_t minimumEntities = kMinimumEntities);
};
