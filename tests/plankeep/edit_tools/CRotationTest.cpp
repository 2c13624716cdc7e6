// The rotation copy and move as a user drives them through the view.
#include "core/edit_tools/CRotation.h"
#include "tests/plankeep/edit_tools/EditToolTestSupport.h"

#include <cmath>
#include <numbers>

namespace edittest {

namespace {

inline constexpr UINT kRotateCopyCommand = 42034;
inline constexpr UINT kRotateMoveCommand = 42037;

class RotationTest : public EditToolTest {
protected:
    RotationTest() { CRotation::c_rotationDelay = 0; }
    ~RotationTest() override { CRotation::c_rotationDelay = 0; }

    CRotation* Tool() const { return dynamic_cast<CRotation*>(m_view->CurrentTool()); }
    static QString Text(const char16_t* text) { return QString::fromUtf16(text); }
    static CDPoint AtAngle(double degrees, double length)
    {
        const double radians = degrees * std::numbers::pi / 180.0;
        return CDPoint(length * std::cos(radians), length * std::sin(radians));
    }
    CDSline LineOf(UINT id) const
    {
        CDSline line;
        EXPECT_TRUE(m_doc.GetDrawData(id, line));
        return line;
    }
    void CheckPreviewAcrossRepaints(UINT command);
};

}  // namespace

// Four points turn a copy by the new direction less the reference
// direction about the placed base point; the source stays selected and
// the tool goes on placing from the same base point.
TEST_F(RotationTest, RotateCopyAddsATurnedCopyAndGoesOnPlacing)
{
    const UINT source = AddLine({0, 0, 10, 0});
    Select({source});
    Run(kRotateCopyCommand);
    EXPECT_EQ(Prompt(), Text(u"[回転複写] 基準点を指示してください。"));
    Script({{Act::click, {0, 0}}});
    EXPECT_EQ(Prompt(), Text(u"[回転複写] 方向を指示してください。"));
    Script({{Act::click, {10, 0}}});
    EXPECT_EQ(Prompt(), Text(u"[回転複写] 配置位置を指示してください。"));
    Moves({10, 0}, {100, 0}, 12);
    Script({{Act::click, {100, 0}}});
    EXPECT_EQ(Prompt(), Text(u"[回転複写] 方向を指示してください。"));
    const qsizetype undoSteps = m_doc.UndoCount();
    Moves({100, 0}, {100, 10}, 4);
    Script({{Act::click, {100, 10}}});
    EXPECT_EQ(Prompt(), Text(u"[回転複写] 配置位置を指示してください。"));
    EXPECT_EQ(Tool()->GetEditStep(), static_cast<EDITSTEP>(CRotation::Step::place));
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].first, source);
    EXPECT_TRUE(LineIs(lines[0].second, {0, 0, 10, 0}));
    EXPECT_GT(lines[1].first, source);
    EXPECT_TRUE(LineIs(lines[1].second, {100, 0, 100, 10}));
    EXPECT_TRUE(Selected(source));
    EXPECT_FALSE(Selected(lines[1].first));
    EXPECT_EQ(m_doc.UndoCount(), undoSteps + 1);

    // The next round starts from the same base point and reference angle,
    // even when the click comes before the copies showed.
    Script({{Act::click, {50, 50}}, {Act::click, {40, 50}}});
    ASSERT_EQ(Lines().size(), 3u);
    EXPECT_TRUE(LineIs(Lines()[2].second, {50, 50, 40, 50}));
}

// The turn is the difference of the two directions: 350 degrees, then 10
// degrees, turn by +20 degrees; a right button while choosing the
// direction goes back to placing with the copies unturned.
TEST_F(RotationTest, TurnIsTheDifferenceOfTheDirections)
{
    const UINT source = AddLine({0, 0, 10, 0});
    Select({source});
    Run(kRotateCopyCommand);
    const CDPoint reference = AtAngle(350.0, 10.0);
    const CDPoint direction = AtAngle(10.0, 10.0);
    Script({{Act::click, {0, 0}}, {Act::click, reference}, {Act::click, {0, 0}}, {Act::move, {0, 10}}});
    EXPECT_NEAR(Tool()->RotationAngle(), 90.0, 1e-9);
    Script({{Act::rightClick, {5, 5}}});
    EXPECT_EQ(Prompt(), Text(u"[回転複写] 配置位置を指示してください。"));
    EXPECT_EQ(Lines().size(), 1u);
    Script({{Act::click, {0, 0}}, {Act::click, direction}});
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    const CDPoint end = AtAngle(20.0, 10.0);
    EXPECT_TRUE(LineIs(lines[1].second, {0, 0, end.X(), end.Y()}));
}

