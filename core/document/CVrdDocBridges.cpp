#include "core/document/CVrdDoc.h"

#include "core/document/ContentConverter.h"
#include "core/document/DrawingContent.h"
#include "core/document/ExchangeConverters.h"
#include "dxf/CDrexaert.h"
#include "platform/CException.h"
#include "platform/ErrorMessage.h"
#include "platform/FileSystem.h"
#include "platform/Messages.h"

#include <QFile>

#include <exception>
#include <memory>

namespace {

const QString kNoConverterText = QStringLiteral("この形式の変換機能は組み込まれていません。");
// The cause shown when a converter failed without a message of its own.
const QString kUnreadableText = QStringLiteral("図面として読み込めない内容が含まれています。");
const QString kUnwritableText = QStringLiteral("この形式で書き出せない内容が含まれています。");
// An SXF file that holds no sheet has no drawing to show; opened empty and
// bound to the file, the next save would overwrite the original.
const QString kNoSheetText = QStringLiteral("図面（シート）が含まれていません。");

// Thrown inside an atomic save to abandon it when the exporter failed; the
// previous file then stays as it was.
struct AbandonedWrite {
    WriteOutcome outcome;
};

// A JWW or PDF file of length 0 opens as an empty drawing without its
// converter; the SXF library reads the file itself and judges it.
bool EmptyFileOpensEmpty(ExchangeFormat format)
{
    return format == ExchangeFormat::jww || format == ExchangeFormat::pdf;
}

// The converter's outcome. A failure it raises ends the read like a damaged
// file, with the cause to show: the framework's own error, out of memory,
// or any other standard exception (the content is then dropped unused).
ReadOutcome ReadCaught(ContentConverter& converter, QIODevice& file, DrawingContent& content, QString& cause)
{
    try {
        return converter.ReadContent(file, content);
    } catch (const std::exception& error) {
        cause = ErrorMessageOf(error, kUnreadableText);
    }
    return ReadOutcome::failedSilently;
}

BOOL ReportMissingConverter(const QString& path, bool opening)
{
    const QString name = FileSystem::FileName(path);
    Messages::ShowMessage(opening ? Messages::OpenFailedText(name, kNoConverterText)
                                  : Messages::SaveFailedText(name, kNoConverterText),
                          Messages::Icon::Error);
    return FALSE;
}

// Reads a DXF file into the content: the paper, the file's layers over the
// drawing's table (keeping its layer scales) and the converted entities.
class DxfContentConverter : public ContentConverter {
public:
    ReadOutcome ReadContent(QIODevice& stream, DrawingContent& content) override
    {
        // An empty file opens as an empty drawing.
        if (stream.size() == 0) {
            return ReadOutcome::read;
        }
        CDrexaert converter(stream);
        converter.SetDrawingPaper(&content.paper);
        converter.SetDrawScale(content.scaleDenominator);
        converter.SetDrawDataID(&content.nextId);
        converter.SetLayerTable(&content.layers);
        content.stores.ForEachMap([&converter]<class T>(ElementMap<T>& map) {
            if constexpr (CDrexaert::kTakesMap<T>) {
                converter.SetDrawDataMap(&map);
            }
        });
        // The entities are converted while the rest of the file is read.
        if (!converter.ReadAndConvertDxfFile()) {
            return converter.ReadResult();
        }
        return ReadOutcome::read;
    }
};

}  // namespace

BOOL CVrdDoc::DxfOpenDocument(const QString& path)
{
    DxfContentConverter converter;
    return OpenWithConverter(path, converter);
}
BOOL CVrdDoc::SxfOpenDocument(const QString& path) { return OpenExchangeFile(path, ExchangeFormat::p21); }
BOOL CVrdDoc::SfcOpenDocument(const QString& path) { return OpenExchangeFile(path, ExchangeFormat::sfc); }
BOOL CVrdDoc::JwwOpenDocument(const QString& path) { return OpenExchangeFile(path, ExchangeFormat::jww); }
BOOL CVrdDoc::PdfOpenDocument(const QString& path) { return OpenExchangeFile(path, ExchangeFormat::pdf); }
BOOL CVrdDoc::SxfSaveDocument(const QString& path) { return SaveExchangeFile(path, ExchangeFormat::p21); }
BOOL CVrdDoc::SfcSaveDocument(const QString& path) { return SaveExchangeFile(path, ExchangeFormat::sfc); }
BOOL CVrdDoc::JwwSaveDocument(const QString& path) { return SaveExchangeFile(path, ExchangeFormat::jww); }

