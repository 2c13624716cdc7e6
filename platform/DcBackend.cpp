#include "platform/DcBackend.h"

void DcBackend::DrawPolylines(const DcState& state, const QPoint* points, const int* counts, int polylineCount)
{
    QPainterPath outline;
    for (int i = 0; i < polylineCount; ++i) {
        outline.moveTo(points[0]);
        for (int k = 1; k < counts[i]; ++k) {
            outline.lineTo(points[k]);
        }
        points += counts[i];
    }
    DrawShape(state, nullptr, &outline);
}
