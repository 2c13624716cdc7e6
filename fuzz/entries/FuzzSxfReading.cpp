/*
 * Opens a session on the bytes and reads it in a fixed order: version, tables 1 to 7, then the
 * assemblies of types 3, 2 and 1, each followed by its features. The while loops run until the
 * session sets the end flag, so their ending depends on the session.
 */
#include "fuzz/entries/FuzzSxfReading.h"

#include <QByteArray>

namespace {

// Reads every entry of one table into a record of that table's layout.
template <class Record>
void Drain(SxfSession& session, int table)
{
    int end = 0;
    while (!end) {
        Record record;
        session.ReadTable(table, &record, &end);
    }
}

}  // namespace

void FuzzSxfReading(SxfForm form, const uint8_t* data, size_t size)
{
    SxfSession session(form);
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    if (session.OpenBytes(bytes) < 0)
        return;
    char version[kSxfTextSize] = {};
    session.GetFileVersion(version);
    Drain<Layer_Struct>(session, 1);
    Drain<Predefined_Colour_Struct>(session, 2);
    Drain<Userdefined_Colour_Struct>(session, 3);
    Drain<Predefined_Linetype_Struct>(session, 4);
    Drain<Userdefined_Linetype_Struct>(session, 5);
    Drain<Line_Width_Struct>(session, 6);
    Drain<Text_Font_Struct>(session, 7);
    for (const int type : {3, 2, 1}) {
        int assemblyEnd = 0;
        while (!assemblyEnd) {
            void* assembly = nullptr;
            // A negative result skips the delete and the features, but the end flag still decides
            // whether the walk goes on.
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
