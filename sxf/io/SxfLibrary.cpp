/*
 * Forwards each library call to a session picked by the function's name: the _AP202 names go to
 * the P21 session, the others to the SFC one. Arguments, output pointers and results pass through
 * unchanged, and no state is kept here, so what links an open to later reads, writes and the close
 * lives behind SxfSession::Of. The delete operations are static and need no session.
 */
#include "sxf/io/SxfLibrary.h"

#include "sxf/io/SxfSession.h"

namespace {

SxfSession& P21()
{
    return SxfSession::Of(SxfForm::P21);
}

SxfSession& Sfc()
{
    return SxfSession::Of(SxfForm::Sfc);
}

}  // namespace

// The numeric tolerances, the level and the author and organisation texts
// of SXFopen do not change how a file is read or written.

int SXFset_file_version_AP202(const char* version) { return P21().SetFileVersion(version); }
// The last parameter, version in the header, is unnamed too and is never filled; the file version
// travels through the set and get operations instead.
int SXFopen_AP202(const char* path, int mode, double, double, double, int, int form, char*, char*,
                  char* translator, char*)
{
    return P21().Open(path, mode, form, translator);
}
int SXFget_file_version_AP202(char* version) { return P21().GetFileVersion(version); }
int SXFread_table_AP202(int table, void* record, int* end) { return P21().ReadTable(table, record, end); }
int SXFwrite_table_AP202(int table, const void* record) { return P21().WriteTable(table, record); }
int SXFread_assembly_name_AP202(int type, void** record, int* end) { return P21().ReadAssemblyName(type, record, end); }
// The void pointer carries no type, so the type argument is all that tells what is being freed;
// pass the one the record was read with.
int SXFdelete_assembly_AP202(int type, void** record) { return SxfSession::DeleteAssembly(type, record); }
int SXFread_next_feature_AP202(char* typeName, void** record, int* end)
{
    return P21().ReadNextFeature(typeName, record, end);
}
int SXFdelete_feature_AP202(const char* typeName, void** record) { return SxfSession::DeleteFeature(typeName, record); }
int SXFwrite_assembly_name_AP202(int type, const void* record) { return P21().WriteAssemblyName(type, record); }
int SXFwrite_next_feature_AP202(const char* typeName, const void* record)
{
    return P21().WriteNextFeature(typeName, record);
}
int SXFclose_AP202() { return P21().Close(); }
// Asks the P21 session only; a failure in the SFC form has to be fetched with SXFPopMsg.
void SXFPopMsg_AP202(char* text, int* number, char* detail) { P21().PopMsg(text, number, detail); }

// From here on the bodies mirror the P21 half with Sfc() in place of P21(), so a changed signature
// or argument usually has to be carried over to both.
int SXFset_file_version_part21(const char* version) { return Sfc().SetFileVersion(version); }
int SXFopen_part21(const char* path, int mode, double, double, double, int, int form, char*, char*,
                   char* translator, char*)
{
    return Sfc().Open(path, mode, form, translator);
}
int SXFget_file_version_part21(char* version) { return Sfc().GetFileVersion(version); }
int SXFread_table(int table, void* record, int* end) { return Sfc().ReadTable(table, record, end); }
int SXFwrite_table(int table, const void* record) { return Sfc().WriteTable(table, record); }
int SXFread_assembly_name(int type, void** record, int* end) { return Sfc().ReadAssemblyName(type, record, end); }
// Runs the same static function as SXFdelete_assembly_AP202, so freeing does not depend on the
// form.
int SXFdelete_assembly(int type, void** record) { return SxfSession::DeleteAssembly(type, record); }
int SXFread_next_feature(char* typeName, void** record, int* end) { return Sfc().ReadNextFeature(typeName, record, end); }
int SXFdelete_feature(const char* typeName, void** record) { return SxfSession::DeleteFeature(typeName, record); }
int SXFwrite_assembly_name(int type, const void* record) { return Sfc().WriteAssemblyName(type, record); }
int SXFwrite_next_feature(const char* typeName, const void* record) { return Sfc().WriteNextFeature(typeName, record); }
int SXFclose_part21() { return Sfc().Close(); }
void SXFPopMsg(char* text, int* number, char* detail) { Sfc().PopMsg(text, number, detail); }
