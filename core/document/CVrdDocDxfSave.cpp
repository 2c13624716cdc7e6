// Saving the drawing as DXF: the export hand-over to the DXF converter and
// the write into a temporary file that replaces the target only when the
// whole file was written, so a failed save leaves the previous file as it was.

#include "core/document/CVrdDoc.h"

#include "core/document/DxfSaveSeam.h"
#include "dxf/CDrexaert.h"
#include "platform/CException.h"
#include "platform/FileSystem.h"
#include "platform/Messages.h"

namespace {

// The cause shown when the converter stopped without an exception of its own.
const QString kUnwritableText = QStringLiteral("DXF ファイルに書き出せない値があったため、保存を中止しました。");

DxfSaveSeam::DeviceWrapper& Wrapper()
{
    static DxfSaveSeam::DeviceWrapper wrapper;
    return wrapper;
}

// The lines the DXF file carries: the drawing's own lines, plus the lines of
// every line hatching when there is one (DXF gets line hatchings as lines).
// `scratch` holds that combined map.
const ElementMap<CDSline>& DxfExportLineMap(const CVrdDoc& doc, ElementMap<CDSline>& scratch)
{
    if (doc.Stores().Map<CHatchValue>().IsEmpty()) {
        return doc.Stores().Map<CDSline>();
    }
    doc.SeparateHatchValue(scratch);
    return scratch;
}

// Hands the document's paper, scale, tables and element maps to the
// converter, converts and writes; FALSE when the file could not be written
// whole. The converter only reads what it is handed.
BOOL WriteDrawData(const CVrdDoc& doc, CDrexaert& converter)
{
    // The paper and the tables are small: the converter gets copies.
    CDrawingPaper paper = doc.DrawingPaper();
    CDrawLayerMap layers = doc.LayerTable();
    converter.SetDrawingPaper(&paper);
    converter.SetDrawScale(doc.DrawScale());
    converter.SetLayerTable(&layers);
    converter.SetTypeTable(&doc.PenTypeTable());
    ElementMap<CDSline> scratchLines;
    const ElementMap<CDSline>& lines = DxfExportLineMap(doc, scratchLines);
    doc.Stores().ForEachMap([&converter]<class T>(const ElementMap<T>& map) {
        if constexpr (CDrexaert::kExportsMap<T>) {
            converter.SetDrawDataMap(&map);
        }
    });
    converter.SetDrawDataMap(&lines);
    converter.ConvertVrdToDxf();
    return converter.WriteDxfFile();
}

}  // namespace

void DxfSaveSeam::SetDeviceWrapper(DeviceWrapper wrapper)
{
    Wrapper() = std::move(wrapper);
}

BOOL CVrdDoc::DxfSaveDocument(const QString& path)
{
    QString failure;
    try {
        FileSystem::SaveAtomically(path, [this, &failure](QIODevice& file) {
            std::unique_ptr<QIODevice> wrapped = Wrapper() ? Wrapper()(file) : nullptr;
            CDrexaert converter(wrapped ? *wrapped : file);
            if (!WriteDrawData(*this, converter)) {
                failure = kUnwritableText;
                // Abandons the temporary file: the target stays as it was.
                throw CFileException(CFileException::genericException, {}, kUnwritableText);
            }
        });
    } catch (const CException& error) {
        Messages::ShowMessage(Messages::SaveFailedText(FileSystem::FileName(path),
                                                       failure.isEmpty() ? error.GetErrorMessage() : failure),
                              Messages::Icon::Error);
        return FALSE;
    }
    SetPathName(path);
    SetModifiedFlag(FALSE);
    return TRUE;
}
