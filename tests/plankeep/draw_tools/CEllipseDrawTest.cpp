// The ellipse tools as a user drives them through the view: by centre and
// two axis points, inscribed in a rectangle of two corners, and of the
// radii typed in a dialog, turned by a typed angle or by the mouse.
#include "core/draw_tools/CEllipseDraw.h"
#include "core/draw_tools/CFixEllipseDraw.h"

#include "figures/codes/CDrawLayer.h"
#include "figures/elements/CDEllipse.h"
#include "tests/plankeep/draw_tools/DrawToolTestSupport.h"
#include "tests/plankeep/draw_tools/FixedShapeTestSupport.h"

#include <limits>

namespace drawtest {

inline constexpr UINT kAxisEllipseCommand = 42060;
inline constexpr UINT kRectangleEllipseCommand = 42061;
const char16_t* const kAxisEllipseCentre = u"[長短径指定楕円] 中心点を指示してください。";
const char16_t* const kAxisEllipseSecond = u"[長短径指定楕円] ２点目を指示してください。";
const char16_t* const kAxisEllipseThird = u"[長短径指定楕円] ３点目を指示してください。";
const char16_t* const kRectangleEllipseStart = u"[矩形内接楕円] 起点を指示してください。";
const char16_t* const kRectangleEllipseEnd = u"[矩形内接楕円] 終点を指示してください。";
const char16_t* const kFixedEllipseCentre = u"[固定長楕円] 中心点を指示してください。";
const char16_t* const kFixedEllipseDirection = u"[固定長楕円] 方向を指示してください。";

struct EllipseValues {
    double cx, cy, radiusX, radiusY, rotation;
};

class EllipseDrawTest : public DrawToolTest {
protected:
    ~EllipseDrawTest() override { RestoreFixedShapePresets(m_commands); }

