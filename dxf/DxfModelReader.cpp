#include "dxf/DxfModelReader.h"

#include "dxf/CDxfBgnBlk.h"
#include "dxf/CDxfFile.h"
#include "dxf/DxfEntityFeed.h"
#include "dxf/DxfModel.h"
#include "dxf/DxfRecordFactory.h"
#include "dxf/DxfTextEncoding.h"

#include <exception>
#include <iterator>
#include <system_error>
#include <thread>
#include <utility>

namespace {

// Records handed to a feed at a time: a few hundred kilobytes of records,
// few enough handings that their locking costs nothing.
constexpr size_t kFeedChunk = 1024;

}  // namespace

bool DxfModelReader::IsEndSection() const
{
    return m_file.GetGroupCode() == 0 && m_file.IsStringValue("ENDSEC");
}

BOOL DxfModelReader::SkipToNextCodeZero()
{
    while (m_file.ReadGroup()) {
        if (m_file.GetGroupCode() == 0) {
            return 1;
        }
    }
    return 0;
}

ReadOutcome DxfModelReader::Read()
{
    if (ReadAll()) {
        return ReadOutcome::read;
    }
    if (m_file.HasShownReadError()) {
        return ReadOutcome::failedShown;
    }
    // A file without a single group holds no drawing to refuse: it reads as
    // an empty model, as an empty file opens as an empty drawing.
    if (m_file.GetLineCount() == 0 && !m_file.IsBinaryDxf()) {
        return ReadOutcome::read;
    }
    return ReadOutcome::failedSilently;
}

BOOL DxfModelReader::ReadAll()
{
    if (!m_file.ReadGroup()) {
        if (m_file.IsBinaryDxf()) {
            m_file.ReportReadError(CDxfFile::kAbortText);
        }
        return 0;
    }
    Section section = Section::None;
    for (;;) {
        switch (section) {
        case Section::None:
            if (!SelectSection(section)) {
                m_file.ReportReadError(CDxfFile::kAbortText);
                return 0;
            }
            if (m_stream != nullptr && m_entitiesMet
                && (section == Section::Tables || section == Section::Blocks || section == Section::Entities)) {
                m_stream->SectionAfterEntities();
            }
            break;
        case Section::Header:
            if (!m_model.header.ReadDxfData(&m_file)) {
                return 0;
            }
            // The header names the encoding of the text that follows it.
            m_file.SetTextEncoding(DxfTextEncoding::ForDrawing(m_model.header.GetAcadVersion(),
                                                               m_model.header.GetDwgCodePage()));
            section = Section::None;
            break;
        case Section::Classes:
        case Section::Objects:
        case Section::Unknown:
            if (IsEndSection()) {
                section = Section::None;
            }
            break;
        case Section::Tables:
            while (!IsEndSection()) {
                if (!ReadSectionTables()) {
                    return 0;
                }
            }
            section = Section::None;
            break;
        case Section::Blocks:
            while (!IsEndSection()) {
                if (!ReadSectionBlocks()) {
                    return 0;
                }
            }
            section = Section::None;
            break;
        case Section::Entities:
            if (!ReadSectionEntities()) {
                return 0;
            }
            section = Section::None;
            break;
        }
        if (!m_file.ReadGroup()) {
            return 0;
        }
        if (m_file.GetGroupCode() == 0 && m_file.IsStringValue("EOF")) {
            return 1;
        }
    }
}

BOOL DxfModelReader::SelectSection(Section& section)
{
    if (m_file.GetGroupCode() == 999) {
        return 1;   // a comment between sections
    }
    if (!m_file.ReadGroup()) {
        return 0;
    }
    struct Name {
        const char* name;
        Section section;
    };
    static const Name kNames[] = {
        {"HEADER", Section::Header}, {"CLASSES", Section::Classes},   {"TABLES", Section::Tables},
        {"BLOCKS", Section::Blocks}, {"ENTITIES", Section::Entities}, {"OBJECTS", Section::Objects},
    };
    for (const Name& name : kNames) {
        if (m_file.IsStringValue(name.name)) {
            section = name.section;
            return 1;
        }
    }
    // THUMBNAILIMAGE, ACDSDATA and the like: passed over up to their ENDSEC.
    ++m_model.skipped[m_file.GetValueText()];
    section = Section::Unknown;
    return 1;
}

BOOL DxfModelReader::ReadSectionTables()
{
    auto table = std::make_unique<CDxfTables>();
    CDxfTables* header = table.get();
    m_model.tables.push_back(std::move(table));
    if (!header->ReadDxfData(&m_file)) {
        return 0;
    }
    for (;;) {
        if (header->IsDxfTablesEnd(&m_file)) {
            return m_file.ReadGroup();
        }
        if (m_file.GetGroupCode() == 0 && (m_file.IsStringValue("ENDSEC") || m_file.IsStringValue("TABLE"))) {
            return 1;   // a table without its ENDTAB
        }
        if (auto record = DxfRecordFactory::CreateTablesItemInstance(m_file.GetStringBytes())) {
            CDxfTabItem* item = record.get();
            m_model.tableItems.push_back(std::move(record));
            if (!item->ReadDxfData(&m_file)) {
                return 0;
            }
        } else {
            ++m_model.skipped[m_file.GetStringValue()];
            if (!SkipToNextCodeZero()) {
                return 0;
            }
        }
    }
}

