/*
 * Builds the default page choice and returns it through a selector that uses only the number of
 * size names and cannot cancel.
 */
#include "pdf/pages/PageSelector.h"

void PageSelection::FillDefaults(qsizetype pages, std::vector<int>& chosen, std::vector<int>& layers,
                                 std::vector<int>& scales)
{
    // A negative page count gives three empty arrays; whatever the arrays held before is replaced.
    const auto count = static_cast<size_t>(pages < 0 ? 0 : pages);
    chosen.assign(count, 1);
    layers.resize(count);
    scales.assign(count, kDefaultScale);
    for (size_t i = 0; i < count; ++i) {
        layers[i] = static_cast<int>(i + 1);
    }
}

int DefaultPageSelector::SelectPages(const QString&, const QStringList& sizeNames, std::vector<int>& chosen,
                                     std::vector<int>& layers, std::vector<int>& scales)
{
    PageSelection::FillDefaults(sizeNames.size(), chosen, layers, scales);
    return 1;
}
