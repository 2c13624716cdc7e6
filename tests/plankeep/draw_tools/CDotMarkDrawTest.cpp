// The dot marker tools as a user drives them through the view: plain
// markers at every click, a marker turned towards a second point, and the
// markers dividing a segment into the parts asked in a dialog.
#include "core/draw_tools/CAngleDotDraw.h"

#include "core/dialogs/COneElement.h"
#include "core/dialogs/ScriptedDialogAnswerer.h"
#include "figures/elements/CDotMarker.h"
#include "tests/plankeep/draw_tools/DrawToolTestSupport.h"

namespace drawtest {

inline constexpr UINT kDotCommand = 42041;
inline constexpr UINT kAngleDotCommand = 42042;
inline constexpr UINT kDividingDotCommand = 42043;
const char16_t* const kDotPlace = u"[点] 配置位置を指示してください。";
const char16_t* const kAngleDotPlace = u"[角度指定点] 配置位置を指示してください。";
const char16_t* const kAngleDotDirection = u"[角度指定点] 方向を指示してください。";
const char16_t* const kDividingStart = u"[分割点] 起点を指示してください。";
const char16_t* const kDividingEnd = u"[分割点] 終点を指示してください。";
const char16_t* const kDotToolEnded = u"[要素選択] 要素を選択してください。";

class DotMarkDrawTest : public DrawToolTest {
protected:
    // The division count lives in the prototype for the whole run: each
    // test leaves it as the library starts it.
    ~DotMarkDrawTest() override
    {
        ScriptedDialogAnswerer answerer;
        answerer.Answer<COneElement>(IDOK, [](COneElement& dialog) { dialog.SetOneElData(1.0); });
        m_commands.Execute(kDividingDotCommand);
    }

