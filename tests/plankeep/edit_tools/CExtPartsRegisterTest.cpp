// The parts registration as a user runs it: select, Space, click the
// insertion points, Space, then name and save the part in the dialog.

#include "core/dialogs/CExtPartsRegDlg.h"
#include "core/dialogs/PartsFileDialog.h"
#include "core/dialogs/ScriptedDialogAnswerer.h"
#include "core/edit_tools/CExtPartsRegister.h"
#include "figures/elements/CCompoundCurve.h"
#include "figures/elements/CExternalParts.h"
#include "figures/elements/CHatchPaint.h"
#include "tests/plankeep/document/DocumentTestSupport.h"
#include "tests/plankeep/edit_tools/EditToolTestSupport.h"

#include <QFile>
#include <QTemporaryDir>

using namespace edittest;

namespace {

constexpr UINT kRegisterCommand = 42214;
constexpr int kSpace = 0x20;

const char16_t kSelectPrompt[] = u"[部品登録] 要素を選択してください。(選択終了：Space)";
const char16_t kPointPrompt[] = u"[部品登録] 基準点を指示してください。(終了：Space)";

class PartsRegisterTest : public EditToolTest {
protected:
    CExtPartsRegister* Tool() const { return dynamic_cast<CExtPartsRegister*>(CDataInsert::SelectInsertType(6)); }
    QString Text(const char16_t* text) const { return QString::fromUtf16(text); }
    // Starts the command with the IDs selected and clicks the points.
    void SelectAndPoint(std::initializer_list<UINT> ids, std::initializer_list<CDPoint> points)
    {
        Run(kRegisterCommand);
        Select(ids);
        Script({{Act::key, {}, kSpace}});
        for (const CDPoint& point : points) {
            Script({{Act::click, point}});
        }
    }
    // The part the dialog was shown, as the dialog's step saw it.
    void ExpectDialog(std::function<void(CExtPartsRegDlg&)> step, int answer = IDCANCEL)
    {
        m_dialogs.Answer<CExtPartsRegDlg>(answer, std::move(step));
    }

    ScriptedDialogAnswerer m_dialogs;
    QTemporaryDir m_folder;
};

}  // namespace

// The prompts of both steps; Space before any point shows the message and
// the tool keeps taking points; after a point Space opens the dialog with
// each selected element once, and the tool ends with the dialog.
TEST_F(PartsRegisterTest, PromptsSpaceAndTheDialog)
{
    const UINT line = AddLine({0, 0, 100, 0});
    const UINT circle = AddCircle(50, 50, 10);
    Run(kRegisterCommand);
    EXPECT_EQ(Prompt(), Text(kSelectPrompt));
    ASSERT_TRUE(Tool()->HasSelecter());
    Script({{Act::click, {50, 0}}});
    EXPECT_TRUE(Selected(line));
    Select({circle});

    Script({{Act::key, {}, kSpace}});
    EXPECT_EQ(Prompt(), Text(kPointPrompt));
    EXPECT_TRUE(CCadFunc::c_bCrsCursor);
    Script({{Act::key, {}, kSpace}});
    EXPECT_EQ(m_messages.Texts(), QStringList{QStringLiteral("基準点が未定です。")});
    EXPECT_TRUE(Tool()->IsTakingPoints());

    int figures = -1;
    ExpectDialog([&figures](CExtPartsRegDlg& dialog) {
        figures = static_cast<int>(dialog.Parts()->GetParts().GetSize());
        EXPECT_EQ(dialog.Name(), QStringLiteral("新規部品"));
    });
    Script({{Act::click, {0, 0}}, {Act::key, {}, kSpace}});
    EXPECT_EQ(figures, 2);
    EXPECT_TRUE(m_dialogs.Failures().isEmpty()) << m_dialogs.Failures().join(u'\n').toStdString();
    EXPECT_EQ(m_view->CurrentTool(), nullptr);
    EXPECT_FALSE(Tool()->HasSelecter());
    EXPECT_FALSE(Selected(line));
}

// Hatches come first, each after its outline, and name it by position;
// a hatch selected without its outline is left out; the rest follows.
TEST_F(PartsRegisterTest, OutlineThenFillThenTheRest)
{
    const UINT line = AddLine({0, 0, 100, 0});
    const UINT outline = m_doc.AddDrawData(MakeOutline(10));
    CHatchPaint fill;
    fill.SetHatchingPaint(outline, 0, CUIntArray(), 1, 3, 0);
    const UINT filled = m_doc.AddDrawData(fill);
    const UINT lonelyOutline = m_doc.AddDrawData(MakeOutline(20));
    CHatchPaint lonely;
    lonely.SetHatchingPaint(lonelyOutline, 0, CUIntArray(), 1, 3, 0);
    const UINT lonelyFill = m_doc.AddDrawData(lonely);

    ExpectDialog([](CExtPartsRegDlg& dialog) {
        const CFigureDataArray& parts = dialog.Parts()->GetParts();
        ASSERT_EQ(parts.GetSize(), 3);
        EXPECT_NE(dynamic_cast<const CCompoundCurve*>(parts[0]), nullptr);
        const auto* fill = dynamic_cast<const CHatchPaint*>(parts[1]);
        ASSERT_NE(fill, nullptr);
        EXPECT_EQ(fill->GetFrameShapeID(), 1u);
        EXPECT_NE(dynamic_cast<const CDSline*>(parts[2]), nullptr);
    });
    SelectAndPoint({line, filled, outline, lonelyFill}, {{0, 0}});
    Script({{Act::key, {}, kSpace}});
    EXPECT_TRUE(m_dialogs.Failures().isEmpty()) << m_dialogs.Failures().join(u'\n').toStdString();
}