BOOL CVrdDoc::OpenWithConverter(const QString& path, ContentConverter& converter)
{
    const QString fileName = FileSystem::FileName(path);
    // The converter's own messages know no file: their title names it.
    Messages::CaptionScope caption(fileName);
    auto fail = [&fileName](const QString& cause) {
        Messages::ShowMessage(Messages::OpenFailedText(fileName, cause), Messages::Icon::Error);
        return FALSE;
    };
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return fail(CFileException(file.exists() ? CFileException::accessDenied : CFileException::fileNotFound, path)
                        .GetErrorMessage());
    }
    DrawingContent content;
    // The converter starts from this drawing's paper, counter and tables, as
    // a native file that lacks a table keeps the document's.
    PrepareContent(content);
    content.paper = m_paper;
    content.nextId = m_nextDataId;
    QString cause = kUnreadableText;
    switch (ReadCaught(converter, file, content, cause)) {
    case ReadOutcome::read:
        break;
    case ReadOutcome::failedShown:
        return FALSE;
    case ReadOutcome::failedSilently:
        return fail(cause);
    }
    CommitDrawingContent(content);
    SetPathName(path);
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CVrdDoc::PrepareContent(DrawingContent& content) const
{
    content.scaleIndex = m_scaleIndex;
    content.groups = m_groups;
    content.layers = m_layers;
    content.colors = m_colors;
    content.penTypes = m_penTypes;
    content.penWidths = m_penWidths;
    content.fonts = m_fonts;
}

BOOL CVrdDoc::OpenExchangeFile(const QString& path, ExchangeFormat format)
{
    std::unique_ptr<ContentConverter> converter = ExchangeConverters::MakeReader(format);
    if (!converter) {
        return ReportMissingConverter(path, true);
    }
    const QString fileName = FileSystem::FileName(path);
    Messages::CaptionScope caption(fileName);
    auto fail = [&fileName](const QString& cause) {
        Messages::ShowMessage(Messages::OpenFailedText(fileName, cause), Messages::Icon::Error);
        return FALSE;
    };
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return fail(CFileException(file.exists() ? CFileException::accessDenied : CFileException::fileNotFound, path)
                        .GetErrorMessage());
    }
    // The converter numbers its elements from 1 on its own and leaves the
    // paper empty when the file names none; the document's tables are its
    // starting point (the layers a JWW read starts from, the layer scales and
    // fonts a PDF import changes).
    DrawingContent content;
    PrepareContent(content);
    content.paper.SetDrawingPaperEmpty();
    const bool converterRuns = !(file.size() == 0 && EmptyFileOpensEmpty(format));
    if (converterRuns) {
        QString cause = kUnreadableText;
        switch (ReadCaught(*converter, file, content, cause)) {
        case ReadOutcome::read:
            break;
        case ReadOutcome::failedShown:
            return FALSE;
        case ReadOutcome::failedSilently:
            return fail(cause);
        }
        if (format == ExchangeFormat::p21 || format == ExchangeFormat::sfc) {
            if (content.paper.IsDrawingPaperEmpty()) {
                return fail(kNoSheetText);
            }
        }
    }
    file.close();
    if (format == ExchangeFormat::pdf) {
        if (converterRuns) {
            // One undo step takes the whole import back.
            SetUndoList();
            TakeOverPdfContent(content);
        }
        // The import adds to the open drawing, whose file stays its own.
        SetModifiedFlag(FALSE);
        return TRUE;
    }
    if (converterRuns) {
        if (format == ExchangeFormat::jww) {
            TakeOverJwwContent(content);
        } else {
            TakeOverSxfContent(content);
        }
    }
    SetPathName(path);
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CVrdDoc::SaveExchangeFile(const QString& path, ExchangeFormat format)
{
    std::unique_ptr<ContentExporter> exporter = ExchangeConverters::MakeWriter(format);
    if (!exporter) {
        return ReportMissingConverter(path, false);
    }
    // The formats without line hatchings get the hatch lines as plain lines.
    ElementMap<CDSline> linesWithHatching;
    const bool hatchLines = format == ExchangeFormat::jww && !m_stores.Map<CHatchValue>().IsEmpty();
    if (hatchLines) {
        SeparateHatchValue(linesWithHatching);
    }
    ExportDrawing drawing;
    drawing.paper = &m_paper;
    drawing.scaleDenominator = m_drawScale;
    drawing.scaleIndex = m_scaleIndex;
    drawing.nextId = m_nextDataId;
    drawing.layers = &m_layers;
    drawing.colors = &m_colors;
    drawing.penTypes = &m_penTypes;
    drawing.penWidths = &m_penWidths;
    drawing.fonts = &m_fonts;
    drawing.stores = &m_stores;
    drawing.lines = hatchLines && !linesWithHatching.IsEmpty() ? &linesWithHatching : &m_stores.Map<CDSline>();

    const QString fileName = FileSystem::FileName(path);
    bool created = false;
    try {
        FileSystem::SaveAtomically(path, [&](QIODevice& device) {
            created = true;
            const WriteOutcome outcome = exporter->WriteContent(drawing, device);
            if (outcome != WriteOutcome::written) {
                throw AbandonedWrite{outcome};
            }
        });
    } catch (const AbandonedWrite& abandoned) {
        if (abandoned.outcome == WriteOutcome::failedSilently) {
            Messages::ShowMessage(Messages::SaveFailedText(fileName, kUnwritableText), Messages::Icon::Error);
        }
        return FALSE;
    } catch (const CException& error) {
        const QString cause = error.GetErrorMessage();
        Messages::ShowMessage(created ? Messages::SaveFailedText(fileName, cause)
                                      : Messages::InvalidFileNameText(fileName, cause),
                              Messages::Icon::Error);
        return FALSE;
    }
    SetPathName(path);
    SetModifiedFlag(FALSE);
    return TRUE;
}