BOOL DxfModelReader::ReadSectionBlocks()
{
    // The entity list of the BLOCK record read last, while no ENDBLK closed it.
    std::vector<std::unique_ptr<CDxfEntities>>* openList = nullptr;
    QString openName;
    bool awaitingFirstEntity = false;
    for (;;) {
        if (auto record = DxfRecordFactory::CreateBlocksInstance(m_file.GetStringBytes())) {
            CDxfBlocks* block = record.get();
            m_model.blocks.push_back(std::move(record));
            if (!block->ReadDxfData(&m_file)) {
                return 0;
            }
            openList = nullptr;
            if (const auto* begin = dynamic_cast<const CDxfBgnBlk*>(block)) {
                openName = begin->GetBlockName();
                openList = &m_model.blockEntities[openName];
                openList->clear();
                awaitingFirstEntity = true;
            }
            continue;
        }
        if (IsEndSection()) {
            return 1;
        }
        if (openList == nullptr) {
            // Entities after an ENDBLK belong to no block.
            ++m_model.skipped[m_file.GetStringValue()];
            if (!SkipToNextCodeZero()) {
                return 0;
            }
            continue;
        }
        if (awaitingFirstEntity) {
            // The import re-reads a block from its first entity on, of any kind.
            m_model.blockEntityPositions.insert(openName, m_file.GetGroupPosition());
            awaitingFirstEntity = false;
        }
        if (!ReadEntity(*openList)) {
            return 0;
        }
    }
}

BOOL DxfModelReader::ReadSectionEntities()
{
    const bool first = !m_entitiesMet;
    m_entitiesMet = true;
    if (first && m_stream != nullptr && m_stream->BeginEntities()) {
        return ReadEntitiesBeside();
    }
    return ReadEntitiesHere();
}

BOOL DxfModelReader::ReadEntitiesHere()
{
    while (!IsEndSection()) {
        if (!ReadEntity(m_model.entities)) {
            return 0;
        }
    }
    return 1;
}

BOOL DxfModelReader::ReadEntitiesBeside()
{
    DxfEntityFeed feed;
    BOOL fed = 0;
    bool stopped = false;
    std::exception_ptr readFailure;
    // The reading thread shows nothing: a read error waits for this thread.
    m_file.HoldMessages();
    std::thread reader;
    try {
        reader = std::thread([&] {
            try {
                fed = FeedSectionEntities(feed, stopped);
            } catch (...) {
                readFailure = std::current_exception();
            }
            feed.Close();
        });
    } catch (const std::system_error&) {
        // No thread to be had: the section is read here, and the records
        // are converted after the read.
        m_file.ShowHeldMessage();
        return ReadEntitiesHere();
    }
    DxfEntityFeed::Records left;
    std::exception_ptr convertFailure;
    try {
        left = m_stream->ConvertFed(feed);
    } catch (...) {
        convertFailure = std::current_exception();
        feed.AskStop();
    }
    reader.join();
    m_file.ShowHeldMessage();
    if (readFailure) {
        std::rethrow_exception(readFailure);
    }
    if (convertFailure) {
        std::rethrow_exception(convertFailure);
    }
    DxfEntityFeed::Records rest = feed.Rest();
    left.insert(left.end(), std::make_move_iterator(rest.begin()), std::make_move_iterator(rest.end()));
    m_model.entities = std::move(left);
    if (!fed) {
        return 0;
    }
    // The conversion stopped at a record that needs the whole file: the rest
    // of the section is read here.
    return stopped ? ReadEntitiesHere() : 1;
}

BOOL DxfModelReader::FeedSectionEntities(DxfEntityFeed& feed, bool& stopped)
{
    DxfEntityFeed::Records chunk;
    chunk.reserve(kFeedChunk);
    while (!IsEndSection()) {
        if (feed.StopAsked()) {
            stopped = true;
            break;
        }
        // A record is put once its data is read: the converter may take it then.
        if (!ReadEntity(chunk)) {
            return 0;
        }
        if (chunk.size() >= kFeedChunk) {
            feed.Put(std::move(chunk));
            chunk = DxfEntityFeed::Records();
            chunk.reserve(kFeedChunk);
        }
    }
    feed.Put(std::move(chunk));
    return 1;
}

BOOL DxfModelReader::ReadEntity(std::vector<std::unique_ptr<CDxfEntities>>& list)
{
    auto entity = DxfRecordFactory::CreateEntitiesInstance(m_file.GetStringBytes());
    if (!entity) {
        ++m_model.skipped[m_file.GetStringValue()];
        return SkipToNextCodeZero();
    }
    CDxfEntities* record = entity.get();
    list.push_back(std::move(entity));
    return record->ReadDxfData(&m_file);
}
