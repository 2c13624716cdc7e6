/*
 * Formats one recorded call as a single line of text, for which optional parts are left out when
 * empty. Font, text colour, alignment and background mode do not appear, so records differing only
 * in those give equal lines.
 */
#include "platform/DcRecord.h"

namespace {

QString ColorText(COLORREF color)
{
    return QStringLiteral("#%1%2%3")
        .arg(GetRValue(color), 2, 16, QLatin1Char('0'))
        .arg(GetGValue(color), 2, 16, QLatin1Char('0'))
        .arg(GetBValue(color), 2, 16, QLatin1Char('0'));
}

}  // namespace

QString DcRecord::ToString() const
{
    QString line = name;
    for (const CPoint& point : points) {
        line += QStringLiteral(" (%1,%2)").arg(point.x).arg(point.y);
    }
    if (!counts.empty()) {
        line += QStringLiteral(" counts");
        for (LONG count : counts) {
            line += QStringLiteral(" %1").arg(count);
        }
    }
    for (LONG value : values) {
        line += QStringLiteral(" %1").arg(value);
    }
    // A null string means no text; an empty one that is not null still prints as a pair of quotes.
    if (!text.isNull()) {
        line += QStringLiteral(" \"%1\"").arg(text);
    }
    line += QStringLiteral(" pen=%1/%2/%3").arg(pen.style).arg(pen.width).arg(ColorText(pen.color));
    line += QStringLiteral(" brush=%1/%2").arg(brush.lbStyle).arg(ColorText(brush.lbColor));
    line += QStringLiteral(" rop=%1").arg(rop2);
    return line;
}
