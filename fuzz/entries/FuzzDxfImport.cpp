#include "fuzz/entries/FuzzDxfImport.h"

#include "core/document/DrawingContent.h"
#include "dxf/CDrexaert.h"
#include "figures/codes/CDrawCode.h"
#include "fuzz/entries/FuzzEnvironment.h"
#include "platform/CException.h"

#include <QBuffer>
#include <QByteArray>

#include <algorithm>
#include <new>

// A damaged file ends in the reader's failure or a CException; anything else
// escaping, a crash or a hang is a fault the fuzzer should report.
void FuzzDxfImport(const uint8_t* data, size_t size)
{
    FuzzEnvironment::InputScope scope;
    // The import looks the code tables up and changes none of them.
    FuzzEnvironment::KeepStartupTables();
    QByteArray bytes = FuzzEnvironment::Bytes(data, size);
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::ReadOnly)) {
        return;
    }
    try {
        // The content a drawing opens into (outliving the converter, which
        // borrows its tables), its layers the start-up table.
        DrawingContent content;
        CDrexaert converter(buffer);
        CDrawCode::c_pCode->LayerTable(content.layers);
        converter.SetDrawingPaper(&content.paper);
        converter.SetDrawDataID(&content.nextId);
        converter.SetLayerTable(&content.layers);
        // Block inserts may place a block many times from a few bytes (a
        // MINSERT grid), up to the two million placements an open allows:
        // one placement for every 16 bytes of input (at least 64) here, so
        // that what passes keeps to the memory rule.
        converter.SetExpansionLimit(static_cast<qsizetype>(std::max<size_t>(size / 16, 64)));
        content.stores.ForEachMap([&converter]<class T>(ElementMap<T>& map) {
            if constexpr (CDrexaert::kTakesMap<T>) {
                converter.SetDrawDataMap(&map);
            }
        });
        // As an open does: the entities read on a thread of their own and
        // converted here while they are read.
        converter.ReadAndConvertDxfFile();
    } catch (const CException&) {
    } catch (const std::bad_alloc&) {
    }
}
