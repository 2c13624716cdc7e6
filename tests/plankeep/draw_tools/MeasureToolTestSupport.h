#pragma once
// The dimension tools as a user drives them on the headless view: the
// drawing tools' fixture with the dimension style in the in-memory
// profile, the current layer's scale set by the test, and the stored
// dimensions read back in the order of their IDs.

#include "figures/codes/CDrawLayer.h"
#include "tests/plankeep/draw_tools/DrawToolTestSupport.h"

#include <QString>

namespace drawtest {

inline constexpr UINT kLineMeasureCommand = 42068;
inline constexpr UINT kAngleMeasureCommand = 42069;
inline constexpr UINT kTwoLineAngleCommand = 42070;
// What the status bar showed before a dimension command started.
const char16_t* const kEarlierStatus = u"[直線] 起点を指示してください。";

inline ::testing::AssertionResult PointIs(const CDPoint& point, double x, double y)
{
    if (std::fabs(point.X() - x) < 1e-4 && std::fabs(point.Y() - y) < 1e-4) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "point (" << point.X() << ", " << point.Y() << ")";
}

class MeasureToolTest : public DrawToolTest {
protected:
    MeasureToolTest() { m_view->SetTxtStatusBar(QString::fromUtf16(kEarlierStatus)); }

    void SetCurrentLayerScale(double scale)
    {
        CDrawLayer layer;
        ASSERT_TRUE(m_doc.SearchLayerData(m_doc.LayerCode(), layer));
        layer.ChangeLayerScale(scale);
        m_doc.ChangeLayerData(m_doc.LayerCode(), layer);
        m_doc.SetModifiedFlag(FALSE);
    }
    static void WriteStyle(const char* key, int value)
    {
        Profile::WriteProfileInt(QStringLiteral("Measure Style"), QLatin1String(key), value);
    }
    static void WriteStyle(const char* key, const char* text)
    {
        Profile::WriteProfileString(QStringLiteral("Measure Style"), QLatin1String(key), QString::fromLatin1(text));
    }

    template <class Measure>
    std::vector<std::pair<UINT, Measure>> Stored() const
    {
        std::vector<std::pair<UINT, Measure>> stored;
        m_doc.DrawDataMap<Measure>().ForEach([&stored](UINT id, const Measure& m) { stored.emplace_back(id, m); });
        std::sort(stored.begin(), stored.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        return stored;
    }
    // Clicks, and moves before each click, as a mouse gives them.
    void ClickAll(std::initializer_list<CDPoint> points)
    {
        ViewInputDriver driver(*m_view);
        for (const CDPoint& point : points) {
            driver.Move(point);
            driver.Click(point);
        }
    }
};

}  // namespace drawtest
