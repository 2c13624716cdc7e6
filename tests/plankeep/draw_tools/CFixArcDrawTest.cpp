// The fixed arc tools as a user drives them through the view: the angle
// typed in a dialog with the centre and start point picked, and the fixed
// angle with a fixed radius or the radius of the mouse.
#include "core/draw_tools/CFixArcDraw.h"

#include "figures/elements/CDArc.h"
#include "tests/plankeep/draw_tools/DrawToolTestSupport.h"
#include "tests/plankeep/draw_tools/FixedShapeTestSupport.h"

#include <limits>

namespace drawtest {

const char16_t* const kAngleArcCentre = u"[円弧：角度固定] 中心点を指示してください。";
const char16_t* const kAngleArcStart = u"[円弧：角度固定] 円弧の起点を指示してください。";
const char16_t* const kFixedArcCentre = u"[円弧：固定長] 中心点を指示してください。";
const char16_t* const kFixedArcStart = u"[円弧：固定長] 円弧の起点を指示してください。";

struct StoredArc {
    double radius, start, sweep;
    BOOL reversed;
};

class FixArcDrawTest : public DrawToolTest {
protected:
    ~FixArcDrawTest() override { RestoreFixedShapePresets(m_commands); }

    CFixArcDraw* Tool() const { return dynamic_cast<CFixArcDraw*>(m_view->CurrentTool()); }

