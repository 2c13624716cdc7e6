// The measuring tool as a user drives it: the kind dialog, a chain of
// points, and the result in a box or placed as a text.
#include "core/draw_tools/CMeasurement.h"

#include "core/dialogs/CMeasurementDlg.h"
#include "core/dialogs/ScriptedDialogAnswerer.h"
#include "figures/elements/CJChar.h"
#include "tests/plankeep/draw_tools/MeasureToolTestSupport.h"

namespace drawtest {

inline constexpr UINT kMeasuringCommand = 42192;
const char16_t* const kMeasureKindPrompt = u"[計測] 計測種別を選択してください。";
const char16_t* const kMeasureStartPrompt = u"[計測] 起点を指示してください。";
const char16_t* const kMeasureNextPrompt = u"[計測] 中間点を指示してください。(終了：Space または ダブルクリック)";
const char16_t* const kMeasurePlacePrompt = u"[計測] 配置位置を指示してください。";
const char16_t* const kMeasureDirectionPrompt = u"[計測] 方向を指示してください。";

class MeasurementTest : public MeasureToolTest {
protected:
    // Starts the tool and answers its dialog with the kind and the
    // placing switch; the prompt and the kind the dialog opened with are kept.
    void StartMeasuring(UINT kind, bool place)
    {
        AnswerKindDialog(kind, place);
        Run(kMeasuringCommand);
        ASSERT_NE(Tool(), nullptr);
    }
    void AnswerKindDialog(UINT kind, bool place)
    {
        m_answerer.Answer<CMeasurementDlg>(IDOK, [this, kind, place](CMeasurementDlg& dialog) {
            m_promptAtDialog = Prompt();
            m_kindOffered = dialog.GetMeasurementType();
            m_placeOffered = dialog.IsValuePlotState() != 0;
            dialog.OnBnClickedOk(kind == CMeasurement::kKindDistance, kind == CMeasurement::kKindArea);
            dialog.SetValuePlotState(place ? 1 : 0);
        });
    }
    CMeasurement* Tool() const { return dynamic_cast<CMeasurement*>(m_view->CurrentTool()); }
    void Space() { ViewInputDriver(*m_view).Key(kSpaceKey); }
    void ExpectNoDialogFailures() const
    {
        EXPECT_TRUE(m_answerer.Failures().isEmpty()) << m_answerer.Failures().join(u'\n').toStdString();
    }
    std::vector<std::pair<UINT, CJChar>> Texts() const { return Stored<CJChar>(); }

    ScriptedDialogAnswerer m_answerer;
    QString m_promptAtDialog;
    UINT m_kindOffered = 0;
    bool m_placeOffered = false;
};

// The running length shows in the prompt; Space reports it in a box in
// millimetres whatever the dimension unit, and stores nothing.
TEST_F(MeasurementTest, LengthOfTheChainIsReportedInMillimetres)
{
    struct Case {
        int units;
        double scale;
        const char* total;
        const char* first;
    };
    const Case cases[] = {
        {0, 1, "7000.000", "3000.000"},
        {1, 1, "7000.000", "3000.000"},
        {0, 1000, "7000000.000", "3000000.000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.total);
        m_messages.Clear();
        WriteStyle("Units", c.units);
        StartMeasuring(CMeasurement::kKindDistance, false);
        EXPECT_EQ(m_promptAtDialog, QString::fromUtf16(kMeasureKindPrompt));
        EXPECT_EQ(m_kindOffered, CMeasurement::kKindDistance);
        const QString running = QString::fromUtf16(kMeasureNextPrompt) + QStringLiteral(" -累積距離は [")
                                + QLatin1String(c.first) + QStringLiteral("] mmです。-");
        EXPECT_EQ(Prompt(), QString::fromUtf16(kMeasureStartPrompt));
        ClickAll({{0, 0}});
        EXPECT_EQ(Prompt(), QString::fromUtf16(kMeasureNextPrompt));
        ClickAll({{3000 * c.scale, 0}});
        EXPECT_EQ(Prompt(), running);
        ClickAll({{3000 * c.scale, 4000 * c.scale}});
        Space();
        ASSERT_EQ(m_messages.Requests().size(), 1);
        EXPECT_EQ(m_messages.Requests()[0].text,
                  QStringLiteral("累積距離は ") + QLatin1String(c.total) + QStringLiteral(" mmです。"));
        EXPECT_EQ(m_messages.Requests()[0].icon, Messages::Icon::Information);
        EXPECT_EQ(Prompt(), QString::fromUtf16(kMeasureStartPrompt));
        EXPECT_EQ(Tool()->GetDrawStep(), 0);
        EXPECT_EQ(m_doc.UndoCount(), 0);
        EXPECT_FALSE(m_doc.IsModified());
        ExpectNoDialogFailures();
        m_view->InitializeMenuType();
    }
}

// The outline is closed automatically and oriented either way; fewer than
// three points and a crossing outline enclose nothing; the point of a
// double click's first press is no point of the outline.
TEST_F(MeasurementTest, AreaOfTheClosedOutlineIsReportedInSquareMetres)
{
    struct Case {
        const char* name;
        std::vector<CDPoint> points;
        bool doubleClick;
        const char* area;
    };
    const Case cases[] = {
        {"counter-clockwise square", {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}}, false, "1.000"},
        {"clockwise square", {{0, 0}, {0, 1000}, {1000, 1000}, {1000, 0}}, false, "1.000"},
        {"triangle", {{0, 0}, {2000, 0}, {0, 1000}}, false, "1.000"},
        {"two points", {{0, 0}, {2000, 0}}, false, "0.000"},
        {"figure eight", {{0, 0}, {1000, 1000}, {1000, 0}, {0, 1000}}, false, "0.000"},
        {"double click", {{0, 0}, {2000, 0}, {0, 1000}, {5000, 5000}}, true, "1.000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_messages.Clear();
        StartMeasuring(CMeasurement::kKindArea, false);
        ViewInputDriver driver(*m_view);
        for (size_t i = 0; i < c.points.size(); ++i) {
            driver.Move(c.points[i]);
            if (c.doubleClick && i + 1 == c.points.size()) {
                driver.DoubleClick(c.points[i]);
            } else {
                driver.Click(c.points[i]);
            }
        }
        if (!c.doubleClick) {
            Space();
        }
        EXPECT_EQ(m_messages.Texts(),
                  QStringList{QStringLiteral("面積は ") + QLatin1String(c.area) + QStringLiteral(" ㎡です。")});
        EXPECT_EQ(Prompt(), QString::fromUtf16(kMeasureStartPrompt));
        ExpectNoDialogFailures();
        m_view->InitializeMenuType();
    }
}

// Placing: the value follows the mouse, a click fixes its position, the
// next its direction, and one text is stored in one undo step. A right
// click while turning goes back to placing; while placing it reopens the
// dialog, which offers the kind and the switch chosen before.
TEST_F(MeasurementTest, PlacedValueIsOneTurnedTextInOneUndoStep)
{
    StartMeasuring(CMeasurement::kKindDistance, true);
    ClickAll({{0, 0}, {30, 40}});
    Space();
    EXPECT_TRUE(m_messages.Requests().empty());
    EXPECT_EQ(Prompt(), QString::fromUtf16(kMeasurePlacePrompt));
    ViewInputDriver driver(*m_view);
    driver.Move({100, 100});
    ClickAll({{100, 100}});
    EXPECT_EQ(Prompt(), QString::fromUtf16(kMeasureDirectionPrompt));
    driver.Move({100, 200});
    driver.RightClick({120, 80});
    EXPECT_EQ(Prompt(), QString::fromUtf16(kMeasurePlacePrompt));
    EXPECT_EQ(Tool()->GetDrawStep(), 3);
    EXPECT_TRUE(Texts().empty());
    ClickAll({{50, 50}});
    ClickAll({{50, 100}});
    EXPECT_EQ(Prompt(), QString::fromUtf16(kMeasureStartPrompt));
    const auto texts = Texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].second.CharData(), QStringLiteral("50.000"));
    EXPECT_TRUE(PointIs(texts[0].second.PtText(), 50, 50));
    EXPECT_NEAR(texts[0].second.RotAngle(), 90, 1e-9);
    EXPECT_EQ(texts[0].second.LayerCode(), m_doc.LayerCode());
    // The style's face is not installed here: the text takes the current font.
    EXPECT_NE(texts[0].second.FontCode(), 0u);
    EXPECT_EQ(m_doc.UndoCount(), 1);
    m_doc.DataUndo();
    EXPECT_TRUE(Texts().empty());

