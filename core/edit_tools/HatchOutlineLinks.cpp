/*
 * Maps the frame first and the islands after it, and writes to the hatch only once the frame is
 * known to have a new number.
 */
#include "core/edit_tools/HatchOutlineLinks.h"

#include "figures/elements/CHatching.h"

bool HatchOutlineLinks::Renumber(CHatching& hatch, const std::function<UINT(UINT)>& mapOutline)
{
    // A hatch without a frame is treated like one whose frame maps to 0, without calling the
    // mapping.
    const UINT frame = hatch.IsHatchingFrameEmpty() ? 0 : mapOutline(hatch.GetFrameShapeID());
    if (frame == 0) {
        return false;
    }
    CUIntArray islands;
    CUIntArray kept;
    hatch.GetHollowOutShapeID(islands);
    for (qsizetype i = 0; i < islands.GetSize(); ++i) {
        if (const UINT island = mapOutline(islands[i]); island != 0) {
            kept.Add(island);
        }
    }
    hatch.ChangeFrameShapeID(frame);
    if (!kept.IsEmpty()) {
        // Islands 4, 7 and 9 with 7 mapped to 0 leave a count of 2 and the two new numbers, in
        // their old order.
        hatch.ChangeHollowOutShape(static_cast<UINT>(kept.GetSize()), kept);
    } else if (hatch.GetHollowOutShapeNumber() != 0) {
        // The island list cannot be emptied on its own: the frame is set
        // afresh, and the codes that resets are put back.
        const UINT color = hatch.ColorCode(), type = hatch.TypeCode(), width = hatch.WidthCode();
        const UINT font = hatch.FontCode();
        hatch.SetHatchingFrame(frame, 0, kept, hatch.LayerCode(), hatch.IsDataSelect());
        hatch.ChangeColorCode(color);
        hatch.ChangeTypeCode(type);
        hatch.ChangeWidthCode(width);
        hatch.ChangeFontCode(font);
    }
    return true;
}
