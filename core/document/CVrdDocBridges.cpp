#include "core/document/CVrdDoc.h"

#include "core/document/ContentConverter.h"
#include "core/document/DrawingContent.h"
#include "dxf/CDrexaert.h"
#include "platform/CException.h"
#include "platform/FileSystem.h"
#include "platform/Messages.h"

#include <QFile>

namespace {

const QString kNoConverterText = QStringLiteral("この形式の変換機能は組み込まれていません。");
// The cause shown when a converter failed without a message of its own.
const QString kUnreadableText = QStringLiteral("図面として読み込めない内容が含まれています。");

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
        if (!converter.ReadDxfFile()) {
            return converter.ReadResult();
        }
        converter.SetDrawingPaper(&content.paper);
        converter.SetDrawScale(content.scaleDenominator);
        converter.SetDrawDataID(&content.nextId);
        converter.SetLayerTable(&content.layers);
        content.stores.ForEachMap([&converter]<class T>(ElementMap<T>& map) {
            if constexpr (CDrexaert::kTakesMap<T>) {
                converter.SetDrawDataMap(&map);
            }
        });
        converter.ConvertDxfToVrd();
        return ReadOutcome::read;
    }
};

}  // namespace

BOOL CVrdDoc::DxfOpenDocument(const QString& path)
{
    DxfContentConverter converter;
    return OpenWithConverter(path, converter);
}
BOOL CVrdDoc::SxfOpenDocument(const QString& path) { return ReportMissingConverter(path, true); }
BOOL CVrdDoc::SfcOpenDocument(const QString& path) { return ReportMissingConverter(path, true); }
BOOL CVrdDoc::JwwOpenDocument(const QString& path) { return ReportMissingConverter(path, true); }
BOOL CVrdDoc::SxfSaveDocument(const QString& path) { return ReportMissingConverter(path, false); }
BOOL CVrdDoc::SfcSaveDocument(const QString& path) { return ReportMissingConverter(path, false); }
BOOL CVrdDoc::JwwSaveDocument(const QString& path) { return ReportMissingConverter(path, false); }

BOOL CVrdDoc::OpenWithConverter(const QString& path, ContentConverter& converter)
{
    const QString fileName = FileSystem::FileName(path);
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
    // The converter starts from this drawing's tables, as a native file
    // that lacks a table keeps the document's.
    content.paper = m_paper;
    content.scaleIndex = m_scaleIndex;
    content.nextId = m_nextDataId;
    content.groups = m_groups;
    content.layers = m_layers;
    content.colors = m_colors;
    content.penTypes = m_penTypes;
    content.penWidths = m_penWidths;
    content.fonts = m_fonts;
    ReadOutcome outcome = ReadOutcome::failedSilently;
    try {
        outcome = converter.ReadContent(file, content);
    } catch (const CException& error) {
        return fail(error.GetErrorMessage());
    }
    switch (outcome) {
    case ReadOutcome::read:
        break;
    case ReadOutcome::failedShown:
        return FALSE;
    case ReadOutcome::failedSilently:
        return fail(kUnreadableText);
    }
    CommitDrawingContent(content);
    SetPathName(path);
    SetModifiedFlag(FALSE);
    return TRUE;
}
