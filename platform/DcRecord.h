#pragma once
// One drawing call as the recording backend keeps it: the operation's name,
// its arguments in logical units as the caller passed them, and the pen,
// brush, font and modes selected at the time of the call.

#include "platform/CPen.h"
#include "platform/GdiTypes.h"

#include <QString>

#include <vector>

struct DcRecord {
    QString name;                  // "PolyPolyline", "TextOut", ...
    std::vector<CPoint> points;    // logical points in call order
    std::vector<LONG> counts;      // point counts of poly- calls
    std::vector<LONG> values;      // every other integer argument
    QString text;                  // TextOut's string
    CPen::Spec pen;
    LOGBRUSH brush;
    LOGFONT font;
    int rop2 = R2_COPYPEN;
    COLORREF textColor = 0;
    UINT textAlign = 0;
    int bkMode = OPAQUE;

    // One line: name, points, counts, values, text, then pen and brush.
    QString ToString() const;
};
