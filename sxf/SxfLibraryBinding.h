/*
 * Ties the abstract library interface to the real library, with the form fixed at construction as
 * the only state that steers the calls.
 */
#pragma once
// The SXF library itself under the name set of one form: "_AP202" for P21,
// "_part21" and the plain names for SFC.

#include "sxf/SxfLibraryCalls.h"
#include "sxf/io/SxfSession.h"

class SxfLibraryBinding : public SxfLibraryCalls {
public:
    // Explicit, so that a bare SxfForm never turns into a binding by implicit conversion.
    explicit SxfLibraryBinding(SxfForm form) : m_form(form) {}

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
    // The write operations are overridden too, replacing the inherited defaults that answer -1.
    int SetFileVersion(const char* version) override;
    int WriteTable(int table, const void* record) override;
    int WriteAssemblyName(int type, const void* record) override;
    int WriteNextFeature(const char* typeName, const void* record) override;
    void Discard() override;

private:
    // Any value other than P21 selects the SFC names, so a further form would fall there
    // unnoticed.
    bool IsP21() const { return m_form == SxfForm::P21; }

    // No method changes this after construction, which keeps reads and their matching deletes on
    // one name set.
    SxfForm m_form;
};
