// The recording backend: every call with its logical coordinates and the
// objects selected at that call.

#include "CDCTestSupport.h"
#include "platform/RecordingBackend.h"

#include <gtest/gtest.h>

TEST(CDCRecording, PolyPolylineIsLoggedWithItsCountsAndThePenOfEachCall)
{
    CDC dc;
    RecordingBackend* recorder = dc.AttachRecorder();
    ASSERT_NE(recorder, nullptr);
    cdctest::SetYUpMapping(dc, 10000, 100);
    const CPoint points[] = {{0, 0}, {1000, 0}, {1000, 500}, {2000, 2000}, {3000, 2000}};
    const DWORD counts[] = {3, 2};
    LOGBRUSH brush{BS_SOLID, RGB(0, 0, 255), 0};
    const DWORD dashes[] = {300, 100};
    CPen dashed;
    dashed.CreatePen(PS_GEOMETRIC | PS_USERSTYLE, 25, &brush, 2, dashes);
    CPen red(PS_SOLID, 0, RGB(255, 0, 0));

    CPen* previous = dc.SelectObject(&dashed);
    dc.PolyPolyline(points, counts, 2);
    dc.SelectObject(&red);
    // The offsets skip the first polyline, so this call passes only the last two points and the
    // single count 2.
    dc.PolyPolyline(points + 3, counts + 1, 1);
    // The records are read after this, so the pens checked below must have been stored at each
    // call, not looked up from the current selection.
    dc.SelectObject(previous);

    const std::vector<DcRecord>& records = recorder->GetRecords();
    // Selecting objects adds no record; only the two drawing calls do.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].name, QStringLiteral("PolyPolyline"));
    // The mapping set above would turn 1000 into pixel 10, so equality with the input shows that
    // points are kept in logical units.
    EXPECT_EQ(records[0].points, std::vector<CPoint>(points, points + 5));
    EXPECT_EQ(records[0].counts, (std::vector<LONG>{3, 2}));
    EXPECT_EQ(records[0].pen.style, PS_GEOMETRIC | PS_USERSTYLE);
    EXPECT_EQ(records[0].pen.width, 25);
    EXPECT_EQ(records[0].pen.color, RGB(0, 0, 255));
    EXPECT_EQ(records[0].pen.dashes, (std::vector<DWORD>{300, 100}));
    EXPECT_EQ(records[1].counts, (std::vector<LONG>{2}));
    EXPECT_EQ(records[1].pen.style, PS_SOLID);
    EXPECT_EQ(records[1].pen.color, RGB(255, 0, 0));
    // The pen reads as style, width and colour, the brush as style and colour. The white brush is
    // the context's default, as none was selected, and 13 is R2_COPYPEN.
    EXPECT_EQ(records[1].ToString(),
              QStringLiteral("PolyPolyline (2000,2000) (3000,2000) counts 2 pen=0/0/#ff0000 brush=0/#ffffff rop=13"));
}

TEST(CDCRecording, EveryDrawingCallIsKeptInOrderWithTheModesOfTheCall)
{
    CDC dc;
    RecordingBackend* recorder = dc.AttachRecorder();
    dc.SetROP2(R2_NOTXORPEN);
    dc.MoveTo(1, 2);
    dc.LineTo(3, 4);
    dc.SetROP2(R2_COPYPEN);
    dc.Rectangle(0, 0, 10, 10);
    dc.TextOut(5, 6, QStringLiteral("文字"));
    const std::vector<DcRecord>& records = recorder->GetRecords();
    // MoveTo and SetROP2 leave no record of their own. Their effect appears in the next drawing
    // call: the LineTo record starts at the point set by MoveTo.
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].name, QStringLiteral("LineTo"));
    EXPECT_EQ(records[0].points, (std::vector<CPoint>{{1, 2}, {3, 4}}));
    // The mode was changed after this line was drawn, so the record has to hold the value from the
    // time of the call.
    EXPECT_EQ(records[0].rop2, R2_NOTXORPEN);
    EXPECT_EQ(records[1].name, QStringLiteral("Rectangle"));
    EXPECT_EQ(records[1].rop2, R2_COPYPEN);
    EXPECT_EQ(records[2].text, QStringLiteral("文字"));
    // The dump ends each record with one line break, so three records give three.
    EXPECT_EQ(recorder->Dump().count(QLatin1Char('\n')), 3);
}

TEST(CDCRecording, RefusedCallsAreNotRecorded)
{
    CDC dc;
    RecordingBackend* recorder = dc.AttachRecorder();
    const CPoint one[] = {{0, 0}};
    const DWORD badCounts[] = {1};
    // A polyline needs two points at least, and the same minimum applies to each count inside a
    // PolyPolyline.
    EXPECT_FALSE(dc.Polyline(one, 1));
    EXPECT_FALSE(dc.PolyPolyline(one, badCounts, 1));
    // A Bezier curve needs a start point and three more for each segment, so four is the minimum.
    EXPECT_FALSE(dc.PolyBezier(one, 1));
    EXPECT_TRUE(recorder->GetRecords().empty());
}

TEST(CDCRecording, ContextWithoutSurfaceDrawsNothingAndFails)
{
    // Nothing is attached here, so the handle is null and the calls must report failure through
    // their return values: FALSE from drawing, ERROR from the clip box query.
    CDC dc;
    EXPECT_EQ(dc.GetSafeHdc(), nullptr);
    EXPECT_FALSE(dc.LineTo(10, 10));
    EXPECT_FALSE(dc.Rectangle(0, 0, 1, 1));
    CRect box;
    EXPECT_EQ(dc.GetClipBox(&box), ERROR);
}
