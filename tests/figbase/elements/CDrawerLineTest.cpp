/*
 * Checks a leader line, which joins a path, an arrowhead at its first point and a text, in its
 * record, its drawing and its editing. The drawing tests fill the shared code tables, attach a
 * recorder to the device context and then read back the recorded calls instead of pixels. The
 * remaining tests need neither tables nor a device context and work on the leader alone.
 */
#include "figures/elements/CDrawerLine.h"

#include "figures/codes/CodeTablesGuard.h"
#include "tests/figbase/codes/ArchiveBytes.h"
#include "tests/figbase/elements/HatchTestSupport.h"

#include <gtest/gtest.h>

using namespace archive_bytes;

namespace {

// The guard is declared first, so it is built before the constructor body fills the shared tables
// and is destroyed last, after the device context.
class CDrawerLineDrawTest : public ::testing::Test {
protected:
    CDrawerLineDrawTest()
    {
        CDrawCode* codes = CDrawCode::c_pCode;
        codes->InitializeLayerTable();
        codes->InitializeColorTable();
        codes->InitializePnTypTable();
        codes->InitializePnWdtTable();
        codes->InitializeArrowTable();
        hatchtest::AttachRecorder(m_dc);
    }

    // Every point the drawing calls after the path's own were given.
    std::vector<CPoint> ArrowPoints() const
    {
        std::vector<CPoint> points;
        for (const DcRecord& record : m_dc.GetRecorder()->GetRecords()) {
            // Points of PolylineTo and LineTo are left out because the path itself is drawn with
            // these calls; what remains is used to judge the arrowhead.
            if (record.name != QLatin1String("PolylineTo") && record.name != QLatin1String("LineTo")) {
                points.insert(points.end(), record.points.begin(), record.points.end());
            }
        }
        return points;
    }

    // Builds an unselected leader with no text content, so that a test varies just the path and
    // the arrow code.
    static CDrawerLine Leader(std::initializer_list<CDPoint> points, UINT arrowCode)
    {
        CDrawerLine leader;
        leader.SetDrawerLine(hatchtest::Polygon(points), arrowCode, 1.0, FALSE, CJChar(), 1, 1, 1, 1, 1, 0);
        return leader;
    }

    CodeTablesGuard m_guard;
    CDC m_dc;
};

}  // namespace

TEST(CDrawerLineRecord, DefaultRecordIs340BytesAndRoundTrips)
{
    CDrawerLine leader;
    const QByteArray bytes = Store(leader);
    EXPECT_EQ(bytes.size(), 340);
    CDrawerLine loaded;
    // The target starts with a different arrow code, so the comparison below fails unless loading
    // overwrites it.
    loaded.ChangeArrowCode(9);
    Load(bytes, loaded);
    EXPECT_TRUE(loaded == CDrawerLine());
}

// The arrowhead's tip sits on the first point and the head points away from
// the path: for a path leaving (0, 0) along +x it lies at x >= 0.
TEST_F(CDrawerLineDrawTest, ArrowheadPointsAwayFromThePath)
{
    CDrawerLine leader = Leader({CDPoint(0, 0), CDPoint(10, 0), CDPoint(15, 5)}, 6);
    leader.InitializeDrawElements(100, 100, CDrawLayer());
    EXPECT_TRUE(leader.DrawShape(&m_dc, 100, 100, 100, 0, 0, 1, 0));
    const auto points = ArrowPoints();
    ASSERT_FALSE(points.empty());
    bool reachesTip = false;
    for (const CPoint& p : points) {
        // The limit is -1 instead of 0 to leave one device unit for rounding.
        EXPECT_GE(p.x, -1);
        // One point within a unit of the origin is enough to show that the head touches the start
        // of the path.
        reachesTip = reachesTip || (std::abs(p.x) <= 1 && std::abs(p.y) <= 1);
    }
    EXPECT_TRUE(reachesTip);
}

TEST_F(CDrawerLineDrawTest, OnePointPathDrawsNothing)
{
    // A single point gives no segment and so no direction for an arrowhead. The call reports
    // FALSE, and the recorder must stay empty, with not even a pen change in it.
    CDrawerLine leader = Leader({CDPoint(0, 0)}, 6);
    EXPECT_FALSE(leader.DrawShape(&m_dc, 100, 100, 100, 0, 0, 1, 0));
    EXPECT_TRUE(m_dc.GetRecorder()->GetRecords().empty());
}

TEST(CDrawerLineTransforms, MagnificationFollowsTheSmallerRatio)
{
    CDrawerLine leader;
    leader.ModifySize(CDPoint(), 0.5);
    EXPECT_EQ(leader.ArrowMagnification(), 0.5);
    // The smaller ratio, 2, is applied to the 0.5 left by the call before: 0.5 * 2 = 1.0. The
    // larger ratio would give 2.0.
    leader.Resize(CDPoint(), 4, 2);
    EXPECT_EQ(leader.ArrowMagnification(), 1.0);
}

TEST(CDrawerLineSetting, LongFormSelectsPathAndText)
{
    CDrawerLine leader;
    // The last argument is the select state. It must reach the path and the text alike, although
    // the text passed in is a default one.
    leader.SetDrawerLine(hatchtest::Square(0, 0, 1), 6, 1.0, FALSE, CJChar(), 2, 3, 4, 5, 6, TRUE);
    EXPECT_EQ(leader.DrawerLine().IsDataSelect(), 1);
    EXPECT_EQ(leader.DrawerValue().IsDataSelect(), 1);
    EXPECT_EQ(leader.DrawerValue().TypeCode(), 1u);
    const CDrawerLine moved = leader + CDSize(1, 2);
    EXPECT_EQ(moved.DrawerLineStartPoint(), CDPoint(1, 2));
    EXPECT_EQ(moved.IsDataSelect(), 1);
    // A leader without a path answers with the default point, and an empty path is refused as a
    // replacement, so callers must check the result of the change.
    EXPECT_EQ(CDrawerLine().DrawerLineEndPoint(), CDPoint());
    EXPECT_FALSE(leader.ChangeDrawerLine(CDCline()));
}
