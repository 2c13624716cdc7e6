#pragma once
// What the spline tool tests share beside the drawing tool fixture: the
// stored splines in ID order and a comparison of their points.

#include "figures/elements/CDSpline.h"
#include "tests/plankeep/draw_tools/DrawToolTestSupport.h"

namespace drawtest {

struct SplineToolTest : DrawToolTest {
    std::vector<std::pair<UINT, CDSpline>> Splines() const
    {
        std::vector<std::pair<UINT, CDSpline>> splines;
        m_doc.DrawDataMap<CDSpline>().ForEach(
            [&splines](UINT id, const CDSpline& spline) { splines.emplace_back(id, spline); });
        std::sort(splines.begin(), splines.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        return splines;
    }
    // Press, one move and the release at another point.
    void Drag(const CDPoint& press, const CDPoint& release)
    {
        ViewInputDriver driver(*m_view);
        driver.LeftDown(press);
        driver.Move(release);
        driver.LeftUp(release);
    }
};

inline ::testing::AssertionResult PointsAre(const CDSpline& spline, const std::vector<CDPoint>& expected)
{
    CDPointArray points;
    spline.LinePts(points);
    bool same = points.GetSize() == static_cast<qsizetype>(expected.size());
    for (qsizetype i = 0; same && i < points.GetSize(); ++i) {
        same = std::fabs(points[i].X() - expected[i].X()) < 1e-9 && std::fabs(points[i].Y() - expected[i].Y()) < 1e-9;
    }
    if (same) {
        return ::testing::AssertionSuccess();
    }
    ::testing::AssertionResult failure = ::testing::AssertionFailure() << "points";
    for (qsizetype i = 0; i < points.GetSize(); ++i) {
        failure << " (" << points[i].X() << ", " << points[i].Y() << ")";
    }
    return failure;
}

}  // namespace drawtest
