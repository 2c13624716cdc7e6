#pragma once
// One cross-reference section of a PDF file with its trailer: a classic
// table after the keyword xref, or a cross-reference stream (an object whose
// dictionary has /Type /XRef). It owns its entries and its trailer
// dictionary; the file is borrowed for one read.

#include "pdf/reader/CPdfDictionary.h"
#include "platform/CMap.h"
#include "platform/CObject.h"
#include "platform/WinTypes.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

class CPdfioFile;
class QIODevice;

// One entry: type 'n' (in use; value is the byte offset, second value the
// generation), 'f' (free; value is the next free object) or 's' (in an object
// stream; value is the stream's object number, second value the index in it).
struct _XENTRY {
    uint32_t value = 0;
    uint16_t second = 0;
    char16_t type = 0;
};

class CPdfXreference : public CObject {
    VRD_DECLARE_DYNCREATE(CPdfXreference)
public:
    using EntryMap = CMap<UINT, UINT, _XENTRY, const _XENTRY&>;

    CPdfXreference() = default;
    CPdfXreference(const CPdfXreference& other);
    CPdfXreference& operator=(const CPdfXreference& other);
    ~CPdfXreference() override = default;

    // --- Reading (1 on success) ---
    // The section nearest the end of the file: searched backwards from the
    // last "%%EOF"; when that gives no readable section, the section at the
    // offset after the last "startxref".
    int ReverseRead(QIODevice* file);
    // The section that begins at or after the device's position.
    int Read(QIODevice* file);

    // --- Entries and trailer ---
    int SearchEntryData(UINT objectNumber, _XENTRY* entry) const;
    qsizetype GetEntryCount() const { return m_entries.GetCount(); }
    int IsXrefStream() const;
    long GetTotalNumberOfEntries() const;
    long GetByteOffsetPrevXref() const;
    UINT GetCatalogDictionary() const;
    UINT GetInformationDictionary() const;
    // /Encrypt as a reference: its object number. As a direct dictionary: a
    // copy into `dictionary` when it is given, and 0. Otherwise -1.
    int GetEncryptionDictionary(CPdfDictionary*& dictionary) const;
    int GetID(int index, QString& text) const;
    uint64_t GetByteOffsetStartXref() const { return m_startXref; }
    const CPdfDictionary& GetTrailer() const { return m_trailer; }

    // --- Value ---
    virtual void SetEmpty();
    virtual void Copy(const CPdfXreference& other);
    virtual int IsEmpty() const;
    virtual int Equals(const CPdfXreference& other) const;
    bool operator==(const CPdfXreference& other) const { return Equals(other) != 0; }
    bool operator!=(const CPdfXreference& other) const { return Equals(other) == 0; }

protected:
    enum class Kind { None, Table, Stream };

    int ReadFrom(CPdfioFile& reader, bool quiet);
    Kind IsXreference(CPdfioFile& reader);
    int ReadTableEntries(CPdfioFile& reader, QByteArray& trailerStart);
    int ReadTrailer(CPdfioFile& reader, Kind kind, QByteArray gathered);
    int ParseSubSection(const QByteArray& line, UINT& objectNumber) const;
    int CreateXrefEntry(const QByteArray& line, _XENTRY& entry) const;
    int CreateXrefEntry(uint64_t type, uint64_t value, uint64_t second, _XENTRY& entry) const;
    int ReadCrossReferenceStream(CPdfioFile& reader, bool quiet);
    int ParseCrossReferenceStream(const QByteArray& data);
    int GetXrefIndex(std::vector<int64_t>& index) const;
    int GetXrefWidth(std::vector<int64_t>& widths) const;
    int GetStreamLength(int64_t& length) const;
    int GetStreamFilter(std::vector<QString>& filters) const;
    int GetStreamDpPredictor() const;
    // PNG rows of `rowWidth` bytes, each after its tag byte.
    static QByteArray PredictorFunc(const QByteArray& data, int predictor, qsizetype rowWidth);
    static int PaethPredictor(int left, int above, int upperLeft);
    static bool HexNumberToDecNumber(const unsigned char* bytes, int width, uint64_t& number);
    void EmptyEntryMap() { m_entries.RemoveAll(); }
    void CopyEntryMap(const CPdfXreference& other);

private:
    int ReverseSearch(QIODevice* file);
    int ReadAtLastStartXref(QIODevice* file);

    EntryMap m_entries;
    CPdfDictionary m_trailer;
    uint64_t m_startXref = 0;
};
