#include "fuzz/entries/FuzzSxfImport.h"

#include "fuzz/entries/FuzzEnvironment.h"
#include "sxf/CStelmert.h"
#include "sxf/SxfLibraryCalls.h"
#include "sxf/io/SxfSession.h"

#include <QByteArray>

#include <new>

namespace {

// The library's operations over a session of its own that reads the input
// from memory in place of the named file.
class MemoryLibrary : public SxfLibraryCalls {
public:
    MemoryLibrary(SxfForm form, const QByteArray& bytes) : m_session(form), m_bytes(bytes) {}

    int Open(const char*, int, double, double, double, int, int, char*, char*, char*, char*) override
    {
        return m_session.OpenBytes(m_bytes);
    }
    int GetFileVersion(char* version) override { return m_session.GetFileVersion(version); }
    int ReadTable(int table, void* record, int* end) override { return m_session.ReadTable(table, record, end); }
    int ReadAssemblyName(int type, void** record, int* end) override
    {
        return m_session.ReadAssemblyName(type, record, end);
    }
    int DeleteAssembly(int type, void** record) override { return SxfSession::DeleteAssembly(type, record); }
    int ReadNextFeature(char* typeName, void** record, int* end) override
    {
        return m_session.ReadNextFeature(typeName, record, end);
    }
    int DeleteFeature(const char* typeName, void** record) override
    {
        return SxfSession::DeleteFeature(typeName, record);
    }
    int Close() override { return m_session.Close(); }
    void PopMsg(char* text, int* number, char* detail) override { m_session.PopMsg(text, number, detail); }

private:
    SxfSession m_session;
    const QByteArray& m_bytes;
};

}  // namespace

// No exception may leave a read; a crash, a hang or a leaked record is a
// fault the fuzzer should report.
void FuzzSxfImport(const uint8_t* data, size_t size)
{
    FuzzEnvironment::InputScope scope;
    const QByteArray bytes = FuzzEnvironment::Bytes(data, size);
    for (const SxfForm form : {SxfForm::Sfc, SxfForm::P21}) {
        try {
            MemoryLibrary library(form, bytes);
            CDrawLayerMap layers;
            CStelmert converter;
            converter.SetLibraryCalls(&library);
            converter.SetLayTable(&layers);
            converter.ReadSfcFile(QStringLiteral("fuzz.sfc"));
        } catch (const std::bad_alloc&) {
        }
    }
}
