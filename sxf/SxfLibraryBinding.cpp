/*
 * Forwards each library operation to one of two parallel sets of C functions, picked anew on every
 * call from the form given at construction. Arguments, output pointers and return codes pass
 * through unchanged, so nothing is checked, converted or buffered on the way. The object holds no
 * open-file state of its own, so a sequence from Open to Close or Discard has to stay on bindings
 * of one form.
 */
#include "sxf/SxfLibraryBinding.h"

#include "sxf/io/SxfLibrary.h"

int SxfLibraryBinding::Open(const char* path, int mode, double tolerance, double divisionTolerance,
                            double angleTolerance, int level, int form, char* author, char* organization,
                            char* translator, char* version)
{
    // The function is chosen by m_form alone; the form argument is merely handed on, so a caller
    // has to keep the two in agreement. The _part21 name is the SFC branch here, not the P21 one.
    return IsP21() ? SXFopen_AP202(path, mode, tolerance, divisionTolerance, angleTolerance, level, form, author,
                                   organization, translator, version)
                   : SXFopen_part21(path, mode, tolerance, divisionTolerance, angleTolerance, level, form, author,
                                    organization, translator, version);
}

int SxfLibraryBinding::GetFileVersion(char* version)
{
    return IsP21() ? SXFget_file_version_AP202(version) : SXFget_file_version_part21(version);
}

int SxfLibraryBinding::ReadTable(int table, void* record, int* end)
{
    return IsP21() ? SXFread_table_AP202(table, record, end) : SXFread_table(table, record, end);
}

int SxfLibraryBinding::ReadAssemblyName(int type, void** record, int* end)
{
    return IsP21() ? SXFread_assembly_name_AP202(type, record, end) : SXFread_assembly_name(type, record, end);
}

int SxfLibraryBinding::DeleteAssembly(int type, void** record)
{
    // The record goes back to the name set that ReadAssemblyName took it from, since both choose
    // by the same m_form. A binding of the other form would give it to a different set of
    // functions.
    return IsP21() ? SXFdelete_assembly_AP202(type, record) : SXFdelete_assembly(type, record);
}

int SxfLibraryBinding::ReadNextFeature(char* typeName, void** record, int* end)
{
    return IsP21() ? SXFread_next_feature_AP202(typeName, record, end) : SXFread_next_feature(typeName, record, end);
}

int SxfLibraryBinding::DeleteFeature(const char* typeName, void** record)
{
    return IsP21() ? SXFdelete_feature_AP202(typeName, record) : SXFdelete_feature(typeName, record);
}

int SxfLibraryBinding::Close()
{
    return IsP21() ? SXFclose_AP202() : SXFclose_part21();
}

void SxfLibraryBinding::PopMsg(char* text, int* number, char* detail)
{
    if (IsP21()) {
        SXFPopMsg_AP202(text, number, detail);
    } else {
        SXFPopMsg(text, number, detail);
    }
}

int SxfLibraryBinding::SetFileVersion(const char* version)
{
    return IsP21() ? SXFset_file_version_AP202(version) : SXFset_file_version_part21(version);
}

int SxfLibraryBinding::WriteTable(int table, const void* record)
{
    return IsP21() ? SXFwrite_table_AP202(table, record) : SXFwrite_table(table, record);
}

int SxfLibraryBinding::WriteAssemblyName(int type, const void* record)
{
    return IsP21() ? SXFwrite_assembly_name_AP202(type, record) : SXFwrite_assembly_name(type, record);
}

int SxfLibraryBinding::WriteNextFeature(const char* typeName, const void* record)
{
    return IsP21() ? SXFwrite_next_feature_AP202(typeName, record) : SXFwrite_next_feature(typeName, record);
}

void SxfLibraryBinding::Discard()
{
    // Unlike the other operations, this one goes to the session looked up for the form, not to a
    // library function.
    SxfSession::Of(m_form).Discard();
}
