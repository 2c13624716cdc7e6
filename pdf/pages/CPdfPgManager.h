#pragma once
// The document and page layer of the PDF import: fetches objects (plain or
// from object streams), reads the catalog, refuses encrypted files, walks
// the page tree, lets the page selector choose pages, layers and scales,
// writes them into the layer table, reads every chosen page's resources and
// content and hands them to the content interpreter. One page manager
// serves one ReadPdfFile; it borrows the converter and the file.
//
// Sizes read from the file are checked against PdfLimits before anything
// is allocated; object texts and stream data never read past the file.

#include "pdf/pages/PdfContentInterpreter.h"
#include "pdf/reader/PdfPageReader.h"
#include "platform/CMap.h"
#include "platform/CObject.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <set>
#include <vector>

class CPagoraert;
class CPdfArray;
class CPdfDictionary;
class CPdfObj;
class CVrdPicture;
class QIODevice;

class CPdfPgManager : public CObject, public PdfPageReader {
    VRD_DECLARE_DYNCREATE(CPdfPgManager)
public:
    // Without a converter every reading operation fails.
    CPdfPgManager() = default;
    explicit CPdfPgManager(CPagoraert* converter);
    CPdfPgManager(const CPdfPgManager&) = delete;
    CPdfPgManager& operator=(const CPdfPgManager&) = delete;
    ~CPdfPgManager() override;

    // The interpreter of every page; the content interpreter (CPdfGraphicsParse) by default.
    void SetInterpreterFactory(PdfContentInterpreterFactory factory) { m_interpreterFactory = std::move(factory); }
    // The interpreter of the last page read (for tests), null before.
    PdfContentInterpreter* LastInterpreter() const { return m_interpreter.get(); }

    // --- PdfPageReader: page 1 for the converter ---
    int ReadPages(QIODevice* file) override;
    void GetMediaBox(double box[4]) const override;   // points
    long GetRotate() const override { return GetRotate(1); }

    // --- Pages (numbered from 1) ---
    qsizetype GetPageCount() const { return static_cast<qsizetype>(m_pages.size()); }
    // Millimetres in /MediaBox order; 0 without a box of four numbers.
    int GetMediaBox(int page, double box[4]) const;
    // 0, 90, 180 or 270: -90 is 270, a value that is no multiple of 90 is 0.
    long GetRotate(int page) const;
    int GetContents(int page, std::vector<UINT>& objects) const;
    const CPdfDictionary* GetPage(int page) const;
    const CPdfDictionary* GetCatalog() const { return m_catalog.get(); }

    // --- Objects ---
    // The object's text: from after "N G obj" to its "endobj" (or to the
    // line of its "stream" keyword); 0 on failure.
    int ReadObject(QIODevice* file, UINT objectNumber, QByteArray& text);
    int ReadCompressedObject(QIODevice* file, UINT streamNumber, UINT index, QByteArray& text);
    // Plain or from its object stream, as the sections list it.
    int FetchObject(QIODevice* file, UINT objectNumber, QByteArray& text);
    // A new object of the class of the text's first token; null on failure.
    CPdfObj* FetchParsed(QIODevice* file, UINT objectNumber);

    int ReadCatalog(QIODevice* file);
    // 1 encrypted, 0 not, -1 when the encryption dictionary cannot be read.
    int ReadEncryptDictionary(QIODevice* file);
    int ReadPageTree(QIODevice* file, const CPdfDictionary& root);
    int ApplyPageLayers(const std::vector<int>& chosen, const std::vector<int>& layers,
                        const std::vector<int>& scales);
    int SelectPages(const QString& path, std::vector<int>& chosen, std::vector<int>& layers,
                    std::vector<int>& scales);
    static QString GetPaperSizeName(const double box[4], long rotate);

    // --- Values that may be given by reference (the file position is kept) ---
    int GetIntegerValue(QIODevice* file, const CPdfDictionary& dictionary, const QString& key, int& value);
    int GetNameValues(QIODevice* file, const CPdfDictionary& dictionary, const QString& key, QStringList& names);
    int GetArrayValue(QIODevice* file, const CPdfDictionary& dictionary, const QString& key, CPdfArray& array);
    int GetDictionaryValue(QIODevice* file, const CPdfDictionary& dictionary, const QString& key,
                           CPdfDictionary& value);
    static int GetNumberArray(const CPdfDictionary& dictionary, const QString& key, double* values, int count);
    int GetSubIntegerValue(QIODevice* file, const CPdfDictionary& dictionary, const QString& key,
                           const QString& subKey, int& value);

