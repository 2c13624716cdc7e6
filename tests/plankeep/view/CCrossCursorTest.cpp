/*
 * Drives a cross cursor with mouse events and checks the filtered point, the temporary modes held
 * by Shift and Ctrl, and what is drawn. A move first applies the modifier rules to the flags of
 * CCadFunc and the view, then filters the point, then redraws the cross hair and snap marker.
 * Drawing is judged in two ways: by comparing screen pixels, and by counting recorded drawing
 * calls. The cross hair is drawn in an inverting mode, so drawing it again at the same place
 * erases it, and every draw has to be paired with exactly one erase unless a repaint comes
 * between.
 */
#include "tests/plankeep/view/ToolTestSupport.h"

#include "core/view/CCrossCursor.h"
#include "figures/elements/CDSline.h"
#include "platform/CDC.h"
#include "platform/RecordingBackend.h"

namespace {

constexpr UINT kShift = CCadFunc::kShiftKey;
constexpr UINT kCtrl = CCadFunc::kControlKey;

// Makes the inherited snap kind readable, since the tests need it to tell a snapped point from a
// grid point at the same place.
class ProbeCursor : public CCrossCursor {
public:
    int CurrentSnapKind() const { return m_currentSnapKind; }
};

// A cross cursor shown over a document with one line from (0, 0) to
// (1000, 0), a grid of 10 mm and the tip snap kind enabled.
class CrossCursorTest : public ToolTest {
protected:
    CrossCursorTest()
    {
        EnableSnapKinds({2});
        Doc().AddDrawData(CDSline(0, 0, 1000, 0, 2, 1, 1, 1, 0));
        m_cursor.InitializeFunc(&m_view);
        m_cursor.SetGridState(10.0, 10.0, 1, 1);
        // The flags are static and InitializeFunc may change them, so they are set after it.
        CCadFunc::c_bCrsCursor = TRUE;
        CCadFunc::c_bOnGrid = TRUE;
        CCadFunc::c_bSnapOn = FALSE;
        // The view has a grid flag of its own beside c_bOnGrid. Both start on, because Ctrl
        // switches the two together and has to restore both.
        m_view.SetViewOnGrid(TRUE);
    }

    // The cross hair drawn as after the view's first paint.
    void FirstPaint()
    {
        // The device context must be prepared by the view before the cursor draws on it, and it is
        // released at the end of this function.
        const std::unique_ptr<CDC> dc = m_view.GetClientDC();
        m_view.OnPrepareDC(dc.get());
        m_cursor.RedrawTmpData(&m_view, dc.get());
    }

    ProbeCursor m_cursor;
};

}  // namespace

TEST_F(CrossCursorTest, ShiftHoldsOrthogonalModeOnlyWhenItWasOff)
{
    CCadFunc::c_bDatumOn = TRUE;
    const struct {
        BOOL before;
        BOOL afterRelease;
    } cases[] = {{FALSE, FALSE}, {TRUE, TRUE}};
    for (const auto& c : cases) {
        CCadFunc::c_bRectangular = c.before;
        m_cursor.OnMouseMove(&m_view, kShift, CDPoint(5, 5));
        EXPECT_TRUE(CCadFunc::c_bRectangular) << c.before;
        // A second move with Shift still down must not save the mode that Shift itself switched
        // on; otherwise the release would leave it on.
        m_cursor.OnMouseMove(&m_view, kShift, CDPoint(6, 5));
        EXPECT_TRUE(CCadFunc::c_bRectangular) << c.before;
        m_cursor.OnMouseMove(&m_view, 0, CDPoint(7, 5));
        EXPECT_EQ(CCadFunc::c_bRectangular, c.afterRelease) << c.before;
        // Another move without Shift has nothing left to restore and must not toggle the mode
        // again.
        m_cursor.OnMouseMove(&m_view, 0, CDPoint(8, 5));
        EXPECT_EQ(CCadFunc::c_bRectangular, c.afterRelease) << c.before;
    }
}

