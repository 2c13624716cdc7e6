#pragma once
// One open SXF file of one form: the state behind the library operations
// (SxfLibrary.h). Reading parses the whole file at open and hands out the
// tables, then the assemblies by type with their features in file order;
// writing collects the records and writes the file at Close through
// FileSystem::SaveAtomically, so a failed write leaves the previous file.
// One file is open at a time per form. Failures leave a message for PopMsg.

#include "sxf/io/SxfModel.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <string>
#include <string_view>

enum class SxfForm { Sfc = 1, P21 = 2 };

// Codes that PopMsg reports with the message.
enum class SxfFailure {
    None = 0,
    AlreadyOpen = -1,
    BadArgument = -2,
    CannotOpen = -3,
    BadFile = -4,
    CannotWrite = -5,
    NotOpen = -6,
};

class SxfSession {
public:
    explicit SxfSession(SxfForm form) : m_form(form) {}

    // The session of each form behind the library operations.
    static SxfSession& Of(SxfForm form);

    int SetFileVersion(const char* version);
    int Open(const char* path, int mode, int form, char* translator);
    // Opens bytes already in memory for reading (the fuzz entries).
    int OpenBytes(const QByteArray& bytes);
    int GetFileVersion(char* version);
    int ReadTable(int table, void* record, int* end);
    int WriteTable(int table, const void* record);
    int ReadAssemblyName(int type, void** record, int* end);
    static int DeleteAssembly(int type, void** record);
    int ReadNextFeature(char* typeName, void** record, int* end);
    static int DeleteFeature(const char* typeName, void** record);
    int WriteAssemblyName(int type, const void* record);
    int WriteNextFeature(const char* typeName, const void* record);
    int Close();
    // Ends a write without writing anything (the target keeps its previous
    // content); a read is simply closed.
    void Discard();
    void PopMsg(char* text, int* number, char* detail);

private:
    enum class State { Closed, Reading, Writing };

    int OpenView(std::string_view bytes);
    int Fail(SxfFailure failure, const char* operation, const QString& detail);
    void Reset();
    int TableNumber(int table, const void* record);
    bool FeatureWritable(const SxfFeature& feature) const;

    SxfForm m_form;
    State m_state = State::Closed;
    QString m_path;
    QString m_translator;
    std::string m_version;
    SxfDrawing m_drawing;
    // Reading: next entry per table (1..7) and per assembly type (1..3),
    // the assembly being read and its next feature.
    std::array<size_t, 8> m_nextTable{};
    std::array<size_t, 4> m_nextAssembly{};
    std::array<int, 4> m_assemblyCount{};  // IDs handed out or given per type
    SxfAssembly* m_current = nullptr;
    size_t m_nextFeature = 0;
    int m_otherWidths = 0;
    // The last failure, for PopMsg.
    std::string m_msgOperation;
    int m_msgNumber = 0;
    std::string m_msgDetail;
};
