// What the drawing tools share: picking datum elements, classifying the
// selection, and the drawing operations other tools borrow.
#include "core/draw_tools/CDataDraw.h"

#include "core/draw_tools/CSlineDraw.h"
#include "figures/codes/CDrawColor.h"
#include "figures/elements/CDCircle.h"
#include "figures/elements/CDCline.h"
#include "figures/elements/CJChar.h"
#include "tests/plankeep/draw_tools/DrawToolTestSupport.h"

#include <cmath>

namespace drawtest {

// An unregistered line tool with the shared operations in reach.
class DatumProbe : public CSlineDraw {
public:
    using CDataDraw::DatumCline;
    using CDataDraw::DatumSline1;
    using CDataDraw::DatumSline2;
    using CDataDraw::EllipseArcCurve;
    using CDataDraw::IsSelectedData;
    using CDataDraw::SelectOneDatumData;
};

class DataDrawTest : public DrawToolTest {
protected:
    UINT AddLine(double y, UINT layer = 1, UINT color = 1)
    {
        return m_doc.AddDrawData(CDSline(0, y, 10000, y, layer, color, 1, 1, 0));
    }
    UINT AddPolyline(double y)
    {
        CDPointArray points;
        points.Add(CDPoint(0, y));
        points.Add(CDPoint(5000, y + 1000));
        points.Add(CDPoint(10000, y));
        return m_doc.AddDrawData(CDCline(points));
    }
    UINT AddText()
    {
        return m_doc.AddDrawData(CJChar(QStringLiteral("文字"), CDPoint(100, 100), 5.0, 5.0, 0.0, 0.0, 0.0, 0.0, 1,
                                        1, FALSE, FALSE, FALSE, 1, 1, 1, 0, 128, FALSE));
    }