// Ctrl replaces grid adherence by snapping while held; the first move
// without it puts both back and drops the snapped point's kind.
TEST_F(CrossCursorTest, CtrlSnapsToShapesInsteadOfTheGrid)
{
    m_cursor.OnMouseMove(&m_view, kCtrl, CDPoint(3, 4));
    EXPECT_EQ(m_cursor.GetCursorPointNow(), CDPoint(0, 0));
    // The grid would also turn (3, 4) into (0, 0), so it is the kind, not the point, that proves a
    // snap took place.
    EXPECT_EQ(m_cursor.CurrentSnapKind(), SNAP_TIP);
    EXPECT_FALSE(m_view.IsViewOnGrid());
    EXPECT_FALSE(CCadFunc::c_bOnGrid);
    EXPECT_TRUE(CCadFunc::c_bSnapOn);

    m_cursor.OnMouseMove(&m_view, 0, CDPoint(3, 4));
    EXPECT_EQ(m_cursor.GetCursorPointNow(), CDPoint(0, 0));
    EXPECT_EQ(m_cursor.CurrentSnapKind(), 0);
    EXPECT_TRUE(m_view.IsViewOnGrid());
    EXPECT_TRUE(CCadFunc::c_bOnGrid);
    EXPECT_FALSE(CCadFunc::c_bSnapOn);
    // This point separates the grid from the line's ends: 13 goes to 10 and 27 to 30, so grid
    // adherence is really back.
    m_cursor.OnMouseMove(&m_view, 0, CDPoint(13, 27));
    EXPECT_EQ(m_cursor.GetCursorPointNow(), CDPoint(10, 30));
}

TEST_F(CrossCursorTest, CtrlKeepsSettingsThatWereAlreadyOn)
{
    CCadFunc::c_bOnGrid = FALSE;
    m_view.SetViewOnGrid(FALSE);
    CCadFunc::c_bSnapOn = TRUE;
    m_cursor.OnMouseMove(&m_view, kCtrl, CDPoint(3, 4));
    // The release has to return to the saved settings, not to a fixed state of grid on and
    // snapping off. Snapping therefore stays on, and this plain move finds the line's end by
    // itself, which is why the kind is still SNAP_TIP.
    m_cursor.OnMouseMove(&m_view, 0, CDPoint(3, 4));
    EXPECT_FALSE(CCadFunc::c_bOnGrid);
    EXPECT_FALSE(m_view.IsViewOnGrid());
    EXPECT_TRUE(CCadFunc::c_bSnapOn);
    EXPECT_EQ(m_cursor.CurrentSnapKind(), SNAP_TIP);
}

// While the cross cursor is hidden Ctrl counts as no modifier, so a
// restore that is due takes place.
TEST_F(CrossCursorTest, CtrlWithoutCrossCursorCountsAsNoModifier)
{
    CCadFunc::c_bCrsCursor = FALSE;
    m_cursor.OnMouseMove(&m_view, kCtrl, CDPoint(3, 4));
    EXPECT_TRUE(m_view.IsViewOnGrid());
    EXPECT_TRUE(CCadFunc::c_bOnGrid);
    EXPECT_FALSE(CCadFunc::c_bSnapOn);
    EXPECT_EQ(m_cursor.GetCursorPointNow(), CDPoint(3, 4));

    CCadFunc::c_bCrsCursor = TRUE;
    m_cursor.OnMouseMove(&m_view, kCtrl, CDPoint(3, 4));
    // Without this switch by Ctrl no restore would be due, and the checks below would pass without
    // testing anything.
    ASSERT_FALSE(CCadFunc::c_bOnGrid);
    CCadFunc::c_bCrsCursor = FALSE;
    // Ctrl is still down, yet hiding the cursor makes this move act like its release.
    m_cursor.OnMouseMove(&m_view, kCtrl, CDPoint(3, 4));
    EXPECT_TRUE(m_view.IsViewOnGrid());
    EXPECT_TRUE(CCadFunc::c_bOnGrid);
    EXPECT_FALSE(CCadFunc::c_bSnapOn);
}

