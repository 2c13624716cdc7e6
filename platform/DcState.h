#pragma once
// The drawing state of a device context that its backends read: mapping,
// copies of the selected pen, brush and font, raster operation, text and
// background settings, brush origin and clip region (device units).

#include "platform/CPen.h"
#include "platform/DcMapping.h"
#include "platform/GdiTypes.h"

#include <QRegion>

#include <optional>

struct DcState {
    DcMapping mapping;
    CPen::Spec pen;                 // black cosmetic pen by default
    LOGBRUSH brush{BS_SOLID, RGB(255, 255, 255), 0};
    LOGFONT font;
    int rop2 = R2_COPYPEN;
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF bkColor = RGB(255, 255, 255);
    int bkMode = OPAQUE;
    UINT textAlign = TA_LEFT | TA_TOP;
    int charExtra = 0;              // logical units added to every character
    int polyFillMode = ALTERNATE;
    CPoint brushOrg;                // device units
    // No value: no clip region (the whole surface). An empty region clips
    // everything away.
    std::optional<QRegion> clip;
    unsigned clipGeneration = 0;    // changes whenever clip changes
};