// The move turns the selection under its own IDs and keeps it selected;
// placement and direction become the next round's base and reference.
TEST_F(RotationTest, RotateMoveKeepsIdsAndStartsTheNextRoundWhereItEnded)
{
    const UINT source = AddLine({0, 0, 10, 0});
    Select({source});
    Run(kRotateMoveCommand);
    EXPECT_EQ(Prompt(), Text(u"[回転移動] 基準点を指示してください。"));
    Script({{Act::click, {0, 0}}, {Act::click, {10, 0}}});
    EXPECT_EQ(Prompt(), Text(u"[回転移動] 移動先を指示してください。"));
    Script({{Act::click, {100, 0}}, {Act::click, {100, 10}}});
    EXPECT_EQ(Prompt(), Text(u"[回転移動] 移動先を指示してください。"));
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_TRUE(LineIs(LineOf(source), {100, 0, 100, 10}));
    EXPECT_TRUE(Selected(source));
    EXPECT_NEAR(Tool()->ReferenceAngle(), 90.0, 1e-9);

    Script({{Act::click, {100, 0}}, {Act::click, {100, 10}}});
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_TRUE(LineIs(LineOf(source), {100, 0, 100, 10}));
    EXPECT_TRUE(Selected(source));

    // Right buttons step back: direction -> placing -> reference -> base.
    Script({{Act::click, {200, 0}}, {Act::rightClick, {200, 5}}, {Act::rightClick, {200, 5}}});
    EXPECT_EQ(Tool()->GetEditStep(), static_cast<EDITSTEP>(CRotation::Step::reference));
    Script({{Act::rightClick, {200, 5}}});
    EXPECT_EQ(Prompt(), Text(u"[回転移動] 基準点を指示してください。"));
    EXPECT_TRUE(LineIs(LineOf(source), {100, 0, 100, 10}));
}

// A repaint while the direction is chosen draws the preview again, and
// the next move's not-XOR drawing leaves exactly the preview at the new
// point: what a fresh repaint there shows. The copy and the move share
// the preview.
TEST_F(RotationTest, MovePreviewSurvivesARepaintAndStaysInStepWithTheMoves)
{
    CheckPreviewAcrossRepaints(kRotateMoveCommand);
}

TEST_F(RotationTest, CopyPreviewSurvivesARepaintAndStaysInStepWithTheMoves)
{
    CheckPreviewAcrossRepaints(kRotateCopyCommand);
}

void RotationTest::CheckPreviewAcrossRepaints(UINT command)
{
    const UINT source = AddLine({0, 0, 40, 0});
    Select({source});
    Run(command);
    CCadFunc::CrossCursorOff();
    m_view->Invalidate();
    Script({{Act::move, {0, 0}}});
    const QImage plain = m_view->Screen().copy();
    Script({{Act::click, {0, 0}}, {Act::click, {10, 0}}});
    Moves({10, 0}, {100, 50}, 12);
    EXPECT_NE(m_view->Screen(), plain);
    Script({{Act::click, {100, 50}}});
    Moves({100, 50}, {100, 80}, 3);
    m_view->Invalidate();
    Moves({100, 80}, {60, 60}, 1);
    const QImage moved = m_view->Screen().copy();
    m_view->Invalidate();
    EXPECT_EQ(moved, m_view->Screen());

    // The same while placing, and while giving the reference direction.
    Script({{Act::rightClick, {60, 60}}});
    Moves({60, 60}, {150, 20}, 11);
    m_view->Invalidate();
    Moves({150, 20}, {160, 30}, 1);
    const QImage placing = m_view->Screen().copy();
    m_view->Invalidate();
    EXPECT_EQ(placing, m_view->Screen());
    EXPECT_NE(placing, plain);
    Script({{Act::rightClick, {160, 30}}});
    Moves({160, 30}, {20, 20}, 2);
    m_view->Invalidate();
    Moves({20, 20}, {30, 30}, 1);
    const QImage reference = m_view->Screen().copy();
    m_view->Invalidate();
    EXPECT_EQ(reference, m_view->Screen());
    EXPECT_NE(reference, plain);
    EXPECT_TRUE(LineIs(LineOf(source), {0, 0, 40, 0}));
}

}  // namespace edittest