    // --- Streams ---
    int ReadStreamData(QIODevice* file, UINT objectNumber, QByteArray& data);
    int ReadRawStream(QIODevice* file, UINT objectNumber, CPdfDictionary& dictionary, QByteArray& data);
    int ReadObjectStream(QIODevice* file, UINT objectNumber, std::vector<UINT>& offsets, QByteArray& data);
    int ReadImage(QIODevice* file, const CPdfDictionary& dictionary, const QByteArray& raw, CVrdPicture& picture);
    int ReadIndexedColorSpace(QIODevice* file, const CPdfArray& colorSpace, QString& baseName, int& highest,
                              QByteArray& table);
    int ReadForm(QIODevice* file, const CPdfDictionary& dictionary, const QByteArray& raw, PdfForm& form);

    // --- Resources ---
    int ReadResources(QIODevice* file, const CPdfDictionary& owner);
    int GetReferenceMap(QIODevice* file, const CPdfDictionary& resources, const QString& key,
                        std::map<QString, UINT>& references);
    int ReadFont(QIODevice* file, const QString& name, UINT objectNumber);
    int ReadType0Font(QIODevice* file, const QString& name, const CPdfDictionary& font);
    int ReadType1Font(QIODevice* file, const QString& name, const CPdfDictionary& font);
    void RegisterFontCode(const QString& name, const QString& baseFont);
    int ReadXObject(QIODevice* file, const QString& name, UINT objectNumber);
    // The /BaseFont name without "/", subset tag and CMap suffixes.
    static QString StripFontName(const QString& baseFont);

    // --- The import's resources ---
    const PdfCMapMap& CMaps() const { return m_cmaps; }
    const PdfImageMap& Images() const { return m_images; }
    const PdfFormMap& Forms() const { return m_forms; }
    const PdfFontCodeMap& FontCodes() const { return m_fontCodes; }

private:
    struct ObjectStream {
        bool usable = false;
        bool counted = false;   // its bytes are in m_keptStreamBytes
        std::vector<UINT> offsets;
        QByteArray data;
    };
    // Head of a stream object: its dictionary text and the data's start.
    int ReadStreamHead(QIODevice* file, UINT objectNumber, QByteArray& head, qint64& dataStart);
    // The /Length of a stream dictionary, direct or by reference.
    int StreamLength(QIODevice* file, const CPdfDictionary& dictionary, qint64& length);
    int ReadRawBytes(QIODevice* file, qint64 start, qint64 length, QByteArray& data);
    // Keeps and restores the file position around a fetch.
    CPdfObj* FetchKeepingPosition(QIODevice* file, UINT objectNumber);
    void SetCMap(const QString& name, CPdfCMap* cmap);
    CPdfCMap* PredefinedCMap(const QString& encoding) const;
    int ReadPage(QIODevice* file, int page, int layer, int scale);

    CPagoraert* m_converter = nullptr;
    std::unique_ptr<CPdfDictionary> m_catalog;
    std::unique_ptr<CPdfDictionary> m_encrypt;
    std::vector<std::unique_ptr<CPdfDictionary>> m_pages;
    PdfCMapMap m_cmaps;
    PdfImageMap m_images;
    PdfFormMap m_forms;
    PdfFontCodeMap m_fontCodes;
    std::map<UINT, ObjectStream> m_objectStreams;   // inflated once per import
    qsizetype m_keptStreamBytes = 0;
    std::set<UINT> m_formsReading;                   // forms being read, for cycles
    std::map<UINT, PdfForm> m_formsByObject;         // forms read, by object number
    std::set<UINT> m_formsFailed;                    // forms that gave no content
    int m_formDepth = 0;
    QString m_path;
    PdfContentInterpreterFactory m_interpreterFactory;
    std::unique_ptr<PdfContentInterpreter> m_interpreter;
};
