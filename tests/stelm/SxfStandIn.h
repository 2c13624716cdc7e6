#pragma once
// A recording stand-in for the SXF library: it hands out hand-made tables,
// assemblies and features in the order the library would, and records
// opens, closes and how many records are still out.

#include "sxf/SxfLibraryCalls.h"
#include "sxf/io/SxfRecords.h"

#include <any>
#include <functional>
#include <string>
#include <vector>

class SxfStandIn : public SxfLibraryCalls {
public:
    // A record of any layout, copied out on every hand-out.
    struct Item {
        std::string name;
        std::function<void*()> make;
        std::function<void(void*)> destroy;
    };
    template <class Record>
    static Item Of(const char* name, const Record& record)
    {
        return {name, [record] { return static_cast<void*>(new Record(record)); },
                [](void* p) { delete static_cast<Record*>(p); }};
    }
    struct Assembly {
        int type = 1;
        Item head;
        std::vector<Item> features;
    };

    // --- What the file holds ---
    std::vector<Layer_Struct> layers;
    std::vector<Assembly> assemblies;
    int openResult = 0;
    int versionResult = 0;
    int closeResult = 0;

    // Sheet, figure and curve heads.
    static Assembly Sheet(const char* name, int type, int orient, int width, int height,
                          std::vector<Item> features = {});
    static Assembly Figure(const char* name, std::vector<Item> features, int flag = 1);
    static Assembly Curve(int color, int type, int width, std::vector<Item> features, int show = 1);

    // --- What a write sent, in call order: tables (kind 0, number = table),
    // assemblies (kind 1, number = type) and features (kind 2, name = type
    // name), each with a copy of its record ---
    struct Written {
        int kind = 0;
        int number = 0;
        std::string name;
        std::any record;
    };
    std::vector<Written> written;
    // The write call (counted from 0 over all three kinds) answered with -1;
    // -1 for none.
    int failWriteAt = -1;
    int versionSetResult = 0;
    int discards = 0;
    // The features written (kind 2), and the records of one type name.
    std::vector<const Written*> Features() const;
    template <class Record>
    std::vector<Record> FeaturesOf(const std::string& typeName) const
    {
        std::vector<Record> records;
        for (const Written* feature : Features()) {
            if (feature->name == typeName)
                records.push_back(std::any_cast<Record>(feature->record));
        }
        return records;
    }

    // --- What the converter did ---
    int opens = 0;
    int closes = 0;
    int openForm = 0;
    // Records handed out and not yet freed.
    int recordsOut = 0;

    SxfStandIn() = default;
    ~SxfStandIn() override;
    SxfStandIn(const SxfStandIn&) = delete;
    SxfStandIn& operator=(const SxfStandIn&) = delete;

    int Open(const char* path, int mode, double tolerance, double divisionTolerance, double angleTolerance,
             int level, int form, char* author, char* organization, char* translator, char* version) override;
    int GetFileVersion(char* version) override;
    int ReadTable(int table, void* record, int* end) override;
    int ReadAssemblyName(int type, void** record, int* end) override;
    int DeleteAssembly(int type, void** record) override;
    int ReadNextFeature(char* typeName, void** record, int* end) override;
    int DeleteFeature(const char* typeName, void** record) override;
    int Close() override;
    void PopMsg(char* text, int* number, char* detail) override;
    int SetFileVersion(const char* version) override;
    int WriteTable(int table, const void* record) override;
    int WriteAssemblyName(int type, const void* record) override;
    int WriteNextFeature(const char* typeName, const void* record) override;
    void Discard() override;

private:
    int m_tableCounts[8] = {};
    int m_assemblyCounts[4] = {};
    int NextWrite();
    size_t m_nextLayer = 0;
    size_t m_nextAssembly[4] = {};
    int m_ids[4] = {};
    const Assembly* m_current = nullptr;
    size_t m_nextFeature = 0;
    std::vector<std::pair<void*, std::function<void(void*)>>> m_out;
    void Release(void* record);
};
