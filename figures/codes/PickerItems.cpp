/*
 * Turns the process-wide code tables into rows for the pickers. Each public method fills a local
 * map from its table and gives an empty list when the table object is absent or the read fails.
 * Otherwise it hands the map to ItemsOf together with the strip size, the code to leave out and a
 * lambda that picks the text.
 */
#include "figures/codes/PickerItems.h"

#include "figures/codes/CDrawCode.h"

namespace {

// Codes 1..count in order, skipping `skipped` (0 skips nothing); a code
// missing from the table leaves no item.
template <class Map, class TextOf>
std::vector<PickerItems::Item> ItemsOf(const Map& table, int imageCount, UINT skipped, TextOf textOf)
{
    std::vector<PickerItems::Item> items;
    // The entry count serves as the highest code, so the codes have to run from 1 without gaps for
    // the last ones to be listed.
    const UINT count = static_cast<UINT>(table.GetCount());
    for (UINT code = 1; code <= count; ++code) {
        const auto* record = table.PLookup(code);
        if (code == skipped || record == nullptr) {
            continue;
        }
        // Leaving out a code closes its gap in the strip: with 16 skipped, code 15 takes image 14,
        // code 17 takes 15 and code 30 takes 28, the last of 29. Code 31 would reach 29 and gets
        // -1.
        const int image = skipped != 0 && code > skipped ? static_cast<int>(code) - 2 : static_cast<int>(code) - 1;
        items.push_back({textOf(*record), image < imageCount ? image : -1, code});
    }
    return items;
}

}  // namespace

std::vector<PickerItems::Item> PickerItems::Colors()
{
    CDrawColorMap table;
    if (CDrawCode::c_pCode == nullptr || !CDrawCode::c_pCode->ColorTable(table)) {
        return {};
    }
    return ItemsOf(table, kColorImages, 0, [](const CDrawColor& color) { return color.ColorShowName(); });
}

std::vector<PickerItems::Item> PickerItems::PenTypes()
{
    CDrawPenTypeMap table;
    if (CDrawCode::c_pCode == nullptr || !CDrawCode::c_pCode->PnTypTable(table)) {
        return {};
    }
    return ItemsOf(table, kPenTypeImages, kReservedPenType,
                   [](const CDrawPenType& penType) { return penType.PenTypeShowName(); });
}

std::vector<PickerItems::Item> PickerItems::PenWidths()
{
    CDrawPenWidthMap table;
    if (CDrawCode::c_pCode == nullptr || !CDrawCode::c_pCode->PnWdtTable(table)) {
        return {};
    }
    return ItemsOf(table, kPenWidthImages, 0, [](const CDrawPenWidth& width) { return width.PenWidthName(); });
}

std::vector<PickerItems::Item> PickerItems::Arrows()
{
    CArrowShapeMap table;
    if (CDrawCode::c_pCode == nullptr || !CDrawCode::c_pCode->ArrowTable(table)) {
        return {};
    }
    return ItemsOf(table, kArrowImages, 0, [](const CArrowShape& arrow) { return arrow.ShapeShowName(); });
}
