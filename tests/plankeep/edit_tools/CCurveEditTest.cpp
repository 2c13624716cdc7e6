// The curve edit as a user drives it: pick a spline, drag its control
// points, step back with the right button.
#include "core/edit_tools/CCurveEdit.h"
#include "core/view/ViewCommandIds.h"
#include "tests/plankeep/edit_tools/EditToolTestSupport.h"

namespace edittest {

namespace {

inline constexpr UINT kCurveEditCommand = 42195;

class CurveEditTest : public EditToolTest {
protected:
    CCurveEdit* Tool() const { return dynamic_cast<CCurveEdit*>(m_view->CurrentTool()); }
    // The drawing point that a client pixel shows.
    CDPoint AtPixel(int x, int y) { return m_view->DeviceToDrawing(CPoint(x, y)); }
    // Seven control points on pixel centres of the visible drawing, 60
    // pixels apart: on-curve points at 0, 3 and 6, handles between.
    std::vector<CDPoint> SevenOnScreen()
    {
        std::vector<CDPoint> points;
        const int rise[] = {0, -60, -60, 0, 60, 60, 0};
        for (int i = 0; i < 7; ++i) {
            points.push_back(AtPixel(200 + 60 * i, 350 + rise[i]));
        }
        return points;
    }
    // A spline of the points given in the view, stored on the layer in its
    // own coordinates (the view's times the layer factor).
    UINT AddSpline(const std::vector<CDPoint>& view, UINT layer = 1, double factor = 1.0)
    {
        CDPointArray stored;
        for (const CDPoint& point : view) {
            stored.Add(CDPoint(point.X() * factor, point.Y() * factor));
        }
        return m_doc.AddDrawData(CDSpline(stored, layer, 1, 1, 1, 0));
    }
    std::vector<CDPoint> StoredPoints(UINT id) const
    {
        CDSpline spline;
        EXPECT_TRUE(m_doc.GetDrawData(id, spline));
        CDPointArray points;
        spline.LinePts(points);
        return std::vector<CDPoint>(points.GetData(), points.GetData() + points.GetSize());
    }
    // Picks the spline at its start point and releases.
    void Pick(const std::vector<CDPoint>& view)
    {
        Script({{Act::click, view[0]}});
    }
    // A press at the point, moves to the target and the release there.
    void Drag(const CDPoint& from, const CDPoint& to)
    {
        ViewInputDriver driver(*m_view);
        driver.Move(from);
        driver.LeftDown(from);
        Moves(from, to, 3);
        driver.LeftUp(to);
    }
};

CDPoint Plus(const CDPoint& point, double dx, double dy)
{
    return CDPoint(point.X() + dx, point.Y() + dy);
}

}  // namespace

// Each drag moves the dragged point and what depends on it: an end point
// its one handle, an inner on-curve point both handles, a handle the
// mirrored partner through its on-curve point; the first and last handles
// have no partner. Every drag is one undo step.
TEST_F(CurveEditTest, DragsMoveControlPointsWithTheirDependents)
{
    const struct {
        int index;
        CDPoint target;  // offset from the point for on-curve points, else absolute
        std::vector<int> alsoMoved;
    } cases[] = {
        {0, {5, 5}, {1}},
        {3, {700, -300}, {2, 4}},
        {4, {}, {2}},
        {1, {}, {}},
        {5, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        const std::vector<CDPoint> view = SevenOnScreen();
        const UINT id = AddSpline(view);
        Run(kCurveEditCommand);
        Pick(view);
        ASSERT_EQ(Tool()->SplineId(), id);
        ASSERT_EQ(Tool()->CurrentStep(), CCurveEdit::Step::edit);
        const bool onCurve = c.index % 3 == 0;
        const CDPoint target =
            onCurve ? Plus(view[c.index], c.target.X(), c.target.Y()) : Plus(view[c.index], 400, 900);
        const qsizetype undoSteps = m_doc.UndoCount();
        Drag(view[c.index], target);
        EXPECT_EQ(m_doc.UndoCount(), undoSteps + 1);
        const std::vector<CDPoint> stored = StoredPoints(id);
        ASSERT_EQ(stored.size(), 7u);
        const CDSize shift = target - view[c.index];
        for (int i = 0; i < 7; ++i) {
            CDPoint expected = view[i];
            if (i == c.index) {
                expected = target;
            } else if (std::count(c.alsoMoved.begin(), c.alsoMoved.end(), i) != 0) {
                const int centre = (i + c.index) / 2;
                expected = onCurve ? view[i] + shift
                                   : CDPoint(2 * view[centre].X() - target.X(), 2 * view[centre].Y() - target.Y());
            }
            EXPECT_NEAR(stored[i].X(), expected.X(), 1e-6) << i;
            EXPECT_NEAR(stored[i].Y(), expected.Y(), 1e-6) << i;
        }
        EXPECT_EQ(Tool()->CtrlIndex(), -1);
        Script({{Act::rightClick, view[6]}, {Act::rightClick, view[6]}});
        ClearDrawing();
    }
}

// Undoing a drag gives back the spline as it was before that drag only.
TEST_F(CurveEditTest, UndoRestoresTheSplineBeforeTheDrag)
{
    const std::vector<CDPoint> view = SevenOnScreen();
    const UINT id = AddSpline(view);
    Run(kCurveEditCommand);
    Pick(view);
    Drag(view[6], Plus(view[6], 1000, 0));
    const std::vector<CDPoint> afterFirst = StoredPoints(id);
    Drag(view[3], Plus(view[3], 0, 2000));
    ASSERT_NE(StoredPoints(id), afterFirst);
    Run(ViewCommandIds::kEditDrawUndo);
    EXPECT_EQ(StoredPoints(id), afterFirst);

    // The next drag starts from the spline as the undo left it: the undone
    // drag does not come back with it.
    Drag(view[0], Plus(view[0], 0, -1000));
    const std::vector<CDPoint> afterThird = StoredPoints(id);
    ASSERT_EQ(afterThird.size(), afterFirst.size());
    EXPECT_NE(afterThird, afterFirst);
    EXPECT_EQ(afterThird[3], afterFirst[3]);
    EXPECT_EQ(afterThird[6], afterFirst[6]);
}

// The search square is 10 pixels around the press: 11 pixels away nothing
// is found (and a drag changes nothing); within reach of two control points
// the lower index wins, even when the higher one is nearer.
TEST_F(CurveEditTest, PressFindsTheFirstControlPointWithinTenPixels)
{
    std::vector<CDPoint> view = SevenOnScreen();
    view[1] = AtPixel(208, 350);
    const UINT id = AddSpline(view);
    Run(kCurveEditCommand);
    Pick(view);
    const struct {
        CPoint pixel;
        int found;
    } cases[] = {{{206, 350}, 0}, {{191, 350}, 0}, {{189, 350}, -1}, {{200, 361}, -1}, {{380, 341}, 3},
                 {{380, 339}, -1}};
    for (const auto& c : cases) {
        CDPoint found;
        EXPECT_EQ(Tool()->SearchCtrlPoint(m_view, AtPixel(c.pixel.x, c.pixel.y), found) != FALSE, c.found >= 0)
            << c.pixel.x << "," << c.pixel.y;
        EXPECT_EQ(Tool()->CtrlIndex(), c.found) << c.pixel.x << "," << c.pixel.y;
    }
    const std::vector<CDPoint> before = StoredPoints(id);
    Drag(AtPixel(189, 350), AtPixel(150, 300));
    EXPECT_EQ(StoredPoints(id), before);
}

// While editing, a repaint draws the handle lines and the markers in the
// marker colour not-XOR: filled circles of radius 6 pixels on the on-curve
// points, filled squares of 10 pixels on the handles. The screen shows them.
TEST_F(CurveEditTest, MarkersAreCirclesAndSquaresOfFixedPixelSize)
{
    const std::vector<CDPoint> view = SevenOnScreen();
    AddSpline(view);
    Run(kCurveEditCommand);
    Pick(view);
    const std::unique_ptr<CDC> dc = PreparedRecorder();
    Tool()->RedrawTmpData(m_view, dc.get());
    std::vector<CPoint> circles;
    std::vector<CPoint> squares;
    int handleLines = 0;
    for (const DcRecord& record : dc->GetRecorder()->GetRecords()) {
        const bool marker = record.name == QStringLiteral("Ellipse") || record.name == QStringLiteral("Rectangle");
        if (record.name == QStringLiteral("LineTo")) {
            ++handleLines;
            EXPECT_EQ(record.pen.color, CCurveEdit::kMarkerColor);
        }
        if (!marker) {
            continue;
        }
        EXPECT_EQ(record.rop2, R2_NOTXORPEN);
        EXPECT_EQ(record.pen.color, CCurveEdit::kMarkerColor);
        EXPECT_EQ(record.brush.lbColor, CCurveEdit::kMarkerColor);
        EXPECT_EQ(record.brush.lbStyle, static_cast<UINT>(BS_SOLID));
        ASSERT_EQ(record.points.size(), 2u);
        CPoint corners[2] = {record.points[0], record.points[1]};
        dc->LPtoDP(corners, 2);
        const CPoint centre((corners[0].x + corners[1].x) / 2, (corners[0].y + corners[1].y) / 2);
        EXPECT_EQ(std::abs(corners[1].x - corners[0].x), std::abs(corners[1].y - corners[0].y));
        (record.name == QStringLiteral("Ellipse") ? circles : squares)
            .push_back(CPoint(centre.x, std::abs(corners[1].x - corners[0].x)));
    }
    EXPECT_EQ(handleLines, 3);
    EXPECT_EQ(circles, (std::vector<CPoint>{{200, 12}, {380, 12}, {560, 12}}));
    EXPECT_EQ(squares, (std::vector<CPoint>{{260, 10}, {320, 10}, {440, 10}, {500, 10}}));

    // On the screen: the marker colour fills the square of a handle beside
    // its handle line.
    const QImage& screen = m_view->Screen();
    if (const QString folder = qEnvironmentVariable("VRD_TEST_PNG_DIR"); !folder.isEmpty()) {
        screen.save(folder + QStringLiteral("/curve-edit-markers.png"));
    }
    EXPECT_EQ(QColor(screen.pixel(320 + 3, 290 - 3)), QColor(192, 0, 128));
    EXPECT_EQ(QColor(screen.pixel(200 - 4, 350 + 2)), QColor(192, 0, 128));
}

// Picking: a click while a line is selected only deselects it and the tool
// waits on; a spline is then picked. The right button while editing goes
// back to picking with nothing selected; a second one ends the command.
TEST_F(CurveEditTest, PickingDeselectsOthersAndRightButtonStepsBack)
{
    const std::vector<CDPoint> view = SevenOnScreen();
    const UINT spline = AddSpline(view);
    const UINT line = AddLine({view[0].X(), view[0].Y() - 5000, view[6].X(), view[6].Y() - 5000});
    Select({line});
    Run(kCurveEditCommand);
    Pick(view);
    EXPECT_FALSE(Selected(line));
    EXPECT_FALSE(Selected(spline));
    EXPECT_EQ(Tool()->CurrentStep(), CCurveEdit::Step::pick);
    EXPECT_EQ(Tool()->SplineId(), 0u);
    Script({{Act::click, {view[0].X() + 0.5 * (view[6].X() - view[0].X()), view[0].Y() - 5000}}});
    EXPECT_FALSE(Selected(line));
    EXPECT_EQ(Tool()->SplineId(), 0u);

    Pick(view);
    EXPECT_TRUE(Selected(spline));
    EXPECT_EQ(Tool()->CurrentStep(), CCurveEdit::Step::edit);
    Script({{Act::rightClick, view[3]}});
    ASSERT_NE(Tool(), nullptr);
    EXPECT_EQ(Tool()->CurrentStep(), CCurveEdit::Step::pick);
    EXPECT_FALSE(Selected(spline));
    Script({{Act::rightClick, view[3]}});
    EXPECT_EQ(m_view->CurrentTool(), nullptr);
}

// A spline on a layer of scale 50 in a drawing at 1/100 shows at twice its
// coordinates: the search square is 10 pixels on the screen, and a drag
// stores the target in the layer's coordinates.
TEST_F(CurveEditTest, LayerOfAnotherScaleKeepsTheScreenSquareAndStoresInItsCoordinates)
{
    SetLayerScale(2, 50);
    ASSERT_EQ(m_doc.DrawScale(), 100);
    const std::vector<CDPoint> view = SevenOnScreen();
    const UINT id = AddSpline(view, 2, 0.5);
    Run(kCurveEditCommand);
    Pick(view);
    ASSERT_EQ(Tool()->SplineId(), id);
    CDPoint found;
    EXPECT_TRUE(Tool()->SearchCtrlPoint(m_view, AtPixel(380 + 9, 350), found));
    EXPECT_EQ(Tool()->CtrlIndex(), 3);
    EXPECT_NEAR(found.X(), view[3].X(), 1e-6);
    EXPECT_FALSE(Tool()->SearchCtrlPoint(m_view, AtPixel(380 + 15, 350), found));

    const CDPoint target = AtPixel(380, 450);
    Drag(view[3], target);
    const std::vector<CDPoint> stored = StoredPoints(id);
    ASSERT_EQ(stored.size(), 7u);
    EXPECT_NEAR(stored[3].X(), target.X() * 0.5, 1e-6);
    EXPECT_NEAR(stored[3].Y(), target.Y() * 0.5, 1e-6);
}

}  // namespace edittest