TEST_F(CrossCursorTest, ShiftWithCtrlAppliesOnlyTheShiftRule)
{
    m_cursor.OnMouseMove(&m_view, kShift | kCtrl, CDPoint(3, 4));
    EXPECT_TRUE(CCadFunc::c_bRectangular);
    EXPECT_TRUE(m_view.IsViewOnGrid());
    EXPECT_TRUE(CCadFunc::c_bOnGrid);
    EXPECT_FALSE(CCadFunc::c_bSnapOn);
    EXPECT_EQ(m_cursor.GetCursorPointNow(), CDPoint(0, 0));   // grid node, no datum yet
    // Releasing both keys only ends the orthogonal mode held by Shift, as Ctrl had changed
    // nothing.
    m_cursor.OnMouseMove(&m_view, 0, CDPoint(3, 4));
    EXPECT_FALSE(CCadFunc::c_bRectangular);
}

TEST_F(CrossCursorTest, LeftPressSetsTheDatumOnlyWhileShown)
{
    // The datum takes the filtered point, not the raw one: (13, 27) is stored as the grid node
    // (10, 30).
    m_cursor.OnLButtonDown(&m_view, 0, CDPoint(13, 27));
    EXPECT_EQ(CCadFunc::c_ptDatum, CDPoint(10, 30));
    EXPECT_EQ(m_cursor.GetCursorPointNow(), CDPoint(10, 30));

    CCadFunc::c_bCrsCursor = FALSE;
    // A hidden cursor still updates its current point, unfiltered, but leaves the earlier datum in
    // place.
    m_cursor.OnLButtonDown(&m_view, 0, CDPoint(44, 44));
    EXPECT_EQ(CCadFunc::c_ptDatum, CDPoint(10, 30));
    EXPECT_EQ(m_cursor.GetCursorPointNow(), CDPoint(44, 44));
}

TEST_F(CrossCursorTest, OtherButtonsOnlyTakeTheFilteredPoint)
{
    // Recording what is drawn through the view's client contexts lets the empty list below prove
    // that these events draw nothing.
    m_view.RecordClientDCs(true);
    m_cursor.OnLButtonUp(&m_view, 0, CDPoint(13, 27));
    EXPECT_EQ(m_cursor.GetCursorPointNow(), CDPoint(10, 30));
    m_cursor.OnRButtonDown(&m_view, 0, CDPoint(21, 9));
    EXPECT_EQ(m_cursor.GetCursorPointNow(), CDPoint(20, 10));
    m_cursor.OnNcHitTest(&m_view, CDPoint(-13, 1));
    EXPECT_EQ(m_cursor.GetCursorPointNow(), CDPoint(-10, 0));
    EXPECT_TRUE(m_view.Records().empty());
    EXPECT_EQ(CCadFunc::c_ptDatum, CDPoint(0, 0));
}

// On the screen only the last cross hair and the last marker stay; drawing
// them once more gives back the plain screen, pixel for pixel.
TEST_F(CrossCursorTest, ScreenKeepsOneCrossHairAndOneMarker)
{
    CCadFunc::c_bOnGrid = FALSE;
    CCadFunc::c_bSnapOn = TRUE;
    Doc().AddDrawData(CDSline(10000, 10000, 11000, 10000, 2, 1, 1, 1, 0));
    FirstPaint();
    // The path jumps between the two lines, which lie far apart, so a cross hair or marker that is
    // not erased would remain as stray pixels. It ends near the second line's start at (10000,
    // 10000).
    const CDPoint path[] = {{-3000, 900},  {9800, 10300},  {-200, 300},
                            {2500, 3000},  {10900, 9900},  {10060, 10030}};
    for (const CDPoint& mouse : path) {
        m_cursor.OnMouseMove(&m_view, 0, mouse);
    }
    ASSERT_EQ(m_cursor.CurrentSnapKind(), SNAP_TIP);

    // The same cursor state reached by one move on a fresh screen.
    TestToolView freshView(&Doc());
    ProbeCursor fresh;
    fresh.InitializeFunc(&freshView);
    {
        // The block releases this context before the move below draws on the same view.
        const std::unique_ptr<CDC> dc = freshView.GetClientDC();
        freshView.OnPrepareDC(dc.get());
        fresh.RedrawTmpData(&freshView, dc.get());
    }
    fresh.OnMouseMove(&freshView, 0, path[std::size(path) - 1]);
    // Two blank screens would also compare equal, so this first makes sure that something was
    // drawn.
    EXPECT_GT(m_view.ChangedPixels(), 0);
    EXPECT_TRUE(m_view.Screen() == freshView.Screen());

    const std::unique_ptr<CDC> dc = m_view.GetClientDC();
    m_view.OnPrepareDC(dc.get());
    m_cursor.RedrawTmpData(&m_view, dc.get());
    // The context is still open here, so its output is flushed before the pixels are read.
    dc->Flush();
    EXPECT_EQ(m_view.ChangedPixels(), 0);
}

