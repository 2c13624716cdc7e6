// The text tool as a user drives it through the view, with the text
// dialog answered from a script.
#include "core/draw_tools/CJCharDraw.h"

#include "core/dialogs/CJCharDlg.h"
#include "core/dialogs/ScriptedDialogAnswerer.h"
#include "figures/codes/CDrawCode.h"
#include "figures/codes/CDrawFont.h"
#include "tests/plankeep/draw_tools/DrawToolTestSupport.h"

#include <numbers>

namespace drawtest {

const char16_t* const kAskText = u"[文字入力] 文字を入力してください。";
const char16_t* const kAskPlace = u"[文字入力] 配置位置を指示してください。";
const char16_t* const kAskDirection = u"[文字入力] 方向を指示してください。";
constexpr UINT kTextCommand = 42067;

// Texts are measured and drawn only in a face of the global font table.
UINT AddFont()
{
    CUIntArray charsets;
    charsets.Add(0);
    return CDrawCode::c_pCode->AddFontsData(CDrawFont(QStringLiteral("Arial"), charsets, 0));
}

// "ABC", height 5, width 3, base point 1, in the face.
CJChar TextAbc(UINT font)
{
    return CJChar(QStringLiteral("ABC"), CDPoint(0, 0), 5.0, 3.0, 0.0, 0.0, 0.0, 0.0, 1, 1, FALSE, FALSE, FALSE, 1,
                  1, font, 0, 128, FALSE);
}

class JCharDrawTest : public DrawToolTest {
protected:
    const UINT m_font = AddFont();
    JCharDrawTest()
    {
        // The prototype outlives the tests: each test is its first use.
        if (auto* prototype = dynamic_cast<CJCharDraw*>(CDataDraw::SelectDrawType(27))) {
            prototype->SetDrawCharData(CJChar());
        }
    }
    CJCharDraw* Tool() const { return dynamic_cast<CJCharDraw*>(m_view->CurrentTool()); }
    CJChar TextAbc() const { return drawtest::TextAbc(m_font); }

