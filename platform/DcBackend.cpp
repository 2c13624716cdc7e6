/*
 * Default batch drawing: the polylines become the subpaths of one outline for a single DrawShape
 * call, and the texts go to DrawText one by one in order.
 */
#include "platform/DcBackend.h"

void DcBackend::DrawPolylines(const DcState& state, const QPoint* points, const int* counts, int polylineCount)
{
    QPainterPath outline;
    for (int i = 0; i < polylineCount; ++i) {
        outline.moveTo(points[0]);
        for (int k = 1; k < counts[i]; ++k) {
            outline.lineTo(points[k]);
        }
        // The polylines lie end to end in the array.
        points += counts[i];
    }
    DrawShape(state, nullptr, &outline);
}

void DcBackend::DrawTexts(const DcState& state, const TextRun* runs, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        DrawText(state, runs[i]);
    }
}
