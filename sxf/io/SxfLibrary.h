#pragma once
// The operations of the SXF library under both of its name sets: the P21
// form's ("_AP202") and the SFC form's ("_part21" for open, close and the
// file version, plain names for the rest). Texts are code-page-932 bytes;
// text buffers are 257 bytes (a feature's type name 64); an end flag is
// cleared by the caller and set by the library with the last item. Records
// are those of SxfRecords.h; the library allocates what it hands out through
// a record pointer and frees it in SXFdelete_assembly / SXFdelete_feature.
//
// Results: SXFopen, SXFclose and the file-version operations are negative on
// failure; SXFread_table and SXFread_next_feature above 0 when a record was
// handed out (0 for a feature the file does not let us read);
// SXFread_assembly_name 1 or more (the assembly's ID; composite curves count
// 1, 2, ... as fills name them) and negative for an assembly that cannot be
// read; SXFwrite_table and SXFwrite_assembly_name the number by which
// features name the entry; the write operations negative for a record that
// cannot be written. SXFPopMsg tells the last failure of open or close: the
// operation, a number and the detail (257-byte buffers).

// ---- P21 form ----
int SXFset_file_version_AP202(const char* version);
int SXFopen_AP202(const char* path, int mode, double tolerance, double divisionTolerance,
                  double angleTolerance, int level, int form, char* author, char* organization,
                  char* translator, char* version);
int SXFget_file_version_AP202(char* version);
int SXFread_table_AP202(int table, void* record, int* end);
int SXFwrite_table_AP202(int table, const void* record);
int SXFread_assembly_name_AP202(int type, void** record, int* end);
int SXFdelete_assembly_AP202(int type, void** record);
int SXFread_next_feature_AP202(char* typeName, void** record, int* end);
int SXFdelete_feature_AP202(const char* typeName, void** record);
int SXFwrite_assembly_name_AP202(int type, const void* record);
int SXFwrite_next_feature_AP202(const char* typeName, const void* record);
int SXFclose_AP202();
void SXFPopMsg_AP202(char* text, int* number, char* detail);

// ---- SFC form ----
int SXFset_file_version_part21(const char* version);
int SXFopen_part21(const char* path, int mode, double tolerance, double divisionTolerance,
                   double angleTolerance, int level, int form, char* author, char* organization,
                   char* translator, char* version);
int SXFget_file_version_part21(char* version);
int SXFread_table(int table, void* record, int* end);
int SXFwrite_table(int table, const void* record);
int SXFread_assembly_name(int type, void** record, int* end);
int SXFdelete_assembly(int type, void** record);
int SXFread_next_feature(char* typeName, void** record, int* end);
int SXFdelete_feature(const char* typeName, void** record);
int SXFwrite_assembly_name(int type, const void* record);
int SXFwrite_next_feature(const char* typeName, const void* record);
int SXFclose_part21();
void SXFPopMsg(char* text, int* number, char* detail);