    std::vector<CDEllipse> Ellipses() const
    {
        std::vector<std::pair<UINT, CDEllipse>> found;
        m_doc.DrawDataMap<CDEllipse>().ForEach([&found](UINT id, const CDEllipse& e) { found.emplace_back(id, e); });
        std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<CDEllipse> ellipses;
        for (const auto& entry : found) {
            ellipses.push_back(entry.second);
        }
        return ellipses;
    }
    static ::testing::AssertionResult EllipseIs(const CDEllipse& e, const EllipseValues& v)
    {
        const double values[] = {e.CenterPtX(), e.CenterPtY(), e.RadiusX(), e.RadiusY(), e.RotAngle()};
        const double expected[] = {v.cx, v.cy, v.radiusX, v.radiusY, v.rotation};
        for (int i = 0; i < 5; ++i) {
            if (std::fabs(values[i] - expected[i]) > 1e-9) {
                return ::testing::AssertionFailure() << "ellipse (" << values[0] << ", " << values[1] << ") "
                                                     << values[2] << " x " << values[3] << " at " << values[4];
            }
        }
        return ::testing::AssertionSuccess();
    }
    // The fixed-size dialog answered with OK and these values.
    static void AnswerFixedEllipse(ScriptedDialogAnswerer& answerer, int fixedAngle, double radiusX, double radiusY,
                                   double angle)
    {
        answerer.Answer<CFixEllipseDL>(IDOK, [=](CFixEllipseDL& dialog) {
            dialog.SpecifyFixedRotAng(fixedAngle);
            dialog.SetFixedEllipseRadius(radiusX, radiusY);
            dialog.SetFixedEllipseRotAngle(angle);
        });
    }
};

// Each ellipse is stored on its last click in one undo step, without arrow
// entries; clicks on earlier points and those that give no ellipse are
// ignored; the first axis stays radius X even when it is the shorter.
TEST_F(EllipseDrawTest, PickedEllipsesAreStoredOnTheLastClick)
{
    struct Case {
        UINT command;
        std::vector<Event> events;
        EllipseValues ellipse;
    };
    const Case cases[] = {
        {kAxisEllipseCommand,
         {{Input::click, {0, 0}, kAxisEllipseSecond},
          {Input::click, {0, 0}, kAxisEllipseSecond},
          {Input::click, {10, 0}, kAxisEllipseThird},
          {Input::click, {10, 0}, kAxisEllipseThird},
          {Input::click, {0, 0}, kAxisEllipseThird},
          {Input::click, {20, 0}, kAxisEllipseThird},
          {Input::click, {3, 4}, kAxisEllipseCentre}},
         {0, 0, 10, 4, 0}},
        {kAxisEllipseCommand,
         {{Input::click, {0, 0}, kAxisEllipseSecond},
          {Input::click, {0, 5}, kAxisEllipseThird},
          {Input::click, {7, 1}, kAxisEllipseCentre}},
         {0, 0, 5, 7, 90}},
        {kRectangleEllipseCommand,
         {{Input::click, {10, 20}, kRectangleEllipseEnd},
          {Input::click, {10, 20}, kRectangleEllipseEnd},
          {Input::click, {2, 4}, kRectangleEllipseStart}},
         {6, 12, 4, 8, 0}},
        {kRectangleEllipseCommand,
         {{Input::click, {1, 1}, kRectangleEllipseEnd},
          {Input::click, {11, 1}, kRectangleEllipseEnd},
          {Input::click, {1, 11}, kRectangleEllipseEnd},
          {Input::click, {11, 11}, kRectangleEllipseStart}},
         {6, 6, 5, 5, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        m_doc.EraseAllData();
        const qsizetype undoSteps = m_doc.UndoCount();
        Run(c.command);
        ASSERT_NE(dynamic_cast<CEllipseDraw*>(m_view->CurrentTool()), nullptr);
        Play(c.events);
        const std::vector<CDEllipse> ellipses = Ellipses();
        ASSERT_EQ(ellipses.size(), 1u);
        EXPECT_TRUE(EllipseIs(ellipses[0], c.ellipse));
        EXPECT_EQ(m_doc.UndoCount(), undoSteps + 1);
        EXPECT_TRUE(m_doc.ArrowCodes().IsEmpty());
        EXPECT_EQ(m_view->CurrentTool()->IsEmptyDrawData(), TRUE);
        EXPECT_FALSE(CCadFunc::c_bDatumOn);
    }
}

// A right click at the third point asks for the second again from the same
// centre; at the second point it gives the ellipse up, and when idle the
// release ends the tool.
TEST_F(EllipseDrawTest, RightClicksStepBackAndEndTheAxisEllipse)
{
    Run(kAxisEllipseCommand);
    Play({{Input::click, {0, 0}, kAxisEllipseSecond},
          {Input::click, {10, 0}, kAxisEllipseThird},
          {Input::rightClick, {5, 5}, kAxisEllipseSecond},
          {Input::click, {0, 8}, kAxisEllipseThird},
          {Input::click, {1, 0}, kAxisEllipseCentre}});
    ASSERT_EQ(Ellipses().size(), 1u);
    EXPECT_TRUE(EllipseIs(Ellipses()[0], {0, 0, 8, 1, 90}));
    Play({{Input::click, {0, 0}, kAxisEllipseSecond},
          {Input::rightClick, {5, 5}, kAxisEllipseCentre},
          {Input::rightClick, {5, 5}, u"[要素選択] 要素を選択してください。"}});
    EXPECT_EQ(m_view->CurrentTool(), nullptr);
    EXPECT_EQ(Ellipses().size(), 1u);
}

// With a fixed rotation every click places an ellipse of the dialog's radii
// turned by the angle and centred on the click, each in an undo step of
// its own; with the rotation by the mouse a centre click and a direction
// click place one.
TEST_F(EllipseDrawTest, FixedEllipsesTakeTheTypedRotationOrTheMousesDirection)
{
    ScriptedDialogAnswerer answerer;
    QString promptAtDialog;
    answerer.Answer<CFixEllipseDL>(IDOK, [&](CFixEllipseDL& dialog) {
        promptAtDialog = Prompt();
        EXPECT_EQ(dialog.FixedEllipseRadiusX(), 10000.0);
        EXPECT_EQ(dialog.FixedEllipseRadiusY(), 5000.0);
        EXPECT_EQ(dialog.FixedEllipseRotAngle(), 0.0);
        EXPECT_EQ(dialog.IsSpecifiedFixRot(), 0);
        dialog.SpecifyFixedRotAng(1);
        dialog.SetFixedEllipseRotAngle(30.0);
    });
    Run(kFixedEllipseCommand);
    EXPECT_EQ(promptAtDialog, QStringLiteral("[固定長楕円] 楕円の条件を指定してください。"));
    EXPECT_EQ(Prompt(), QString::fromUtf16(kFixedEllipseCentre));
    const qsizetype undoSteps = m_doc.UndoCount();
    Play({{Input::move, {50, 50}, kFixedEllipseCentre},
          {Input::click, {0, 0}, kFixedEllipseCentre},
          {Input::click, {100, 200}, kFixedEllipseCentre}});
    ASSERT_EQ(Ellipses().size(), 2u);
    EXPECT_TRUE(EllipseIs(Ellipses()[0], {0, 0, 10000, 5000, 30}));
    EXPECT_TRUE(EllipseIs(Ellipses()[1], {100, 200, 10000, 5000, 30}));
    EXPECT_EQ(m_doc.UndoCount(), undoSteps + 2);

    m_doc.EraseAllData();
    AnswerFixedEllipse(answerer, 0, 30, 20, 30);
    Play({{Input::rightDown, {0, 0}, kFixedEllipseCentre}});
    Play({{Input::click, {0, 0}, kFixedEllipseDirection},
          {Input::move, {3, 3}, kFixedEllipseDirection},
          {Input::click, {0, -1}, kFixedEllipseCentre},
          {Input::click, {5, 5}, kFixedEllipseDirection},
          {Input::rightClick, {6, 6}, kFixedEllipseCentre},
          {Input::click, {7, 7}, kFixedEllipseDirection},
          {Input::click, {7, 8}, kFixedEllipseCentre}});
    ASSERT_EQ(Ellipses().size(), 2u);
    EXPECT_TRUE(EllipseIs(Ellipses()[0], {0, 0, 30, 20, 270}));
    EXPECT_TRUE(EllipseIs(Ellipses()[1], {7, 7, 30, 20, 90}));
    EXPECT_TRUE(m_doc.ArrowCodes().IsEmpty());
    EXPECT_TRUE(answerer.Failures().isEmpty()) << answerer.Failures().join(u'\n').toStdString();
}

// Radii of 0 or less and, with the fixed rotation only, angles outside
// [0, 360) are refused with their warnings; the refused fields show the
// stored values again, the others keep what was typed.
TEST_F(EllipseDrawTest, FixedEllipseDialogRefusesRadiiAndAnglesOutOfRange)
{
    const QString radiusWarning = QStringLiteral("Ｘ軸半径、Ｙ軸半径 は 0.0 より大きな 数値を入力してください。");
    const QString angleWarning = QStringLiteral("回転角 は 0.0 以上 360.0 未満の 数値を入力してください。");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        int fixedAngle;
        double radiusX, radiusY, angle;
        QStringList warnings;
        // The fields when the dialog shows again.
        double radiusXAgain, radiusYAgain, angleAgain;
    };
    const Case cases[] = {
        {1, 10, 5, 360.0, {angleWarning}, 10, 5, 0},
        {1, 10, 5, -0.1, {angleWarning}, 10, 5, 0},
        {1, 10, 5, nan, {angleWarning}, 10, 5, 0},
        {1, 10, 5, 359.9, {}, 0, 0, 0},
        {1, 10, 5, 0.0, {}, 0, 0, 0},
        {0, 10, 5, 400.0, {}, 0, 0, 0},
        {1, 0, 5, 30, {radiusWarning}, 10000, 5000, 30},
        {0, 10, -1, 30, {radiusWarning}, 10000, 5000, 30},
        {1, 0, 5, 360.0, {radiusWarning, angleWarning}, 10000, 5000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fixedAngle << " " << c.radiusX << " " << c.radiusY << " " << c.angle);
        m_messages.Clear();
        ScriptedDialogAnswerer answerer;
        AnswerFixedEllipse(answerer, c.fixedAngle, c.radiusX, c.radiusY, c.angle);
        if (!c.warnings.isEmpty()) {
            answerer.Answer<CFixEllipseDL>(IDCANCEL, [&c](CFixEllipseDL& dialog) {
                EXPECT_EQ(dialog.FixedEllipseRadiusX(), c.radiusXAgain);
                EXPECT_EQ(dialog.FixedEllipseRadiusY(), c.radiusYAgain);
                EXPECT_EQ(dialog.FixedEllipseRotAngle(), c.angleAgain);
            });
        }
        Run(kFixedEllipseCommand);
        EXPECT_EQ(m_messages.Texts(), c.warnings);
        EXPECT_EQ(m_view->CurrentTool() != nullptr, c.warnings.isEmpty());
        EXPECT_TRUE(answerer.Failures().isEmpty()) << answerer.Failures().join(u'\n').toStdString();
        RestoreFixedShapePresets(m_commands);
    }
}

// The assist forms draw the ellipse of their arguments in the pen of the
// context; nothing for an ellipse on a missing layer.
TEST_F(EllipseDrawTest, DrawEllipseDrawsTheEllipseOfItsArguments)
{
    CEllipseDraw tool;
    const std::unique_ptr<CDC> byValues = PreparedRecorder();
    tool.DrawEllipse(m_view, byValues.get(), CDPoint(0, 0), 10, 5, 90, 0, FALSE, 0);
    const std::vector<DcRecord>& records = byValues->GetRecorder()->GetRecords();
    ASSERT_EQ(records.size(), 1u);
    const auto top = std::max_element(records[0].points.begin(), records[0].points.end(),
                                      [](const CPoint& a, const CPoint& b) { return a.y < b.y; });
    EXPECT_EQ(*top, CPoint(0, 1000));
    const std::unique_ptr<CDC> byEllipse = PreparedRecorder();
    tool.DrawEllipse(m_view, byEllipse.get(), CDEllipse(CDPoint(0, 0), 10, 5, 90), 0, FALSE, 0);
    ASSERT_EQ(byEllipse->GetRecorder()->GetRecords().size(), 1u);
    EXPECT_EQ(byEllipse->GetRecorder()->GetRecords()[0].points, records[0].points);
    CDEllipse absent(CDPoint(0, 0), 10, 5, 90, 300, 1, 1, 1, FALSE);
    const std::unique_ptr<CDC> missing = PreparedRecorder();
    tool.DrawEllipse(m_view, missing.get(), absent, 0, FALSE, 0);
    EXPECT_TRUE(missing->GetRecorder()->GetRecords().empty());
}

}  // namespace drawtest