    std::vector<CDotMarker> Markers() const
    {
        std::vector<std::pair<UINT, CDotMarker>> found;
        m_doc.DrawDataMap<CDotMarker>().ForEach(
            [&found](UINT id, const CDotMarker& marker) { found.emplace_back(id, marker); });
        std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<CDotMarker> markers;
        for (const auto& entry : found) {
            markers.push_back(entry.second);
        }
        return markers;
    }
    void WriteMarkerProfile(int code, const char* scale)
    {
        Profile::WriteProfileInt(QStringLiteral("DotMarker Style"), QStringLiteral("DotMarkerCode"), code);
        Profile::WriteProfileString(QStringLiteral("DotMarker Style"), QStringLiteral("DotMarkerScale"),
                                    QString::fromLatin1(scale));
    }
    // Starts the dividing tool with the count typed into its dialog.
    void StartDividing(double count)
    {
        ScriptedDialogAnswerer answerer;
        answerer.Answer<COneElement>(IDOK, [count](COneElement& dialog) { dialog.SetOneElData(count); });
        Run(kDividingDotCommand);
        EXPECT_TRUE(answerer.Failures().isEmpty()) << answerer.Failures().join(u'\n').toStdString();
    }
};

// Every click stores one unrotated marker of the profile's code and scale,
// read again at each click, in an undo step of its own; the prompt stays.
TEST_F(DotMarkDrawTest, EachClickStoresOneMarkerOfTheProfileShape)
{
    Run(kDotCommand);
    EXPECT_EQ(Prompt(), QString::fromUtf16(kDotPlace));
    const qsizetype undoSteps = m_doc.UndoCount();
    Play({{Input::click, {10, 20}, kDotPlace}});
    WriteMarkerProfile(3, "2.500000");
    Play({{Input::click, {30, 40}, kDotPlace}});
    const std::vector<CDotMarker> markers = Markers();
    ASSERT_EQ(markers.size(), 2u);
    struct Expected {
        double x, y;
        UINT code;
        double scale;
    };
    const Expected expected[] = {{10, 20, 1, 1.0}, {30, 40, 3, 2.5}};
    for (size_t i = 0; i < markers.size(); ++i) {
        EXPECT_EQ(markers[i].PlotPt(), CDPoint(expected[i].x, expected[i].y)) << i;
        EXPECT_EQ(markers[i].MarkerCode(), expected[i].code) << i;
        EXPECT_EQ(markers[i].Scale(), expected[i].scale) << i;
        EXPECT_EQ(markers[i].RotAngle(), 0.0) << i;
    }
    EXPECT_EQ(m_doc.UndoCount(), undoSteps + 2);
    EXPECT_FALSE(CCadFunc::c_bDatumOn);

    Play({{Input::rightClick, {0, 0}, kDotToolEnded}});
    EXPECT_EQ(m_view->CurrentTool(), nullptr);
}

// A profile code outside the marker shapes stores nothing: no undo step,
// and the drawing stays unmodified.
TEST_F(DotMarkDrawTest, MarkerCodeWithoutShapeStoresNothingAndLeavesTheDrawingUnmodified)
{
    for (UINT command : {kDotCommand, kAngleDotCommand}) {
        SCOPED_TRACE(command);
        WriteMarkerProfile(9, "1.000000");
        const qsizetype undoSteps = m_doc.UndoCount();
        Run(command);
        Play({{Input::click, {10, 20}, command == kDotCommand ? kDotPlace : kAngleDotDirection},
              {Input::click, {20, 20}, command == kDotCommand ? kDotPlace : kAngleDotPlace}});
        EXPECT_TRUE(Markers().empty());
        EXPECT_EQ(m_doc.UndoCount(), undoSteps);
        EXPECT_FALSE(m_doc.IsModified());
    }
}

// The angle marker shows at the first point at once and is stored turned
// towards the second; the first prompt then returns.
TEST_F(DotMarkDrawTest, AngleMarkerTurnsTowardsTheSecondPoint)
{
    Run(kAngleDotCommand);
    EXPECT_EQ(Prompt(), QString::fromUtf16(kAngleDotPlace));
    CCadFunc::CrossCursorOff();
    m_view->Invalidate();
    const QImage plain = m_view->Screen().copy();
    Play({{Input::click, {5000, 5000}, kAngleDotDirection}});
    EXPECT_NE(m_view->Screen(), plain);
    EXPECT_FALSE(CCadFunc::c_bDatumOn);
    Play({{Input::click, {5000, 5000}, kAngleDotDirection}, {Input::click, {5000, 5010}, kAngleDotPlace}});
    Play({{Input::click, {0, 0}, kAngleDotDirection}, {Input::click, {-10, 0}, kAngleDotPlace}});
    const std::vector<CDotMarker> markers = Markers();
    ASSERT_EQ(markers.size(), 2u);
    EXPECT_EQ(markers[0].PlotPt(), CDPoint(5000, 5000));
    EXPECT_NEAR(markers[0].RotAngle(), 90.0, 1e-9);
    EXPECT_EQ(markers[1].PlotPt(), CDPoint(0, 0));
    EXPECT_NEAR(markers[1].RotAngle(), 180.0, 1e-9);
}

// The dividing markers: the count from the dialog, both ends and the points
// between at equal spacing, turned along the segment, in one undo step.
TEST_F(DotMarkDrawTest, DividingMarkersSplitTheSegmentIntoTheCountedParts)
{
    ScriptedDialogAnswerer answerer;
    QString promptAtDialog;
    answerer.Answer<COneElement>(IDOK, [&](COneElement& dialog) {
        promptAtDialog = Prompt();
        EXPECT_EQ(dialog.Title(), QStringLiteral("分割点"));
        EXPECT_EQ(dialog.DataTitle(), QStringLiteral("分割数"));
        EXPECT_EQ(dialog.DataUnit(), QString());
        EXPECT_EQ(dialog.OneElementData(), 1.0);
        dialog.SetOneElData(4.0);
    });
    Run(kDividingDotCommand);
    EXPECT_EQ(promptAtDialog, QStringLiteral("[分割点] 分割数を入力してください。"));
    EXPECT_TRUE(answerer.Failures().isEmpty()) << answerer.Failures().join(u'\n').toStdString();
    const qsizetype undoSteps = m_doc.UndoCount();
    Play({{Input::click, {0, 0}, kDividingEnd},
          {Input::click, {0, 0}, kDividingEnd},
          {Input::move, {50, 50}, kDividingEnd},
          {Input::click, {100, 0}, kDividingStart}});
    std::vector<CDotMarker> markers = Markers();
    ASSERT_EQ(markers.size(), 5u);
    for (size_t i = 0; i < markers.size(); ++i) {
        EXPECT_EQ(markers[i].PlotPt(), CDPoint(25.0 * static_cast<double>(i), 0)) << i;
        EXPECT_EQ(markers[i].RotAngle(), 0.0) << i;
    }
    EXPECT_EQ(m_doc.UndoCount(), undoSteps + 1);

    // Halves round up; the markers turn with the segment.
    m_doc.EraseAllData();
    StartDividing(2.5);
    Play({{Input::click, {0, 0}, kDividingEnd}, {Input::click, {0, 30}, kDividingStart}});
    markers = Markers();
    ASSERT_EQ(markers.size(), 4u);
    EXPECT_EQ(markers[1].PlotPt(), CDPoint(0, 10));
    EXPECT_NEAR(markers[1].RotAngle(), 90.0, 1e-9);
}

// Counts below 1 and above 10000 (or not numbers) are refused with the
// range warning and the dialog offers the count kept; an idle right click
// opens the dialog again and its Cancel ends the tool.
TEST_F(DotMarkDrawTest, CountOutOfRangeIsRefusedAndCancelEndsTheTool)
{
    struct Case {
        double typed;
        const char* message;
    };
    const Case cases[] = {
        {0.4, "分割数 は 1 以上の 数値を入力してください。"},
        {20000.0, "分割数 は 1 以上 10000 以下の 数値を入力してください。"},
        {10000.5, "分割数 は 1 以上 10000 以下の 数値を入力してください。"},
        {std::nan(""), "分割数 は 1 以上 10000 以下の 数値を入力してください。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        m_messages.Clear();
        ScriptedDialogAnswerer answerer;
        answerer.Answer<COneElement>(IDOK, [&c](COneElement& dialog) { dialog.SetOneElData(c.typed); });
        answerer.Answer<COneElement>(IDOK, [](COneElement& dialog) {
            EXPECT_EQ(dialog.OneElementData(), 1.0);
            dialog.SetOneElData(10000.4);
        });
        Run(kDividingDotCommand);
        EXPECT_EQ(m_messages.Texts(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(Prompt(), QString::fromUtf16(kDividingStart));
        EXPECT_TRUE(answerer.Failures().isEmpty()) << answerer.Failures().join(u'\n').toStdString();
        auto* tool = dynamic_cast<CAngleDotDraw*>(m_view->CurrentTool());
        ASSERT_NE(tool, nullptr);
        EXPECT_EQ(tool->DivideNumber(), 10000u);
        StartDividing(1.0);
    }

    ScriptedDialogAnswerer answerer;
    answerer.Answer<COneElement>(IDCANCEL, [this](COneElement&) {
        EXPECT_EQ(Prompt(), QStringLiteral("[分割点] 分割数を入力してください。"));
    });
    Play({{Input::rightClick, {0, 0}, kDotToolEnded}});
    EXPECT_EQ(m_view->CurrentTool(), nullptr);
    EXPECT_TRUE(answerer.Failures().isEmpty()) << answerer.Failures().join(u'\n').toStdString();
}

// The dividing markers drawn for another tool: each marker filled in the
// colour given, the context's raster operation left as it was; nothing on
// a missing layer.
TEST_F(DotMarkDrawTest, DrawAngleDotFillsEachMarkerInTheColour)
{
    WriteMarkerProfile(3, "1.000000");
    CAngleDotDraw tool;
    tool.InitializeFunc(m_view);
    constexpr COLORREF kGreen = 0x00FF00;
    const std::unique_ptr<CDC> dc = PreparedRecorder();
    dc->SetROP2(R2_NOTXORPEN);
    tool.DrawAngleDot(m_view, dc.get(), CDPoint(0, 0), CDPoint(100, 0), 4, kGreen);
    EXPECT_EQ(dc->GetROP2(), R2_NOTXORPEN);
    int dots = 0;
    for (const DcRecord& record : dc->GetRecorder()->GetRecords()) {
        if (record.name == QStringLiteral("Ellipse")) {
            ++dots;
            EXPECT_EQ(record.brush.lbColor, kGreen);
        }
    }
    EXPECT_EQ(dots, 5);

    m_doc.SetLayerCode(300);
    tool.InitializeFunc(m_view);
    const std::unique_ptr<CDC> missing = PreparedRecorder();
    tool.DrawAngleDot(m_view, missing.get(), CDPoint(0, 0), 45.0, kGreen);
    EXPECT_TRUE(missing->GetRecorder()->GetRecords().empty());
}

}  // namespace drawtest