    // A right click while placing: the dialog again, with the earlier
    // choice; the new choice is offered at the next start.
    ClickAll({{0, 0}, {30, 40}});
    Space();
    AnswerKindDialog(CMeasurement::kKindArea, true);
    driver.RightClick({10, 10});
    EXPECT_EQ(m_promptAtDialog, QString::fromUtf16(kMeasureKindPrompt));
    EXPECT_EQ(m_kindOffered, CMeasurement::kKindDistance);
    EXPECT_TRUE(m_placeOffered);
    EXPECT_EQ(Prompt(), QString::fromUtf16(kMeasureStartPrompt));
    m_view->InitializeMenuType();
    StartMeasuring(CMeasurement::kKindDistance, false);
    EXPECT_EQ(m_kindOffered, CMeasurement::kKindArea);
    EXPECT_TRUE(m_placeOffered);
    // Cancel ends the tool.
    m_answerer.Answer<CMeasurementDlg>(IDCANCEL);
    driver.RightClick({10, 10});
    EXPECT_EQ(m_view->CurrentTool(), nullptr);
    ExpectNoDialogFailures();
}

// The chain and the value text turning towards the mouse with its guide
// line are drawn not-XOR: moved back they give the screen back, and
// a repaint shows them once.
TEST_F(MeasurementTest, PreviewsMovedBackLeaveTheScreenAndShowOnceAfterARepaint)
{
    StartMeasuring(CMeasurement::kKindDistance, true);
    CCadFunc::CrossCursorOff();
    const auto repainted = [this] {
        m_view->Invalidate();
        return m_view->Screen().copy();
    };
    ViewInputDriver driver(*m_view);
    const auto movedAway = [&](const char* step, const QImage& before) {
        SCOPED_TRACE(step);
        driver.Move({12000, 9000});
        driver.Move({6000, 11000});
        const QImage shown = m_view->Screen().copy();
        EXPECT_NE(shown, before);
        EXPECT_EQ(repainted(), shown);
        driver.Move({9000, 5000});
        EXPECT_EQ(m_view->Screen(), before);
    };
    ClickAll({{5000, 5000}, {9000, 5000}});
    movedAway("chain", repainted());
    // The text alone shows only where the code tables have a font.
    Space();
    EXPECT_EQ(Tool()->GetDrawStep(), 3);
    ClickAll({{9000, 5000}});
    EXPECT_EQ(Tool()->GetDrawStep(), 5);
    movedAway("turning", repainted());
    ExpectNoDialogFailures();
}

}  // namespace drawtest
