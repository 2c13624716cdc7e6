// The end-point move as a user drives it: crossing windows, the right
// button, the base point and the destination, or typed amounts after Space.
#include "core/dialogs/CTwoElement.h"
#include "core/dialogs/ScriptedDialogAnswerer.h"
#include "core/edit_tools/CTipMoveEdit.h"
#include "tests/plankeep/edit_tools/EditToolTestSupport.h"

namespace edittest {

namespace {

inline constexpr UINT kTipMoveCommand = 42197;
// Drawing millimetres per unit of the cases: a unit is about 12 pixels at
// 1/100, so that windows are far larger than the pick square and every
// case lies on the screen.
inline constexpr double kUnit = 500.0;

class TipMoveTest : public EditToolTest {
protected:
    TipMoveTest() : m_origin(m_view->DeviceToDrawing(CPoint(200, 400))) {}

    CTipMoveEdit* Tool() const { return dynamic_cast<CTipMoveEdit*>(m_view->CurrentTool()); }
    static QString Text(const char16_t* text) { return QString::fromUtf16(text); }
    // A point of the cases in drawing millimetres.
    CDPoint At(double x, double y) const { return CDPoint(m_origin.X() + x * kUnit, m_origin.Y() + y * kUnit); }
    Ends EndsAt(const Ends& units, double factor = 1.0) const
    {
        const CDPoint start = At(units.x1, units.y1);
        const CDPoint end = At(units.x2, units.y2);
        return {start.X() * factor, start.Y() * factor, end.X() * factor, end.Y() * factor};
    }
    UINT AddLineAt(const Ends& units, UINT layer = 1, double factor = 1.0)
    {
        return AddLine(EndsAt(units, factor), layer);
    }
    CDSline LineOf(UINT id) const
    {
        CDSline line;
        EXPECT_TRUE(m_doc.GetDrawData(id, line)) << id;
        return line;
    }
    // A drag of the left button from one corner to the other.
    void Window(const CDPoint& from, const CDPoint& to)
    {
        ViewInputDriver driver(*m_view);
        driver.Move(from);
        driver.LeftDown(from);
        Moves(from, to, 4);
        driver.LeftUp(to);
    }
    // The first window (5, -1)-(15, 1), then the right button.
    void SelectByFirstWindow()
    {
        Window(At(5, -1), At(15, 1));
        Script({{Act::rightClick, At(50, 50)}});
    }
    // The points of the lines a repaint of the tool draws, in drawing millimetres.
    std::vector<CDPoint> PreviewPoints()
    {
        const std::unique_ptr<CDC> dc = PreparedRecorder();
        Tool()->RedrawTmpData(m_view, dc.get());
        std::vector<CDPoint> points;
        for (const DcRecord& record : dc->GetRecorder()->GetRecords()) {
            if (record.rop2 == R2_NOTXORPEN) {
                for (const CPoint& point : record.points) {
                    points.emplace_back(double(point.x) / CVrdDoc::kWindowScale, double(point.y) / CVrdDoc::kWindowScale);
                }
            }
        }
        return points;
    }

