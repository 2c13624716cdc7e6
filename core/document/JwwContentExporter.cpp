/*
 * Hands the parts of an ExportDrawing to a CWallinert, which then writes them through a storing
 * CArchive on the device. Stores and lines are required, while paper, layers and fonts are passed
 * on only when present.
 */
#include "core/document/JwwContentExporter.h"

#include "jww/CWallinert.h"
#include "platform/CArchive.h"

#include <QFile>

WriteOutcome JwwContentExporter::WriteContent(const ExportDrawing& drawing, QIODevice& device)
{
    if (drawing.stores == nullptr || drawing.lines == nullptr) {
        return WriteOutcome::failedSilently;
    }
    CWallinert converter;
    if (drawing.paper != nullptr) {
        converter.SetDrawingPaper(drawing.paper->PaperType(), drawing.paper->PaperOrient());
    }
    if (drawing.layers != nullptr) {
        converter.SetLayerTable(*drawing.layers);
    }
    if (drawing.fonts != nullptr) {
        converter.SetFontsTable(*drawing.fonts);
    }
    converter.SetDrawDataID(drawing.nextId);
    drawing.stores->ForEachMap([&converter, &drawing]<class T>(const ElementMap<T>& map) {
        // The line map comes from drawing.lines, which may also hold hatch lines; kinds CWallinert
        // does not take are left out at compile time.
        if constexpr (std::is_same_v<T, CDSline>) {
            converter.SetDrawDataTable(*drawing.lines);
        } else if constexpr (CWallinert::kTakesMap<T>) {
            converter.SetDrawDataTable(map);
        }
    });
    CArchive ar(&device, CArchive::store);
    // The cast gives null for a device that is not a QFile, and no name is set then.
    if (const auto* file = qobject_cast<const QFile*>(&device)) {
        ar.SetFileName(file->fileName());
    }
    converter.WriteJwwFile(ar);
    ar.Close();
    return WriteOutcome::written;
}
