// The compound plot tool as a user drives it: a window selects the
// members, a click fixes the reference point and the next places the
// compound figure.
#include "core/draw_tools/CCompPlotDraw.h"

#include "figures/elements/CCompFigure.h"
#include "figures/elements/CDCircle.h"
#include "tests/plankeep/draw_tools/MeasureToolTestSupport.h"

#include <QSet>

namespace drawtest {

inline constexpr UINT kCompPlotCommand = 42174;

class CompPlotDrawTest : public DrawToolTest {
protected:
    std::vector<std::pair<UINT, CCompFigure>> Figures() const
    {
        std::vector<std::pair<UINT, CCompFigure>> figures;
        m_doc.DrawDataMap<CCompFigure>().ForEach(
            [&figures](UINT id, const CCompFigure& figure) { figures.emplace_back(id, figure); });
        std::sort(figures.begin(), figures.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        return figures;
    }
    static QList<UINT> Ids(const CUIntArray& ids)
    {
        QList<UINT> list;
        for (qsizetype i = 0; i < ids.GetSize(); ++i) {
            list.append(ids[i]);
        }
        return list;
    }
    void ClickAt(std::initializer_list<CDPoint> points)
    {
        ViewInputDriver driver(*m_view);
        for (const CDPoint& point : points) {
            driver.Move(point);
            driver.Click(point);
        }
    }
};

// The window selects what lies inside it only; the figure is placed by the
// reference point minus the second point and named after its ID; the
// members stay selected for the next figure, and clicks no longer reach the
// view's selection tool.
TEST_F(CompPlotDrawTest, WindowSelectionIsGroupedIntoPlacedFigures)
{
    const UINT line = m_doc.AddDrawData(CDSline(0, 0, 50, 50, m_doc.LayerCode(), 1, 1, 1, 0));
    const UINT circle = m_doc.AddDrawData(CDCircle(CDPoint(100, 50), 20, m_doc.LayerCode(), 1, 1, 1, 0));
    const UINT elsewhere = m_doc.AddDrawData(CDSline(300, 300, 350, 300, m_doc.LayerCode(), 1, 1, 1, 0));
    m_doc.SetSelectDataID(elsewhere);
    // A start abandoned after the window's first corner leaves the next
    // start its window.
    Run(kCompPlotCommand);
    ClickAt({{400, 400}});
    Run(kCompPlotCommand);
    ASSERT_NE(dynamic_cast<CCompPlotDraw*>(m_view->CurrentTool()), nullptr);
    EXPECT_EQ(m_doc.SelectDataNumber(), 0);

    ClickAt({{-10, -10}});
    EXPECT_EQ(m_doc.SelectDataNumber(), 0);
    ClickAt({{200, 100}});
    CUIntArray selected;
    ASSERT_TRUE(m_doc.SelectDataIDArray(selected));
    const QList<UINT> members = Ids(selected);
    EXPECT_EQ(QSet<UINT>(members.begin(), members.end()), (QSet<UINT>{line, circle}));
    ASSERT_NE(m_view->SelectionTool(), nullptr);
    EXPECT_EQ(m_view->SelectionTool()->GetSelectDataType(), SELECT_NONE);
    ClickAt({{140, 70}});
    EXPECT_EQ(m_doc.SelectDataNumber(), 2);
    ClickAt({{100, 50}, {40, 20}});

    const auto figures = Figures();
    ASSERT_EQ(figures.size(), 2u);
    for (const auto& [id, figure] : figures) {
        SCOPED_TRACE(id);
        EXPECT_EQ(figure.CompoundDataName(), QStringLiteral("CompPlotData_%1").arg(id));
        EXPECT_TRUE(PointIs(figure.PlotPoint(), 60, 30));
        CUIntArray ids;
        ASSERT_TRUE(figure.ElementDataID(ids));
        EXPECT_EQ(Ids(ids), members);
    }
    EXPECT_EQ(m_doc.UndoCount(), 2);
}

}  // namespace drawtest
