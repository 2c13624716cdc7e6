#pragma once
// The one owner of JWW records. Lists (the converter's record and
// block-definition lists, a definition's members) hold plain pointers into
// it, so a record shared by several lists, or reached again through an
// archive back-reference, is freed exactly once, when the store goes.

#include <memory>
#include <vector>

class CData;

class JwwRecordStore {
public:
    JwwRecordStore();
    ~JwwRecordStore();
    JwwRecordStore(const JwwRecordStore&) = delete;
    JwwRecordStore& operator=(const JwwRecordStore&) = delete;

    // Takes ownership of a record made with new; returns it. The record is
    // freed even when the store cannot grow.
    CData* Adopt(CData* record);
    template <class T>
    T* Adopt(std::unique_ptr<T> record)
    {
        T* raw = record.get();
        Adopt(static_cast<CData*>(record.release()));
        return raw;
    }

    size_t GetCount() const { return m_records.size(); }
    // Room for this many more records.
    void Reserve(size_t more) { m_records.reserve(m_records.size() + more); }

private:
    std::vector<std::unique_ptr<CData>> m_records;
};
