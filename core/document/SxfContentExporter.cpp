/*
 * Has CStelmert write the drawing to a temporary file, since it writes by path, and then copies
 * that file into the caller's device. Refusals come back as a WriteOutcome, while trouble with the
 * folder, the file or the device is thrown as CFileException.
 */
#include "core/document/SxfContentExporter.h"

#include "platform/CException.h"
#include "sxf/CStelmert.h"

#include <QFile>
#include <QIODevice>
#include <QTemporaryDir>

namespace {

// Bytes copied from the written file into the device at a time.
constexpr qint64 kCopyBlock = 1 << 16;

}  // namespace

WriteOutcome SxfContentExporter::WriteContent(const ExportDrawing& drawing, QIODevice& device)
{
    // Paper, stores and lines are required here; the layer, colour, pen and font tables are handed
    // on unchecked.
    if (!drawing.paper || !drawing.stores || !drawing.lines) {
        return WriteOutcome::failedSilently;
    }
    // The folder and the file in it are deleted when this object goes out of scope, on a throw as
    // well.
    QTemporaryDir folder;
    if (!folder.isValid()) {
        throw CFileException(CFileException::genericException, QString(), folder.errorString());
    }
    const QString path = folder.filePath(m_form == SxfForm::P21 ? QStringLiteral("drawing.p21")
                                                                : QStringLiteral("drawing.sfc"));
    // A write only reads what it is handed; the converter's hand-over takes
    // the pointers that reading fills.
    CStelmert converter;
    converter.SetDrawingPaper(*drawing.paper);
    converter.SetDrawScale(drawing.scaleDenominator);
    converter.SetLayTable(const_cast<CDrawLayerMap*>(drawing.layers));
    converter.SetColTable(const_cast<CDrawColorMap*>(drawing.colors));
    converter.SetTypTable(const_cast<CDrawPenTypeMap*>(drawing.penTypes));
    converter.SetWdtTable(const_cast<CDrawPenWidthMap*>(drawing.penWidths));
    converter.SetFonTable(const_cast<CDrawFontMap*>(drawing.fonts));
    drawing.stores->ForEachMap([&converter, &drawing]<class T>(const ElementMap<T>& map) {
        if constexpr (CStelmert::kTakesMap<T>) {
            const ElementMap<T>* handed = &map;
            // Lines come from the drawing's separate line map, which takes the place of the
            // store's own map for that kind.
            if constexpr (std::is_same_v<T, CDSline>) {
                handed = drawing.lines;
            }
            converter.SetDrawDataMap(const_cast<ElementMap<T>*>(handed));
        }
    });
    const BOOL written = m_form == SxfForm::P21 ? converter.WriteSxfFile(path) : converter.WriteSfcFile(path);
    if (!written) {
        // Tells the caller whether the converter has already shown the failure, so that it is not
        // reported twice or lost.
        return converter.WriteFailureShown() ? WriteOutcome::failedShown : WriteOutcome::failedSilently;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw CFileException(CFileException::genericException, path, file.errorString());
    }
    QByteArray block;
    // A file of 150000 bytes goes over in blocks of 65536, 65536 and 18928. A short write counts
    // as a full device, and what was copied before stays there.
    while (!(block = file.read(kCopyBlock)).isEmpty()) {
        if (device.write(block) != block.size()) {
            throw CFileException(CFileException::diskFull, QString(), device.errorString());
        }
    }
    // An empty block ends the loop both at the end of the file and on a read error; this check
    // tells them apart.
    if (file.error() != QFileDevice::NoError) {
        throw CFileException(CFileException::genericException, path, file.errorString());
    }
    return WriteOutcome::written;
}
