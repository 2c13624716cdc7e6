#pragma once
// Shared setup of the hatch tests: a recording device context with logical
// units equal to device pixels, outlines in an outline map, and a look at
// the region a hatch built.

#include "figures/codes/CDrawCode.h"
#include "figures/elements/CHatching.h"
#include "platform/CDC.h"
#include "platform/RecordingBackend.h"

#include <vector>

namespace hatchtest {

constexpr UINT kWndScale = 100;

inline void AttachRecorder(CDC& dc, int pixels = 4000)
{
    DeviceFacts facts;
    facts.pixels = QSize(pixels, pixels);
    dc.AttachRecorder(facts);
}

inline CDCline Polygon(std::initializer_list<CDPoint> points)
{
    CDPointArray array;
    for (const CDPoint& p : points) {
        array.Add(p);
    }
    return CDCline(array);
}

inline CDCline Square(double x, double y, double size)
{
    return Polygon({CDPoint(x, y), CDPoint(x + size, y), CDPoint(x + size, y + size), CDPoint(x, y + size),
                    CDPoint(x, y)});
}

template <class Shape>
CCompoundCurve Outline(const Shape& shape)
{
    CCompoundCurve curve;
    curve.SetCompoundCurve(shape, 1);
    return curve;
}

inline CUIntArray Ids(std::initializer_list<UINT> values)
{
    CUIntArray ids;
    for (UINT v : values) {
        ids.Add(v);
    }
    return ids;
}

// Pen width 1 (0.1 mm) and colour 1 (red) in the code tables.
inline void AddDrawCodes()
{
    CDrawCode::c_pCode->AddPnWdtData(CDrawPenWidth(QStringLiteral("0.1mm"), 0.1));
    CDrawCode::c_pCode->AddColorData(CDrawColor(QStringLiteral("赤"), QStringLiteral("red"), 255, 0, 0));
}

// The two points of every LineTo call, in order.
inline std::vector<std::pair<CPoint, CPoint>> Lines(const RecordingBackend& recorder)
{
    std::vector<std::pair<CPoint, CPoint>> lines;
    for (const DcRecord& record : recorder.GetRecords()) {
        if (record.name == QLatin1String("LineTo")) {
            lines.emplace_back(record.points[0], record.points[1]);
        }
    }
    return lines;
}

}  // namespace hatchtest