    CDPoint m_origin;
};

bool Near(const CDPoint& a, const CDPoint& b, double tolerance)
{
    return std::fabs(a.X() - b.X()) <= tolerance && std::fabs(a.Y() - b.Y()) <= tolerance;
}

}  // namespace

// The prompts of a round: selection, base point, destination, and the
// selection again after the move, which starts a new cycle.
TEST_F(TipMoveTest, PromptsFollowTheSteps)
{
    AddLineAt({0, 0, 10, 0});
    Run(kTipMoveCommand);
    EXPECT_EQ(Prompt(), Text(u"[端点移動] 要素を選択してください。(選択終了：右クリック)"));
    Window(At(5, -1), At(15, 1));
    Script({{Act::rightClick, At(50, 50)}});
    EXPECT_EQ(Prompt(), Text(u"[端点移動] 基準点を指示してください。"));
    EXPECT_TRUE(CCadFunc::c_bCrsCursor);
    Script({{Act::click, At(0, 0)}});
    EXPECT_EQ(Prompt(), Text(u"[端点移動] 移動先を指示してください。"));
    Script({{Act::click, At(0, 5)}});
    EXPECT_EQ(Prompt(), Text(u"[端点移動] 要素を選択してください。(選択終了：右クリック)"));
    EXPECT_EQ(m_doc.SelectDataNumber(), 0);
    EXPECT_TRUE(Tool()->IsFirstWindow());
    // With nothing selected the right button ends the command.
    Script({{Act::rightClick, At(50, 50)}});
    EXPECT_EQ(m_view->CurrentTool(), nullptr);
}

// The first window fixes the line ends outside it: a line with one end in
// it stretches, one crossing it with both ends outside stays, a circle it
// touches moves whole, a line with an ID above 65535 keeps its fixed end
// too, and a line added by a second window moves whole. One undo step.
TEST_F(TipMoveTest, FirstWindowFixesLineEndsAndLaterWindowsMoveWhole)
{
    const UINT stretched = AddLineAt({0, 0, 10, 0});
    const UINT across = AddLineAt({8, -5, 8, 5});
    const UINT circle = AddCircle(At(20, 0).X(), At(20, 0).Y(), 6 * kUnit);
    m_doc.SetDrawDataID(70000);
    const UINT highId = AddLineAt({12, 0.5, 25, 0.5});
    ASSERT_EQ(highId, 70000u);
    const UINT added = AddLineAt({30, 20, 40, 20});
    Run(kTipMoveCommand);
    Window(At(5, -1), At(15, 1));
    EXPECT_FALSE(Tool()->IsFirstWindow());
    EXPECT_EQ(m_doc.SelectDataNumber(), 4);
    Window(At(35, 19), At(45, 21));
    EXPECT_EQ(m_doc.SelectDataNumber(), 5);
    EXPECT_EQ(Tool()->FixedEnds().size(), 4u);
    const qsizetype undoSteps = m_doc.UndoCount();
    Script({{Act::rightClick, At(50, 50)}, {Act::click, At(0, 0)}, {Act::click, At(0, 5)}});
    EXPECT_EQ(m_doc.UndoCount(), undoSteps + 1);
    EXPECT_TRUE(LineIs(LineOf(stretched), EndsAt({0, 0, 10, 5})));
    EXPECT_TRUE(LineIs(LineOf(across), EndsAt({8, -5, 8, 5})));
    EXPECT_TRUE(LineIs(LineOf(highId), EndsAt({12, 5.5, 25, 0.5})));
    EXPECT_TRUE(LineIs(LineOf(added), EndsAt({30, 25, 40, 25})));
    CDCircle moved;
    ASSERT_TRUE(m_doc.GetDrawData(circle, moved));
    EXPECT_TRUE(Near(moved.CenterPt(), At(20, 5), 1e-6));
}

// Kinds that the move does not take stay; texts and the rest move whole.
TEST_F(TipMoveTest, CompoundFiguresStayWhileTheirMembersMove)
{
    const UINT member = AddLineAt({30, 20, 31, 21});
    const UINT group = AddGroup({member});
    CCompFigure before;
    ASSERT_TRUE(m_doc.GetDrawData(group, before));
    const UINT line = AddLineAt({0, 0, 10, 0});
    Run(kTipMoveCommand);
    Select({group, member, line});
    Script({{Act::rightClick, At(50, 50)}, {Act::click, At(0, 0)}, {Act::click, At(2, 3)}});
    CCompFigure after;
    ASSERT_TRUE(m_doc.GetDrawData(group, after));
    EXPECT_EQ(after.PlotPoint(), before.PlotPoint());
    // Selected before any window: they move whole.
    EXPECT_TRUE(LineIs(LineOf(line), EndsAt({2, 3, 12, 3})));
    EXPECT_TRUE(LineIs(LineOf(member), EndsAt({32, 23, 33, 24})));
}

// Space at the destination opens the amounts dialog with the last amounts;
// after OK the preview stays at base + amounts wherever the mouse goes and
// the click moves by them; the next time the dialog offers them again.
// Held or early Space opens nothing; Cancel ends the command unmoved.
TEST_F(TipMoveTest, TypedAmountsApplyToOneMoveAndAreOfferedAgain)
{
    const UINT line = AddLineAt({0, 0, 10, 0});
    ScriptedDialogAnswerer answerer;
    answerer.Answer<CTwoElement>(IDOK, [](CTwoElement& dialog) {
        EXPECT_EQ(dialog.Title(), QStringLiteral("端点移動"));
        EXPECT_EQ(dialog.DataTitle1(), QStringLiteral("Ｘ移動量"));
        EXPECT_EQ(dialog.DataTitle2(), QStringLiteral("Ｙ移動量"));
        EXPECT_EQ(dialog.DataUnit1(), QStringLiteral("mm"));
        EXPECT_EQ(dialog.DataUnit2(), QStringLiteral("mm"));
        dialog.SetTwoElData1(3 * kUnit);
        dialog.SetTwoElData2(-2 * kUnit);
    });
    Run(kTipMoveCommand);
    Script({{Act::key, {}, int(drawtest::kSpaceKey)}});
    Window(At(5, -1), At(15, 1));
    Script({{Act::key, {}, int(drawtest::kSpaceKey)}, {Act::rightClick, At(50, 50)}});
    Script({{Act::key, {}, int(drawtest::kSpaceKey)}, {Act::click, At(0, 0)}});
    EXPECT_TRUE(answerer.Shown().isEmpty());
    ViewInputDriver(*m_view).Key(drawtest::kSpaceKey, 1, CVrdView::kKeyAutoRepeat);
    EXPECT_TRUE(answerer.Shown().isEmpty());
    Script({{Act::move, At(1, 1)}, {Act::key, {}, int(drawtest::kSpaceKey)}});
    EXPECT_EQ(answerer.Shown().size(), 1);
    for (const CDPoint& mouse : {At(30, 30), At(-20, 10)}) {
        Script({{Act::move, mouse}});
        const std::vector<CDPoint> preview = PreviewPoints();
        ASSERT_FALSE(preview.empty());
        EXPECT_TRUE(std::any_of(preview.begin(), preview.end(),
                                [&](const CDPoint& p) { return Near(p, At(13, -2), 0.02); }));
    }
    Script({{Act::click, At(40, 40)}});
    EXPECT_TRUE(LineIs(LineOf(line), EndsAt({0, 0, 13, -2})));
    EXPECT_EQ(Tool()->InputMove(), CDSize(3 * kUnit, -2 * kUnit));
    EXPECT_FALSE(Tool()->IsInputMove());

    // The next move offers the amounts again; Cancel ends the command.
    answerer.Answer<CTwoElement>(IDCANCEL, [](CTwoElement& dialog) {
        EXPECT_EQ(dialog.TwoElementData1(), 3 * kUnit);
        EXPECT_EQ(dialog.TwoElementData2(), -2 * kUnit);
    });
    Window(At(12, -3), At(14, 1));
    const qsizetype undoSteps = m_doc.UndoCount();
    Script({{Act::rightClick, At(50, 50)}, {Act::click, At(0, 0)}, {Act::key, {}, int(drawtest::kSpaceKey)}});
    EXPECT_EQ(m_view->CurrentTool(), nullptr);
    EXPECT_EQ(m_doc.UndoCount(), undoSteps);
    EXPECT_TRUE(LineIs(LineOf(line), EndsAt({0, 0, 13, -2})));
    EXPECT_TRUE(answerer.Failures().isEmpty()) << answerer.Failures().join(u'\n').toStdString();
}

// The fixed ends are marked by a cross and a diamond of 7 pixels in the
// rubber-band colour. The right button at the destination returns to the
// selection with nothing selected, and the next first window fixes again.
TEST_F(TipMoveTest, FixedEndsAreMarkedAndRightButtonStartsANewCycle)
{
    AddLineAt({0, 0, 10, 0});
    Run(kTipMoveCommand);
    Window(At(5, -1), At(15, 1));
    const std::unique_ptr<CDC> dc = PreparedRecorder();
    Tool()->RedrawTmpData(m_view, dc.get());
    std::vector<DcRecord> marks;
    for (const DcRecord& record : dc->GetRecorder()->GetRecords()) {
        if (record.name == QStringLiteral("LineTo") || record.name == QStringLiteral("Polyline")) {
            marks.push_back(record);
        }
    }
    ASSERT_EQ(marks.size(), 3u);
    const CPoint centre = ViewInputDriver(*m_view).DevicePoint(At(0, 0));
    for (const DcRecord& mark : marks) {
        EXPECT_EQ(mark.pen.color, m_doc.RubberBandColor());
        std::vector<CPoint> device = mark.points;
        dc->LPtoDP(device.data(), static_cast<int>(device.size()));
        for (const CPoint& point : device) {
            EXPECT_EQ(std::max(std::abs(point.x - centre.x), std::abs(point.y - centre.y)), 7)
                << point.x << "," << point.y;
        }
    }
    EXPECT_EQ(marks[2].points.size(), 5u);
    // The same on the screen: the mark's right corner in the band colour.
    Script({{Act::move, At(30, 30)}});
    const QImage& screen = m_view->Screen();
    const COLORREF band = m_doc.RubberBandColor();
    EXPECT_EQ(QColor(screen.pixel(centre.x + 7, centre.y)), QColor(GetRValue(band), GetGValue(band), GetBValue(band)));

    Script({{Act::rightClick, At(50, 50)}, {Act::click, At(0, 0)}, {Act::move, At(0, 3)}});
    if (const QString folder = qEnvironmentVariable("VRD_TEST_PNG_DIR"); !folder.isEmpty()) {
        m_view->Screen().save(folder + QStringLiteral("/end-point-move-preview.png"));
    }
    Script({{Act::rightClick, At(50, 50)}});
    EXPECT_EQ(Prompt(), Text(u"[端点移動] 要素を選択してください。(選択終了：右クリック)"));
    EXPECT_EQ(m_doc.SelectDataNumber(), 0);
    EXPECT_TRUE(Tool()->FixedEnds().empty());
    EXPECT_TRUE(Tool()->IsFirstWindow());
    Window(At(-1, -1), At(2, 1));
    ASSERT_EQ(Tool()->FixedEnds().size(), 1u);
    EXPECT_EQ(Tool()->FixedEnds().begin()->first.second, CTipMoveEdit::LineEnd::end);
}

// At 1/100 a line stored as (0, 0)-(5, 0) on a layer of scale 50 shows as
// (0, 0)-(10, 0): the window and the move act where it shows, so it is
// stored as (0, 0)-(5, 2.5) and shows ending at (10, 5), as on scale 100.
TEST_F(TipMoveTest, LayerOfAnotherScaleIsMovedWhereItShows)
{
    SetLayerScale(2, 50);
    ASSERT_EQ(m_doc.DrawScale(), 100);
    const UINT line = AddLineAt({0, 0, 10, 0}, 2, 0.5);
    Run(kTipMoveCommand);
    SelectByFirstWindow();
    ASSERT_EQ(m_doc.SelectDataNumber(), 1);
    ASSERT_EQ(Tool()->FixedEnds().size(), 1u);
    EXPECT_TRUE(Near(Tool()->FixedEnds().begin()->second.onScreen, At(0, 0), 1e-6));
    Script({{Act::click, At(0, 0)}, {Act::move, At(0, 5)}});
    const std::vector<CDPoint> preview = PreviewPoints();
    EXPECT_TRUE(std::any_of(preview.begin(), preview.end(), [&](const CDPoint& p) { return Near(p, At(10, 5), 0.02); }));
    Script({{Act::click, At(0, 5)}});
    EXPECT_TRUE(LineIs(LineOf(line), EndsAt({0, 0, 10, 5}, 0.5)));
}

}  // namespace edittest