    DatumProbe m_probe;
};


// The selection decides the datum: a line and a polyline count as the
// line alone; three elements and a text are refused with their codes.
TEST_F(DataDrawTest, SelectionClassifiesIntoDatumCodes)
{
    const UINT line = AddLine(1000);
    const UINT polyline = AddPolyline(3000);
    m_doc.SetSelectDataID(polyline);
    m_doc.SetSelectDataID(line);
    EXPECT_EQ(m_probe.IsSelectedData(m_view), 1u);
    EXPECT_TRUE(LineIs(m_probe.DatumSline1(), {0, 1000, 10000, 1000}));
    EXPECT_TRUE(m_probe.DatumSline2().IsSlineEmpty());
    EXPECT_EQ(m_probe.DatumCline().GetNumber(), 0);

    m_doc.SetSelectDataID(AddLine(5000));
    EXPECT_EQ(m_probe.IsSelectedData(m_view), 12u);

    m_doc.RefreshDataIDArray();
    const UINT text = AddText();
    ASSERT_NE(text, 0u);
    m_doc.SetSelectDataID(text);
    ASSERT_EQ(m_doc.SelectDataNumber(), 1);
    EXPECT_EQ(m_probe.IsSelectedData(m_view), 11u);
}

// A first datum is picked only from an empty selection; then every line
// under the pick square becomes selected.
TEST_F(DataDrawTest, FirstDatumIsPickedOnlyFromAnEmptySelection)
{
    const UINT selected = AddLine(1000);
    const UINT other = AddLine(3000);
    m_doc.SetSelectDataID(selected);
    EXPECT_FALSE(m_probe.SelectOneDatumData(m_view, 0, CDPoint(5000, 3000)));
    EXPECT_EQ(m_doc.SelectDataNumber(), 1);
    EXPECT_FALSE(m_doc.IsDataSelected(other));

    m_doc.DelSelectDataID(selected);
    EXPECT_TRUE(m_probe.SelectOneDatumData(m_view, 0, CDPoint(5000, 3000)));
    EXPECT_TRUE(m_doc.IsDataSelected(other));
    EXPECT_EQ(m_doc.SelectDataNumber(), 1);
}

// Of two lines 5 mm apart, both under one pick square at this zoom, the
// datum pick takes the one nearer the point even when it comes second in
// store order.
TEST_F(DataDrawTest, DatumPickTakesTheNearerOfTwoLinesUnderThePickSquare)
{
    const UINT low = AddLine(3000);
    const UINT high = AddLine(3005);
    ViewInputDriver driver(*m_view);
    ASSERT_LE(std::abs(driver.DevicePoint(CDPoint(5000, 3000)).y - driver.DevicePoint(CDPoint(5000, 3005)).y),
              2 * CSelectData::kPickHalfSize);
    std::vector<UINT> order;
    m_doc.DrawDataMap<CDSline>().ForEach([&order](UINT id, const CDSline&) { order.push_back(id); });
    ASSERT_EQ(order.size(), 2u);
    const UINT second = order[1];
    const double nearerY = second == high ? 3005 : 3000;
    // 1 mm from the line second in store order, 4 mm from the other.
    const double pickY = second == high ? 3004 : 3001;

    EXPECT_TRUE(m_probe.SelectOneDatumData(m_view, 0, CDPoint(5000, pickY)));
    EXPECT_EQ(m_doc.SelectDataNumber(), 1);
    EXPECT_TRUE(m_doc.IsDataSelected(second));
    EXPECT_EQ(m_probe.IsSelectedData(m_view), 1u);
    EXPECT_TRUE(LineIs(m_probe.DatumSline1(), {0, nearerY, 10000, nearerY}));
    EXPECT_FALSE(m_doc.IsDataSelected(second == high ? low : high));
}

// Colour 0 draws a line in its own colour, any other colour in that
// colour; a line on a missing layer draws nothing.
TEST_F(DataDrawTest, SingleLineIsDrawnInItsOwnOrTheGivenColour)
{
    const CDrawColor* red = m_doc.ColorTable().PLookup(2);
    ASSERT_NE(red, nullptr);
    struct Case {
        UINT layer;
        COLORREF color;
        std::vector<COLORREF> pens;
    };
    const Case cases[] = {
        {1, 0, {red->GetColor()}},
        {1, RGB(1, 2, 3), {RGB(1, 2, 3)}},
        {300, 0, {}},
    };
    for (const Case& c : cases) {
        const std::unique_ptr<CDC> dc = PreparedRecorder();
        m_probe.DrawSingleLine(m_view, dc.get(), CDSline(1000, 0, 0, 0, c.layer, 2, 1, 1, 0), c.color);
        std::vector<COLORREF> pens;
        for (const DcRecord& record : dc->GetRecorder()->GetRecords()) {
            pens.push_back(record.pen.color);
            EXPECT_EQ(record.rop2, R2_COPYPEN);
        }
        EXPECT_EQ(pens, c.pens) << c.layer << " " << c.color;
    }
}

// The elliptic arc runs as one polyline with a point every 4 degrees of
// the parameter between its exact start and end.
TEST_F(DataDrawTest, EllipticArcIsOnePolylineOfFourDegreeSteps)
{
    const std::unique_ptr<CDC> dc = PreparedRecorder();
    EXPECT_TRUE(m_probe.EllipseArcCurve(dc.get(), 0, 0, 100, 50, 0.0, 0.0, 90.0));
    const std::vector<DcRecord>& records = dc->GetRecorder()->GetRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].name, QStringLiteral("Polyline"));
    std::vector<CPoint> expected{CPoint(100, 0)};
    const double pi = std::acos(-1.0);
    for (int degrees = 4; degrees <= 88; degrees += 4) {
        expected.emplace_back(static_cast<LONG>(std::floor(100 * std::cos(degrees * pi / 180) + 0.5)),
                              static_cast<LONG>(std::floor(50 * std::sin(degrees * pi / 180) + 0.5)));
    }
    expected.emplace_back(0, 50);
    EXPECT_EQ(records[0].points, expected);
}

}  // namespace drawtest