    // Starts the tool; the dialog must get an empty text, and is answered
    // with "ABC".
    void StartWithAbc(ScriptedDialogAnswerer& answerer)
    {
        answerer.Answer<CJCharDlg>(IDOK, [this](CJCharDlg& dialog) {
            EXPECT_TRUE(dialog.GetCharDlg().IsCharEmpty());
            EXPECT_EQ(Prompt(), QString::fromUtf16(kAskText));
            dialog.SetCharDlg(TextAbc());
        });
        Run(kTextCommand);
        ASSERT_NE(Tool(), nullptr);
        EXPECT_EQ(Prompt(), QString::fromUtf16(kAskPlace));
    }
    // A move to the point and a click there.
    void MoveAndClick(const CDPoint& point, const char16_t* prompt)
    {
        ViewInputDriver(*m_view).Move(point);
        Play({{Input::click, point, prompt}});
    }
    std::vector<std::pair<UINT, CJChar>> Texts() const
    {
        std::vector<std::pair<UINT, CJChar>> texts;
        m_doc.DrawDataMap<CJChar>().ForEach([&texts](UINT id, const CJChar& text) { texts.emplace_back(id, text); });
        std::sort(texts.begin(), texts.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        return texts;
    }
};

// The placement click and the direction click store the text in one undo
// step, turned towards the second point, without arrow entries, with the
// outline the document gives the same text; the placing prompt returns.
TEST_F(JCharDrawTest, TwoClicksStoreTheTextTurnedTowardsTheSecond)
{
    struct Case {
        CDPoint direction;
        double angle;
    };
    const std::vector<Case> cases = {{{0, -10}, 270.0}, {{0, 0}, 0.0}, {{-10, 0}, 180.0}};
    ScriptedDialogAnswerer answerer;
    StartWithAbc(answerer);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        m_doc.EraseAllData();
        const qsizetype undoSteps = m_doc.UndoCount();
        MoveAndClick({0, 0}, kAskDirection);
        MoveAndClick(c.direction, kAskPlace);

        const auto texts = Texts();
        ASSERT_EQ(texts.size(), 1u);
        const CJChar& stored = texts[0].second;
        EXPECT_EQ(stored.CharData(), QStringLiteral("ABC"));
        EXPECT_TRUE(stored.PtText() == CDPoint(0, 0));
        EXPECT_NEAR(stored.RotAngle(), c.angle, 1e-9);
        EXPECT_EQ(m_doc.UndoCount(), undoSteps + 1);
        EXPECT_EQ(ArrowsOf(texts[0].first), std::make_pair(0u, 0u));
        EXPECT_TRUE(m_doc.ArrowCodes().IsEmpty());

        CJChar direct(stored);
        direct.SetCircumRectPoints(CDPointArray());
        CJChar again;
        ASSERT_TRUE(m_doc.GetDrawData(m_doc.AddDrawData(direct), again));
        ASSERT_EQ(stored.OutlinePoints().GetSize(), again.OutlinePoints().GetSize());
        for (qsizetype i = 0; i < stored.OutlinePoints().GetSize(); ++i) {
            EXPECT_TRUE(stored.OutlinePoints()[i] == again.OutlinePoints()[i]) << i;
        }
        EXPECT_EQ(Tool()->GetDrawCharData().RotAngle(), 0.0);
    }
    EXPECT_TRUE(answerer.Failures().isEmpty()) << answerer.Failures().join(u'\n').toStdString();
}

// The measured outline: a closed five-point polygon with the bottom-left
// corner (base point 1) on the text point and its first side along the
// text's direction.
TEST_F(JCharDrawTest, MeasuredOutlineStartsAtTheBasePointAlongTheText)
{
    struct Measuring : CJCharDraw {
        void Measure(ToolView* view, CDC* pDC) { SetDrawCharRect(view, pDC); }
    };
    for (double angle : {0.0, 90.0}) {
        SCOPED_TRACE(angle);
        Measuring tool;
        CJChar text = TextAbc();
        text.ChangeRotAngle(angle);
        tool.SetDrawCharData(text);
        const std::unique_ptr<CDC> dc = m_view->GetClientDC();
        m_view->OnPrepareDC(dc.get());
        tool.Measure(m_view, dc.get());
        const CDPointArray& outline = tool.GetDrawCharData().OutlinePoints();
        ASSERT_EQ(outline.GetSize(), 5);
        EXPECT_TRUE(outline[0] == outline[4]);
        bool cornerOnPoint = false;
        for (const CDPoint& corner : outline) {
            cornerOnPoint = cornerOnPoint || (std::fabs(corner.X()) < 0.02 && std::fabs(corner.Y()) < 0.02);
        }
        EXPECT_TRUE(cornerOnPoint);
        const double dx = outline[1].X() - outline[0].X();
        const double dy = outline[1].Y() - outline[0].Y();
        EXPECT_GT(std::hypot(dx, dy), 1.0);
        EXPECT_NEAR(std::atan2(dy, dx) * 180.0 / std::numbers::pi, angle, 0.5);
    }
}

// The next text follows the mouse without a dialog and takes the layer
// current at its second click; a right click while turning puts it back
// to placing at that point; a right click while placing reopens the
// dialog with "ABC"; Cancel ends the tool.
TEST_F(JCharDrawTest, NextTextRightClicksAndCancel)
{
    ScriptedDialogAnswerer answerer;
    StartWithAbc(answerer);
    MoveAndClick({0, 0}, kAskDirection);
    MoveAndClick({10, 0}, kAskPlace);
    EXPECT_EQ(Tool()->GetDrawCharData().CharData(), QStringLiteral("ABC"));
    EXPECT_EQ(Tool()->GetDrawCharData().RotAngle(), 0.0);
    m_doc.SetLayerCode(2);
    MoveAndClick({50, 50}, kAskDirection);
    ViewInputDriver(*m_view).Move({60, 60});
    Play({{Input::rightClick, {60, 60}, kAskPlace}});
    EXPECT_EQ(Tool()->GetDrawStep(), 4);
    EXPECT_TRUE(Tool()->GetDrawCharData().PtText() == CDPoint(60, 60));
    EXPECT_EQ(Tool()->GetDrawCharData().RotAngle(), 0.0);
    MoveAndClick({50, 50}, kAskDirection);
    MoveAndClick({50, 60}, kAskPlace);
    const auto texts = [this] {
        std::vector<CJChar> all;
        m_doc.DrawDataMap<CJChar>().ForEach([&all](UINT, const CJChar& text) { all.push_back(text); });
        return all;
    }();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_TRUE(texts[0].LayerCode() == 2 || texts[1].LayerCode() == 2);

    answerer.Answer<CJCharDlg>(IDCANCEL, [this](CJCharDlg& dialog) {
        EXPECT_EQ(dialog.GetCharDlg().CharData(), QStringLiteral("ABC"));
        EXPECT_EQ(Prompt(), QString::fromUtf16(kAskText));
    });
    CJCharDraw* tool = Tool();
    ViewInputDriver(*m_view).RightDown({70, 70});
    EXPECT_EQ(m_view->CurrentTool(), nullptr);
    EXPECT_EQ(tool->GetDrawStep(), 0);
    EXPECT_TRUE(answerer.Failures().isEmpty()) << answerer.Failures().join(u'\n').toStdString();
}

// The outline follows the mouse not-XOR: moves, the placement, turning and
// the right click back leave the screen as it was once it is erased; after
// a repaint the outline shows once.
TEST_F(JCharDrawTest, OutlineLeavesTheScreenAsItWasAndComesBackOnceAfterARepaint)
{
    ScriptedDialogAnswerer answerer;
    answerer.Answer<CJCharDlg>(IDOK, [this](CJCharDlg& dialog) {
        CJChar big = TextAbc();
        big.ChangeHeight(2000.0);
        big.ChangeWidth(1500.0);
        dialog.SetCharDlg(big);
    });
    Run(kTextCommand);
    CCadFunc::CrossCursorOff();
    m_view->Invalidate();
    const QImage before = m_view->Screen().copy();
    ViewInputDriver driver(*m_view);
    for (int i = 1; i <= 4; ++i) {
        driver.Move({3000.0 * i, 2000.0 * i});
    }
    const QImage placing = m_view->Screen().copy();
    EXPECT_NE(placing, before);
    m_view->Invalidate();
    EXPECT_EQ(m_view->Screen(), placing);
    driver.Click({12000, 8000});
    for (int i = 1; i <= 4; ++i) {
        driver.Move({12000.0 + 2000 * i, 8000.0 + 1500 * i});
    }
    const QImage turning = m_view->Screen().copy();
    m_view->Invalidate();
    EXPECT_EQ(m_view->Screen(), turning);
    driver.RightDown({20000, 14000});
    driver.RightUp({20000, 14000});
    answerer.Answer<CJCharDlg>(IDCANCEL);
    driver.RightDown({20000, 14000});
    EXPECT_EQ(m_view->Screen(), before);
}

}  // namespace drawtest
