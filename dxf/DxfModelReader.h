#pragma once
// Reads a whole DXF file into a DxfModel: the sections HEADER, CLASSES
// (passed over), TABLES, BLOCKS (records, the entities of each block and the
// position of its first entity), ENTITIES and OBJECTS (passed over), up to
// 0/"EOF".
// Sections, table records and entities of kinds it does not know are passed
// over and listed in the model, never a reason to fail. A binary DXF file is
// refused with the read error message.
// Given a stream (DxfEntityStream), the reader reads the first ENTITIES
// section on a thread of its own while the stream converts the records on
// the caller's thread; the records it did not convert end in the model.

#include "platform/ReadOutcome.h"
#include "platform/WinTypes.h"

#include <memory>
#include <vector>

class CDxfEntities;
class CDxfFile;
class DxfEntityFeed;
class DxfEntityStream;
struct DxfModel;

class DxfModelReader {
public:
    DxfModelReader(CDxfFile& file, DxfModel& model, DxfEntityStream* stream = nullptr)
        : m_file(file), m_model(model), m_stream(stream)
    {
    }

    // `read` when the file was read up to 0/"EOF", and for a file without a
    // whole group (an empty model). `failedShown` when a record reader met the
    // end of the file or damage and showed the read error (a binary file
    // too); `failedSilently` when the file ends between records without
    // 0/"EOF", where nothing was shown and the caller tells the user. After
    // a failure the model holds what was read so far.
    ReadOutcome Read();

private:
    // TRUE when the file was read up to 0/"EOF".
    BOOL ReadAll();
    enum class Section { None, Header, Classes, Tables, Blocks, Entities, Objects, Unknown };

    BOOL SelectSection(Section& section);
    BOOL ReadSectionTables();
    BOOL ReadSectionBlocks();
    BOOL ReadSectionEntities();
    // The rest of the section into the model's list, on this thread.
    BOOL ReadEntitiesHere();
    // The section read on a thread of its own into a feed, while this
    // thread converts the records through the stream; when the conversion
    // stops early, the thread stops after its record and this thread reads
    // the rest of the section into the model (all of it when no thread can
    // be started: the records are then converted after the read).
    BOOL ReadEntitiesBeside();
    // The reading thread's part: records into the feed, a chunk at a time,
    // until the section ends, the read fails or the converter asks it to
    // stop (`stopped` then tells so).
    BOOL FeedSectionEntities(DxfEntityFeed& feed, bool& stopped);
    // Reads the entity whose 0 group is current into the list, or passes an
    // entity of an unknown kind over and counts it; FALSE at the end of the file.
    BOOL ReadEntity(std::vector<std::unique_ptr<CDxfEntities>>& list);
    // Reads groups until the next code-0 group; FALSE at the end of the file.
    BOOL SkipToNextCodeZero();
    bool IsEndSection() const;

    CDxfFile& m_file;
    DxfModel& m_model;
    DxfEntityStream* m_stream = nullptr;
    // Whether an ENTITIES section was met.
    bool m_entitiesMet = false;
};
