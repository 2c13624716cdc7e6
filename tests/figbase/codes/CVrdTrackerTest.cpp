/*
 * Checks the tracker that resizes a rectangle by its handles while keeping a ratio of width to
 * height. The ratio comes from the rectangle given at construction or from SetRectRatio(), and
 * AdjustRect() applies it for corner handles only. TrackHandle() replays a drag from one point to
 * another without a window, and a recording backend shows what is drawn.
 */
#include "figures/codes/CVrdTracker.h"

#include "platform/CDC.h"
#include "platform/RecordingBackend.h"

#include <gtest/gtest.h>

TEST(CVrdTrackerTest, CornerHandlesKeepTheRatio)
{
    struct Case {
        int handle;
        CRect expected;
    };
    // The height leads: 40 x 2.0 gives a width of 80. The side opposite the handle stays put, so
    // right handles move the right edge to 80 and left handles move the left edge to 50 - 80 =
    // -30.
    const Case cases[] = {
        {CRectTracker::hitBottomRight, CRect(0, 0, 80, 40)},
        {CRectTracker::hitTopRight, CRect(0, 0, 80, 40)},
        {CRectTracker::hitTopLeft, CRect(-30, 0, 50, 40)},
        {CRectTracker::hitBottomLeft, CRect(-30, 0, 50, 40)},
        {CRectTracker::hitRight, CRect(0, 0, 50, 40)},
        {CRectTracker::hitTop, CRect(0, 0, 50, 40)},
        {CRectTracker::hitMiddle, CRect(0, 0, 50, 40)},
    };
    for (const Case& c : cases) {
        CVrdTracker tracker;
        tracker.SetRectRatio(2.0);
        CRect rect(0, 0, 50, 40);
        tracker.AdjustRect(c.handle, &rect);
        EXPECT_EQ(rect, c.expected) << c.handle;
    }
}

TEST(CVrdTrackerTest, RatioIsTakenFromTheRectangle)
{
    const CVrdTracker tracker(CRect(0, 0, 300, 200), CRectTracker::solidLine);
    EXPECT_DOUBLE_EQ(tracker.RectRatio(), 1.5);
    // A height of zero would mean a division by zero, so the ratio falls back to 1.0.
    CVrdTracker flat(CRect(0, 0, 300, 0), 0);
    EXPECT_DOUBLE_EQ(flat.RectRatio(), 1.0);
    const CVrdTracker copy(tracker);
    EXPECT_DOUBLE_EQ(copy.RectRatio(), 1.5);
}

TEST(CVrdTrackerTest, DraggingACornerResizesWithTheRatio)
{
    CVrdTracker tracker(CRect(10, 10, 110, 60), CRectTracker::resizeInside);
    const CRect corner = tracker.HandleRect(CRectTracker::hitBottomRight);
    const CPoint grip(corner.left + 1, corner.top + 1);
    ASSERT_EQ(tracker.HitTest(grip), CRectTracker::hitBottomRight);
    // The rectangle is 100 x 50, ratio 2. The drag lowers the bottom from 60 to 110, so the height
    // is 100 and the width 200, which puts the right edge at 210; the 7 pixels sideways have no
    // effect.
    ASSERT_TRUE(tracker.TrackHandle(CRectTracker::hitBottomRight, grip, CPoint(grip.x + 7, grip.y + 50)));
    EXPECT_EQ(tracker.m_rect, CRect(10, 10, 210, 110));
    // The edge handle drags its edge freely.
    EXPECT_TRUE(tracker.TrackHandle(CRectTracker::hitRight, CPoint(0, 0), CPoint(-20, 9)));
    // 210 - 20 = 190. The vertical 9 is ignored and the ratio is not restored.
    EXPECT_EQ(tracker.m_rect, CRect(10, 10, 190, 110));
    EXPECT_EQ(tracker.HitTest(CPoint(100, 60)), CRectTracker::hitMiddle);
    EXPECT_EQ(tracker.HitTest(CPoint(0, 0)), CRectTracker::hitNothing);
    EXPECT_FALSE(tracker.TrackHandle(CRectTracker::hitNothing, CPoint(0, 0), CPoint(5, 5)));
}

TEST(CVrdTrackerTest, TrackerWithoutStyleDrawsNothing)
{
    CDC dc;
    RecordingBackend* recorder = dc.AttachRecorder();
    CVrdTracker tracker;
    tracker.m_rect = CRect(0, 0, 100, 50);
    tracker.Draw(&dc);
    EXPECT_TRUE(recorder->GetRecords().empty());
    tracker.m_nStyle = CRectTracker::solidLine | CRectTracker::resizeInside;
    tracker.Draw(&dc);
    ASSERT_FALSE(recorder->GetRecords().empty());
    EXPECT_EQ(recorder->GetRecords().front().name, QStringLiteral("Rectangle"));
    // The frame and the eight handles of a roomy rectangle.
    EXPECT_EQ(recorder->GetRecords().size(), 9u);
}