// The first of three points becomes the origin; the others keep their
// offsets from it, and so do the figures. The register scale is the
// drawing's denominator. (Points are taken on the grid, on grid nodes here.)
TEST_F(PartsRegisterTest, FirstPointBecomesTheOrigin)
{
    const UINT line = AddLine({1000, 2000, 1100, 2000});
    ExpectDialog([this](CExtPartsRegDlg& dialog) {
        const CExternalParts& part = *dialog.Parts();
        ASSERT_EQ(part.GetPointCount(), 3);
        EXPECT_EQ(part.GetPoints()[0], CDPoint(0, 0));
        EXPECT_EQ(part.GetPoints()[1], CDPoint(5000, 0));
        EXPECT_EQ(part.GetPoints()[2], CDPoint(-1000, 3000));
        const auto* moved = dynamic_cast<const CDSline*>(part.GetParts()[0]);
        ASSERT_NE(moved, nullptr);
        EXPECT_TRUE(LineIs(*moved, {0, 0, 100, 0}));
        EXPECT_EQ(part.GetRegisterScale(), static_cast<double>(m_doc.DrawScale()));
    });
    SelectAndPoint({line}, {{1000, 2000}, {6000, 2000}, {0, 5000}});
    Script({{Act::key, {}, kSpace}});
    EXPECT_TRUE(m_dialogs.Failures().isEmpty()) << m_dialogs.Failures().join(u'\n').toStdString();
}

// An empty name is refused and the dialog stays; the save dialog offers
// the name with the suffix "kpx"; a folder that is missing shows why and
// the dialog stays; a good path is written.
TEST_F(PartsRegisterTest, NamingAndSaving)
{
    ASSERT_TRUE(m_folder.isValid());
    const QString missing = m_folder.filePath(QStringLiteral("no/such/valve.kpx"));
    const QString good = m_folder.filePath(QStringLiteral("valve.kpx"));
    const UINT line = AddLine({0, 0, 100, 0});
    ExpectDialog(
        [this](CExtPartsRegDlg& dialog) {
            EXPECT_EQ(dialog.Name(), QStringLiteral("新規部品"));
            dialog.SetName(QString());
            EXPECT_FALSE(dialog.OnBnClickedOk());
            EXPECT_EQ(m_messages.Texts(), QStringList{QStringLiteral("部品名を入力して下さい。")});
            m_messages.Clear();
            dialog.SetName(QStringLiteral("新規部品"));
            EXPECT_FALSE(dialog.OnBnClickedOk());
            ASSERT_EQ(m_messages.Texts().size(), 1);
            EXPECT_TRUE(m_messages.Texts()[0].startsWith(QStringLiteral("エラーのためファイルをオープンできません: ")));
            EXPECT_GT(m_messages.Texts()[0].size(), 30);
            dialog.SetName(QStringLiteral("valve"));
            EXPECT_TRUE(dialog.OnBnClickedOk());
            EXPECT_EQ(dialog.Parts()->GetName(), QStringLiteral("valve"));
        },
        IDOK);
    m_dialogs.Answer<PartsFileDialog>(IDOK, [&missing](PartsFileDialog& save) {
        EXPECT_EQ(save.GetMode(), PartsFileDialog::Mode::save);
        EXPECT_EQ(save.FileName(), QStringLiteral("新規部品"));
        EXPECT_EQ(save.DefaultSuffix(), QStringLiteral("kpx"));
        EXPECT_EQ(PartsFileDialog::Filter(), QStringLiteral("Pondera 外部部品 (*.kpx)"));
        save.SetPath(missing);
    });
    m_dialogs.Answer<PartsFileDialog>(IDOK, [&good](PartsFileDialog& save) {
        EXPECT_EQ(save.FileName(), QStringLiteral("valve"));
        save.SetPath(good);
    });
    SelectAndPoint({line}, {{0, 0}});
    Script({{Act::key, {}, kSpace}});
    EXPECT_TRUE(m_dialogs.Failures().isEmpty()) << m_dialogs.Failures().join(u'\n').toStdString();
    EXPECT_TRUE(QFile::exists(good));
    EXPECT_GT(QFile(good).size(), 124);
}

// A right click while selecting drops the selection and the selection
// tool and ends the command; a Space that reaches the tool afterwards is
// ignored; another command drops the selection tool too.
TEST_F(PartsRegisterTest, RightClickAndOtherCommandsDropTheSelectionTool)
{
    const UINT line = AddLine({0, 0, 100, 0});
    Run(kRegisterCommand);
    Select({line});
    Script({{Act::rightClick, {500, 500}}});
    EXPECT_FALSE(Tool()->HasSelecter());
    EXPECT_FALSE(Selected(line));
    Tool()->OnKeyDown(m_view, kSpace, 1, 0);
    EXPECT_FALSE(Tool()->IsTakingPoints());

    Run(kRegisterCommand);
    ASSERT_TRUE(Tool()->HasSelecter());
    Run(kParallelCopyCommand);
    EXPECT_FALSE(Tool()->HasSelecter());
}
