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
    // A member added here is compared and copied by the two functions below.
};

// Whether two pens are the same pen.
bool SamePenSpec(const CPen::Spec& a, const CPen::Spec& b);
// Whether two states draw alike, their clip regions apart.
bool SameExceptClip(const DcState& a, const DcState& b);
// The same, leaving out also the modes that every text sets before it
// draws: text colour, background mode and character spacing.
bool SameExceptClipAndTextModes(const DcState& a, const DcState& b);
// Copies every member but the clip region and its generation. A region is
// shared by its copies through a count that every copy changes: states
// copied on several threads at once from one clip would all write it.
void AssignExceptClip(DcState& to, const DcState& from);
