/*
 * Builds a document's layer name list and converts between its entries and layer codes.
 */
#include "core/dialogs/LayerChoice.h"

#include "core/document/CVrdDoc.h"

namespace {

constexpr UINT kLastLayerCode = 256;

}  // namespace

QStringList LayerChoice::Names(const CVrdDoc* doc)
{
    QStringList names;
    if (doc == nullptr) {
        return names;
    }
    const CDrawLayerMap& table = doc->LayerTable();
    // Codes without a layer are skipped, so entry and code drift apart: with only layers 1 and 3,
    // code 3 is entry 1.
    for (UINT code = 1; code <= kLastLayerCode; ++code) {
        if (const CDrawLayer* found = table.PLookup(code)) {
            names.append(found->LayerName());
        }
    }
    return names;
}

int LayerChoice::IndexOf(const CVrdDoc* doc, UINT code)
{
    CDrawLayer found;
    if (doc == nullptr || !doc->SearchLayerData(code, found)) {
        return 0;
    }
    // The search is by name, so when two layers share one, the first entry is returned.
    const int index = static_cast<int>(Names(doc).indexOf(found.LayerName()));
    return index < 0 ? 0 : index;
}

UINT LayerChoice::CodeNamed(const CVrdDoc* doc, const QString& name)
{
    return doc == nullptr ? 0 : doc->SearchLayerCode(name);
}