// A repaint wipes cross hair and marker; RedrawTmpData then draws each once
// and erases nothing.
TEST_F(CrossCursorTest, RedrawAfterRepaintDrawsWithoutErasing)
{
    CCadFunc::c_bOnGrid = FALSE;
    CCadFunc::c_bSnapOn = TRUE;
    Doc().AddDrawData(CDSline(10000, 10000, 11000, 10000, 2, 1, 1, 1, 0));
    FirstPaint();
    m_cursor.OnMouseMove(&m_view, 0, CDPoint(9800, 10300));
    m_cursor.OnMouseMove(&m_view, 0, CDPoint(10060, 10030));
    // A deep copy, so clearing the screen cannot alter the picture kept for comparison.
    const QImage before = m_view.Screen().copy();

    m_view.ClearScreen();
    FirstPaint();
    EXPECT_TRUE(m_view.Screen() == before);

    // The second round counts calls, because pixels alone do not show how often something was
    // drawn.
    m_view.RecordClientDCs(true);
    m_view.ClearScreen();
    {
        const std::unique_ptr<CDC> dc = m_view.GetClientDC();
        m_view.OnPrepareDC(dc.get());
        m_cursor.RedrawTmpData(&m_view, dc.get());
    }
    // One rectangle for the marker and two lines for the cross hair. Erasing first would add
    // further records.
    ASSERT_EQ(m_view.Records().size(), 3u);
    EXPECT_EQ(m_view.Records()[0].name, QStringLiteral("Rectangle"));
    EXPECT_EQ(m_view.Records()[1].name, QStringLiteral("LineTo"));
    EXPECT_EQ(m_view.Records()[2].name, QStringLiteral("LineTo"));
    EXPECT_EQ(m_view.Records()[1].pen.color, Doc().CrosCursorColor());
    EXPECT_EQ(m_view.Records()[1].rop2, R2_NOTXORPEN);
}

TEST_F(CrossCursorTest, EmptyClipBoxGetsNoCrossHair)
{
    const std::unique_ptr<CDC> dc = m_view.PreparedRecorder();
    // Confirms that the clip region is really empty, since the missing cross hair is meant to
    // follow from that.
    ASSERT_EQ(dc->IntersectClipRect(0, 0, 0, 0), NULLREGION);
    m_cursor.RedrawTmpData(&m_view, dc.get());
    EXPECT_TRUE(dc->GetRecorder()->GetRecords().empty());

    // The counterpart with an open clip box: the same call now records the two lines of the cross
    // hair, and no marker because snapping is off.
    const std::unique_ptr<CDC> open = m_view.PreparedRecorder();
    m_cursor.RedrawTmpData(&m_view, open.get());
    EXPECT_EQ(open->GetRecorder()->GetRecords().size(), 2u);
}

// The wheel applies the Shift rule and moves the cross hair, but leaves the
// marker and the Ctrl rule alone.
TEST_F(CrossCursorTest, WheelMovesOnlyTheCrossHair)
{
    CCadFunc::c_bDatumOn = TRUE;
    m_view.RecordClientDCs(true);
    // Ctrl is passed along with Shift, so a grid flag that stays on shows that the wheel ignores
    // Ctrl.
    m_cursor.OnMouseWheel(&m_view, kShift | kCtrl, 120, CDPoint(13, 27));
    EXPECT_TRUE(CCadFunc::c_bRectangular);
    EXPECT_TRUE(CCadFunc::c_bOnGrid);
    EXPECT_EQ(m_view.Records().size(), 4u);   // the old cross hair erased, the new one drawn
    // A wheel event without Shift counts as its release and restores the mode from before, here
    // off.
    m_cursor.OnMouseWheel(&m_view, 0, -120, CDPoint(13, 27));
    EXPECT_FALSE(CCadFunc::c_bRectangular);
}
