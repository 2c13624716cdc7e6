/*
 * Imports the bytes as a PDF through the converter, with a factory that supplies a LocatingPages,
 * so no page content is drawn. That reader goes through the sections of the converter it was built
 * for and looks up each catalog, first ID and encryption dictionary. The drawing paper is asked
 * for afterwards, even when the import ended in a CException.
 */
#include "fuzz/entries/FuzzPdfFile.h"

#include "pdf/reader/CPagoraert.h"
#include "platform/CException.h"
#include "platform/MessageRecorder.h"

#include <QBuffer>
#include <QByteArray>

#include <memory>

namespace {

// Stands in for the page manager: locates the catalog and every object the
// sections list, and reports a page 1 of A4.
class LocatingPages : public PdfPageReader {
public:
    explicit LocatingPages(CPagoraert& converter) : m_converter(converter) {}
    int ReadPages(QIODevice* file) override
    {
        for (const auto& section : m_converter.GetSections()) {
            const UINT root = section->GetCatalogDictionary();
            UINT stream = 0;
            UINT index = 0;
            // A catalog held in an object stream has no file position of its own, so the file is
            // searched only for the others.
            if (!m_converter.IsObjectStreams(root, stream, index)) {
                m_converter.FileSeek(file, root);
            }
            QString id;
            section->GetID(0, id);
            CPdfDictionary encrypt;
            CPdfDictionary* encryptPointer = &encrypt;
            section->GetEncryptionDictionary(encryptPointer);
        }
        return 1;
    }
    void GetMediaBox(double box[4]) const override
    {
        box[0] = 0;
        box[1] = 0;
        box[2] = 595;
        box[3] = 842;
    }
    long GetRotate() const override { return 90; }

private:
    CPagoraert& m_converter;
};

}  // namespace

void FuzzPdfFile(const uint8_t* data, size_t size)
{
    MessageRecorder messages;
    // The buffer works on this array through a pointer, so the array is declared first and
    // outlives it.
    QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    CPagoraert converter;
    converter.SetFontNameTable(new FontNameMap);
    converter.SetPageReaderFactory([](CPagoraert& owner) { return std::make_unique<LocatingPages>(owner); });
    try {
        converter.ReadPdfFile(&buffer);
    } catch (const CException&) {
        // A malformed /Index or /W ends the import; the document reports it.
    }
    CDrawingPaper paper;
    long rotation = 0;
    converter.GetDrawingPaper(paper, rotation);
}