    std::vector<std::pair<UINT, CDArc>> Arcs() const
    {
        std::vector<std::pair<UINT, CDArc>> arcs;
        m_doc.DrawDataMap<CDArc>().ForEach([&arcs](UINT id, const CDArc& arc) { arcs.emplace_back(id, arc); });
        std::sort(arcs.begin(), arcs.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        return arcs;
    }
    // The one arc stored: its geometry about (0, 0), counter-clockwise, and
    // the start arrow at the end the user picked (end 1 when reversed).
    void ExpectOneArc(const StoredArc& expected)
    {
        const auto arcs = Arcs();
        ASSERT_EQ(arcs.size(), 1u);
        const CDArc& arc = arcs[0].second;
        EXPECT_NEAR(arc.CenterPtX(), 0, 1e-9);
        EXPECT_NEAR(arc.CenterPtY(), 0, 1e-9);
        EXPECT_NEAR(arc.Radius(), expected.radius, 1e-9);
        EXPECT_NEAR(arc.StartAngle(), expected.start, 1e-9);
        EXPECT_NEAR(arc.SweepAngle(), expected.sweep, 1e-9);
        EXPECT_EQ(arc.GetDirection(), 0);
        const auto arrows = expected.reversed ? std::make_pair(kEndArrowCode, kStartArrowCode)
                                              : std::make_pair(kStartArrowCode, kEndArrowCode);
        EXPECT_EQ(ArrowsOf(arcs[0].first), arrows);
    }
};

// The angle dialog offers 45 degrees; the centre and the start point then
// store an arc of the angle accepted, in one undo step.
TEST_F(FixArcDrawTest, AngleArcRunsThroughTheTypedAngleFromTheStartPoint)
{
    for (double angle : {45.0, 360.0}) {
        SCOPED_TRACE(angle);
        m_doc.EraseAllData();
        ScriptedDialogAnswerer answerer;
        QString promptAtDialog;
        answerer.Answer<COneElement>(IDOK, [&](COneElement& dialog) {
            promptAtDialog = Prompt();
            EXPECT_EQ(dialog.Title(), QStringLiteral("円弧：角度固定"));
            EXPECT_EQ(dialog.DataTitle(), QStringLiteral("角度"));
            EXPECT_EQ(dialog.DataUnit(), QStringLiteral("度"));
            EXPECT_EQ(dialog.OneElementData(), 45.0);
            dialog.SetOneElData(angle);
        });
        Run(kAngleArcCommand);
        EXPECT_EQ(promptAtDialog, QStringLiteral("[円弧：角度固定] 角度を入力してください。"));
        EXPECT_EQ(Prompt(), QString::fromUtf16(kAngleArcCentre));
        const qsizetype undoSteps = m_doc.UndoCount();
        Play({{Input::click, {0, 0}, kAngleArcStart},
              {Input::click, {0, 0}, kAngleArcStart},
              {Input::move, {3, 7}, kAngleArcStart},
              {Input::click, {10, 0}, kAngleArcCentre}});
        ExpectOneArc({10, 0, angle, FALSE});
        EXPECT_EQ(m_doc.UndoCount(), undoSteps + 1);
        EXPECT_EQ(Tool()->GetDrawStep(), 0);
        EXPECT_FALSE(CCadFunc::c_bDatumOn);
        EXPECT_TRUE(answerer.Failures().isEmpty()) << answerer.Failures().join(u'\n').toStdString();
        // The next start offers the angle accepted.
        RestoreFixedShapePresets(m_commands);
    }
}

// Angles of 0 or less, above 360 or not numbers are refused with the
// warning, and the dialog shows the stored angle again.
TEST_F(FixArcDrawTest, AngleOutsideTheTurnIsRefusedAndTheDialogShowsAgain)
{
    for (double angle : {0.0, 360.5, -10.0, std::numeric_limits<double>::quiet_NaN()}) {
        SCOPED_TRACE(angle);
        m_messages.Clear();
        ScriptedDialogAnswerer answerer;
        answerer.Answer<COneElement>(IDOK, [angle](COneElement& dialog) { dialog.SetOneElData(angle); });
        answerer.Answer<COneElement>(IDCANCEL, [](COneElement& dialog) { EXPECT_EQ(dialog.OneElementData(), 45.0); });
        Run(kAngleArcCommand);
        EXPECT_EQ(m_messages.Texts(),
                  QStringList{QStringLiteral("角度 は 0.0 より大きく 360.0 以下の範囲の 数値を入力してください。")});
        EXPECT_EQ(m_view->CurrentTool(), nullptr);
        EXPECT_TRUE(answerer.Failures().isEmpty()) << answerer.Failures().join(u'\n').toStdString();
    }
}

// Neither type ends on a right click: at the direction step it abandons the
// arc, when idle it asks for the dialog again, and only Cancel ends it.
TEST_F(FixArcDrawTest, RightClickAbandonsTheArcOrOpensTheDialogAgain)
{
    ScriptedDialogAnswerer answerer;
    answerer.Answer<COneElement>(IDOK);
    Run(kAngleArcCommand);
    Play({{Input::click, {0, 0}, kAngleArcStart},
          {Input::move, {5, 5}, kAngleArcStart},
          {Input::rightClick, {5, 5}, kAngleArcCentre}});
    EXPECT_EQ(Tool()->GetDrawStep(), 0);
    EXPECT_FALSE(CCadFunc::c_bDatumOn);
    QString promptAtDialog;
    answerer.Answer<COneElement>(IDCANCEL, [&](COneElement&) { promptAtDialog = Prompt(); });
    Play({{Input::rightDown, {5, 5}, u"[要素選択] 要素を選択してください。"}});
    EXPECT_EQ(promptAtDialog, QStringLiteral("[円弧：角度固定] 角度を入力してください。"));
    EXPECT_EQ(m_view->CurrentTool(), nullptr);
    EXPECT_TRUE(Arcs().empty());
    EXPECT_FALSE(m_doc.IsModified());
    EXPECT_TRUE(answerer.Failures().isEmpty()) << answerer.Failures().join(u'\n').toStdString();
}

// The fixed-length arc: a negative angle runs clockwise from the pick's
// direction and is stored turned round, its start arrow at the pick's end;
// the radius is the mouse's or the fixed one.
TEST_F(FixArcDrawTest, FixedArcTakesTheRadiusOfTheMouseOrTheFixedOneAndRunsClockwiseForNegativeAngles)
{
    const double tenDegrees = std::acos(-1.0) / 18.0;
    const CDPoint inTenDegrees(100 * std::cos(tenDegrees), 100 * std::sin(tenDegrees));
    struct Case {
        int fixedRadius;
        double angle;
        CDPoint pick;
        StoredArc arc;
    };
    const Case cases[] = {
        {0, -90, {0, 10}, {10, 0, 90, TRUE}},
        {0, 30, {0, 10}, {10, 90, 30, FALSE}},
        {1, -30, inTenDegrees, {5000, 340, 30, TRUE}},
        {1, 30, inTenDegrees, {5000, 10, 30, FALSE}},
        {1, -360, {10, 0}, {5000, 0, 360, TRUE}},
        {1, 360, {10, 0}, {5000, 0, 360, FALSE}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fixedRadius << " " << c.angle);
        m_doc.EraseAllData();
        ScriptedDialogAnswerer answerer;
        QString promptAtDialog;
        answerer.Answer<CFixArcDL>(IDOK, [&](CFixArcDL& dialog) {
            promptAtDialog = Prompt();
            dialog.SpecifyFixedRad(c.fixedRadius);
            dialog.SetFixedArcAngle(c.angle);
        });
        Run(kFixedArcCommand);
        EXPECT_EQ(promptAtDialog, QStringLiteral("[円弧：固定長] 円弧の条件を指定してください。"));
        EXPECT_TRUE(m_messages.Texts().isEmpty());
        Play({{Input::click, {0, 0}, kFixedArcStart}, {Input::click, c.pick, kFixedArcCentre}});
        ExpectOneArc(c.arc);
        EXPECT_TRUE(answerer.Failures().isEmpty()) << answerer.Failures().join(u'\n').toStdString();
    }
}

// An angle of 0 or beyond a turn either way, and a fixed radius of 0 or
// less, are refused with their warnings; the refused field shows the
// stored value again, the other keeps what was typed. The radius is tested
// only when it is fixed.
TEST_F(FixArcDrawTest, FixedArcRefusesAZeroAngleAndARadiusThatIsNotPositive)
{
    const QString angleWarning = QStringLiteral("角度 は 0.0 以外で -360.0 ～ 360.0 の範囲の 数値を入力してください。");
    const QString radiusWarning = QStringLiteral("半径 は 0.0 より大きな 数値を入力してください。");
    struct Case {
        int fixedRadius;
        double radius, angle;
        QStringList warnings;
        // The fields when the dialog shows again.
        double radiusAgain, angleAgain;
    };
    const Case cases[] = {
        {0, 0, 0, {angleWarning}, 0, 45},
        {0, 0, 360.5, {angleWarning}, 0, 45},
        {0, 0, -360.5, {angleWarning}, 0, 45},
        {1, 0, 30, {radiusWarning}, 5000, 30},
        {1, -5, 30, {radiusWarning}, 5000, 30},
        {1, 0, 0, {radiusWarning, angleWarning}, 5000, 45},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fixedRadius << " " << c.radius << " " << c.angle);
        m_messages.Clear();
        ScriptedDialogAnswerer answerer;
        answerer.Answer<CFixArcDL>(IDOK, [&c](CFixArcDL& dialog) {
            dialog.SpecifyFixedRad(c.fixedRadius);
            dialog.SetFixedArcRadius(c.radius);
            dialog.SetFixedArcAngle(c.angle);
        });
        answerer.Answer<CFixArcDL>(IDCANCEL, [&c](CFixArcDL& dialog) {
            EXPECT_EQ(dialog.FixedArcRadius(), c.radiusAgain);
            EXPECT_EQ(dialog.FixedArcAngle(), c.angleAgain);
        });
        Run(kFixedArcCommand);
        EXPECT_EQ(m_messages.Texts(), c.warnings);
        EXPECT_EQ(m_view->CurrentTool(), nullptr);
        EXPECT_TRUE(answerer.Failures().isEmpty()) << answerer.Failures().join(u'\n').toStdString();
        RestoreFixedShapePresets(m_commands);
    }
}

// With the fixed radius the arc shows right after the centre click, before
// the mouse moves: from angle 0 through the angle, not-XOR in the band colour.
TEST_F(FixArcDrawTest, FixedRadiusShowsTheArcAtAngleZeroRightAfterTheCentre)
{
    ScriptedDialogAnswerer answerer;
    answerer.Answer<CFixArcDL>(IDOK, [](CFixArcDL& dialog) {
        dialog.SpecifyFixedRad(1);
        dialog.SetFixedArcRadius(2000.0);
        dialog.SetFixedArcAngle(90.0);
    });
    Run(kFixedArcCommand);
    CCadFunc::CrossCursorOff();
    m_view->Invalidate();
    const QImage before = m_view->Screen().copy();
    Play({{Input::click, {5000, 5000}, kFixedArcStart}});
    EXPECT_NE(m_view->Screen(), before);

    const std::unique_ptr<CDC> dc = PreparedRecorder();
    Tool()->RedrawTmpData(m_view, dc.get());
    const std::vector<DcRecord>& records = dc->GetRecorder()->GetRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].rop2, R2_NOTXORPEN);
    EXPECT_EQ(records[0].pen.color, m_doc.RubberBandColor());
    ASSERT_GE(records[0].points.size(), 2u);
    // 100 logical units a millimetre: from (7000, 5000) to (5000, 7000).
    EXPECT_EQ(records[0].points.front(), CPoint(700000, 500000));
    EXPECT_EQ(records[0].points.back(), CPoint(500000, 700000));
}

// The assist form draws the arc of a centre, a point and an angle in the
// pen of the context; nothing for an arc on a missing layer.
TEST_F(FixArcDrawTest, DrawFixArcDrawsTheArcOfThePoint)
{
    CFixArcDraw tool;
    const std::unique_ptr<CDC> dc = PreparedRecorder();
    tool.DrawFixArc(m_view, dc.get(), CDPoint(0, 0), CDPoint(0, 10), -90, 0);
    ASSERT_EQ(dc->GetRecorder()->GetRecords().size(), 1u);
    EXPECT_EQ(dc->GetRecorder()->GetRecords()[0].points.front(), CPoint(1000, 0));
    EXPECT_EQ(dc->GetRecorder()->GetRecords()[0].points.back(), CPoint(0, 1000));
    EXPECT_TRUE(tool.IsArcReverse());
}

}  // namespace drawtest
