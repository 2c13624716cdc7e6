#include "fuzz/entries/FuzzSxfReading.h"

#include <QByteArray>

void FuzzSxfReading(SxfForm form, const uint8_t* data, size_t size)
{
    SxfSession session(form);
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    if (session.OpenBytes(bytes) < 0)
        return;
    char version[kSxfTextSize] = {};
    session.GetFileVersion(version);
    for (int table = 1; table <= 7; ++table) {
        // Room for the largest table record.
        Userdefined_Linetype_Struct record;
        int end = 0;
        while (!end)
            session.ReadTable(table, &record, &end);
    }
    for (const int type : {3, 2, 1}) {
        int assemblyEnd = 0;
        while (!assemblyEnd) {
            void* assembly = nullptr;
            if (session.ReadAssemblyName(type, &assembly, &assemblyEnd) < 0)
                continue;
            SxfSession::DeleteAssembly(type, &assembly);
            int featureEnd = 0;
            while (!featureEnd) {
                char name[64] = {};
                void* feature = nullptr;
                if (session.ReadNextFeature(name, &feature, &featureEnd) > 0)
                    SxfSession::DeleteFeature(name, &feature);
            }
        }
    }
    session.Close();
}
