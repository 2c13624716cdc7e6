/*
 * Walks from the line's start through the points to its end, so three points give at most four
 * pieces.
 */
#include "core/edit_tools/LineDivision.h"

#include "figures/elements/CDSline.h"

BOOL LineDivision::DivideAtPoints(const CDSline& line, const CDPointArray& points, CDSlineArray& pieces)
{
    pieces.RemoveAll();
    if (points.IsEmpty()) {
        return FALSE;
    }
    CDPoint from = line.StartPt();
    const auto addPiece = [&](const CDPoint& to) {
        const CDSline piece(from, to, line.LayerCode(), line.ColorCode(), line.TypeCode(), line.WidthCode(), 0);
        if (!piece.IsSlineEmpty()) {
            pieces.Add(piece);
        }
        // Advances even when the piece was dropped, so a repeated point costs nothing but its
        // empty piece.
        from = to;
    };
    for (const CDPoint& point : points) {
        addPiece(point);
    }
    addPiece(line.EndPt());
    return TRUE;
}
