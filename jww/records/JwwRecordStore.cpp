/*
 * Holds records in unique_ptrs until the store ends; adopting the same record twice would free it
 * twice.
 */
#include "jww/records/JwwRecordStore.h"

#include "jww/records/CData.h"

JwwRecordStore::JwwRecordStore() = default;
JwwRecordStore::~JwwRecordStore() = default;

CData* JwwRecordStore::Adopt(CData* record)
{
    if (record) {
        m_records.push_back(std::unique_ptr<CData>(record));
    }
    return record;
}
