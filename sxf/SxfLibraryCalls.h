#pragma once
// The operations of the SXF library that reading and writing call, behind
// one interface: the converter goes through it, so that tests put a
// recording stand-in in its place, feed it hand-made records and see what is
// written. Arguments and results are those of sxf/io/SxfLibrary.h; records
// handed out through a record pointer belong to the library until
// DeleteAssembly / DeleteFeature. A library that only reads answers every
// write with -1.

class SxfLibraryCalls {
public:
    virtual ~SxfLibraryCalls() = default;

    virtual int Open(const char* path, int mode, double tolerance, double divisionTolerance,
                     double angleTolerance, int level, int form, char* author, char* organization,
                     char* translator, char* version) = 0;
    virtual int GetFileVersion(char* version) = 0;
    virtual int ReadTable(int table, void* record, int* end) = 0;
    virtual int ReadAssemblyName(int type, void** record, int* end) = 0;
    virtual int DeleteAssembly(int type, void** record) = 0;
    virtual int ReadNextFeature(char* typeName, void** record, int* end) = 0;
    virtual int DeleteFeature(const char* typeName, void** record) = 0;
    virtual int Close() = 0;
    virtual void PopMsg(char* text, int* number, char* detail) = 0;

    virtual int SetFileVersion(const char* /*version*/) { return -1; }
    virtual int WriteTable(int /*table*/, const void* /*record*/) { return -1; }
    virtual int WriteAssemblyName(int /*type*/, const void* /*record*/) { return -1; }
    virtual int WriteNextFeature(const char* /*typeName*/, const void* /*record*/) { return -1; }
    // Ends a write without writing the file: the target keeps what it held.
    virtual void Discard() {}
};
