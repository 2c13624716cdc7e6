/*
 * Lets CStelmert fill the content's own layer table, ID counter and element maps through pointers,
 * then tidies the result. The pointers must be set before the read, and paper and scale are
 * fetched after it succeeds. The clean-up first drops empty elements, then fills whose frame is
 * gone.
 */
#include "core/document/SxfContentConverter.h"

#include "core/document/DrawingContent.h"
#include "sxf/CStelmert.h"

#include <QFile>

#include <vector>

ReadOutcome SxfContentConverter::ReadContent(QIODevice& stream, DrawingContent& content)
{
    // The converter opens the file itself by name, so a stream that is no QFile or has no name
    // fails without a message.
    const auto* file = qobject_cast<const QFile*>(&stream);
    if (!file || file->fileName().isEmpty()) {
        return ReadOutcome::failedSilently;
    }
    CStelmert converter;
    converter.SetLayTable(&content.layers);
    converter.SetDrawDataID(&content.nextId);
    content.stores.ForEachMap([&converter]<class T>(ElementMap<T>& map) {
        // Kinds the converter has no map for are skipped at compile time.
        if constexpr (CStelmert::kTakesMap<T>) {
            converter.SetDrawDataMap(&map);
        }
    });
    const BOOL read = m_form == SxfForm::P21 ? converter.ReadSxfFile(file->fileName())
                                             : converter.ReadSfcFile(file->fileName());
    if (!read) {
        return converter.ReadResult();
    }
    converter.GetDrawingPaper(content.paper);
    content.hasScaleDenominator = true;
    content.scaleDenominator = converter.GetDrawScale();
    content.layers.ForEach([](UINT, CDrawLayer& layer) { layer.ChangeLayerScale(1.0); });
    // The document stores no empty element (a figure whose only member was
    // dropped, an outline without parts): they are left out here as well.
    content.stores.ForEachMap([]<class T>(ElementMap<T>& map) {
        // IDs are gathered first because removing entries during ForEach would change the map
        // being walked.
        std::vector<UINT> empty;
        map.ForEach([&empty](UINT id, const T& element) {
            if (ElementKindTraits<T>::IsEmpty(element)) {
                empty.push_back(id);
            }
        });
        for (const UINT id : empty) {
            map.RemoveKey(id);
        }
    });
    // A fill without its frame outline has nothing to fill.
    const ElementMap<CCompoundCurve>& outlines = content.stores.Map<CCompoundCurve>();
    // This has to follow the removal of empty elements: if outline 7 was just dropped as empty, a
    // fill with frame 7 goes too.
    content.stores.ForEachMap([&outlines]<class T>(ElementMap<T>& map) {
        if constexpr (ElementKindTraits<T>::isHatching) {
            std::vector<UINT> orphans;
            map.ForEach([&](UINT id, const T& fill) {
                if (!outlines.Contains(fill.GetFrameShapeID())) {
                    orphans.push_back(id);
                }
            });
            for (const UINT id : orphans) {
                map.RemoveKey(id);
            }
        }
    });
    return ReadOutcome::read;
}
