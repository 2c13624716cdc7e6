// The resize by reference lengths and by magnification as a user drives
// them through the view, the dialog answered by a script.
#include "core/dialogs/CSizeMagDlg.h"
#include "core/dialogs/ScriptedDialogAnswerer.h"
#include "core/edit_tools/CModifySize.h"
#include "tests/plankeep/edit_tools/EditToolTestSupport.h"

#include <functional>
#include <limits>

namespace edittest {

namespace {

inline constexpr UINT kResizeByReferenceCommand = 42039;
inline constexpr UINT kResizeByMagnifCommand = 42040;

class ModifySizeTest : public EditToolTest {
protected:
    CModifySize* Tool() const { return dynamic_cast<CModifySize*>(m_view->CurrentTool()); }
    static QString Text(const char16_t* text) { return QString::fromUtf16(text); }
    CDSline LineOf(UINT id) const
    {
        CDSline line;
        EXPECT_TRUE(m_doc.GetDrawData(id, line));
        return line;
    }
    // The working copy of a line while the resize waits for confirmation.
    CDSline PreviewOf(UINT id) const
    {
        const CDSline* copy = Tool()->TemporaryData().Map<CDSline>().PLookup(id);
        return copy ? *copy : CDSline();
    }
};

}  // namespace

// Base (0, 0), reference length 10, length after resizing 25: ratio 2.5.
// The right button at the confirmation drops that resize; a new length of
// 20 over the same reference gives 2.0. The commit keeps the ID, clears
// the selection and takes one undo step.
TEST_F(ModifySizeTest, ResizeByReferenceLengths)
{
    const UINT source = AddLine({2, 0, 4, 0});
    Select({source});
    Run(kResizeByReferenceCommand);
    EXPECT_EQ(Prompt(), Text(u"[参照指定] 基準点を指示してください。"));
    Script({{Act::click, {0, 0}}});
    EXPECT_EQ(Prompt(), Text(u"[参照指定] 参照する長さの起点を指示してください。"));
    Script({{Act::click, {0, 50}}});
    EXPECT_EQ(Prompt(), Text(u"[参照指定] 参照する長さの終点を指示してください。"));
    // A click on the start gives no length and is ignored.
    Script({{Act::click, {0, 50}}});
    EXPECT_EQ(Prompt(), Text(u"[参照指定] 参照する長さの終点を指示してください。"));
    Script({{Act::click, {10, 50}}});
    EXPECT_EQ(Prompt(), Text(u"[参照指定] サイズ変更後の長さの起点を指示してください。"));
    Script({{Act::click, {0, 60}}});
    EXPECT_EQ(Prompt(), Text(u"[参照指定] サイズ変更後の長さの終点を指示してください。"));
    Script({{Act::click, {15, 80}}});
    EXPECT_EQ(Prompt(), Text(u"[参照指定] サイズを変更しますがよろしいですか？(決定：クリック，キャンセル：右クリック)"));
    EXPECT_TRUE(LineIs(PreviewOf(source), {5, 0, 10, 0}));
    EXPECT_TRUE(LineIs(LineOf(source), {2, 0, 4, 0}));

    Script({{Act::rightClick, {15, 80}}});
    EXPECT_EQ(Prompt(), Text(u"[参照指定] サイズ変更後の長さの終点を指示してください。"));
    Script({{Act::click, {20, 60}}});
    EXPECT_DOUBLE_EQ(Tool()->SizeMagnif(), 2.0);
    const qsizetype undoSteps = m_doc.UndoCount();
    Script({{Act::click, {300, 300}}});
    EXPECT_EQ(Prompt(), Text(u"[参照指定] 要素を選択してください。(選択終了：右クリック)"));
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_TRUE(LineIs(LineOf(source), {4, 0, 8, 0}));
    EXPECT_EQ(m_doc.SelectDataNumber(), 0);
    EXPECT_EQ(m_doc.UndoCount(), undoSteps + 1);
    Run(ViewCommandIds::kEditDrawUndo);
    EXPECT_TRUE(LineIs(LineOf(source), {2, 0, 4, 0}));
}

// The right button steps back through the lengths, one step a press.
TEST_F(ModifySizeTest, RightButtonStepsBackThroughTheLengths)
{
    const UINT source = AddLine({2, 0, 4, 0});
    Select({source});
    Run(kResizeByReferenceCommand);
    Script({{Act::click, {0, 0}}, {Act::click, {0, 50}}, {Act::click, {10, 50}}, {Act::click, {0, 60}}});
    const std::vector<const char16_t*> back = {
        u"[参照指定] サイズ変更後の長さの起点を指示してください。", u"[参照指定] 参照する長さの終点を指示してください。",
        u"[参照指定] 参照する長さの起点を指示してください。", u"[参照指定] 基準点を指示してください。",
        u"[参照指定] 要素を選択してください。(選択終了：右クリック)"};
    for (const char16_t* prompt : back) {
        Script({{Act::rightClick, {30, 30}}});
        EXPECT_EQ(Prompt(), Text(prompt));
    }
    EXPECT_EQ(m_doc.SelectDataNumber(), 0);
    EXPECT_TRUE(LineIs(LineOf(source), {2, 0, 4, 0}));
}

// The dialog opens with the prototype's kept values (direct, 1, 1.0 at
// first, then the last accepted); OK resizes for confirmation.
TEST_F(ModifySizeTest, ResizeByMagnificationKeepsTheDialogValues)
{
    const UINT source = AddLine({2, 0, 4, 0});
    Select({source});
    Run(kResizeByMagnifCommand);
    EXPECT_EQ(Prompt(), Text(u"[倍率指定] 基準点を指示してください。"));
    ScriptedDialogAnswerer answerer;
    QString promptAtDialog;
    answerer.Answer<CSizeMagDlg>(IDOK, [&](CSizeMagDlg& dialog) {
        promptAtDialog = Prompt();
        EXPECT_TRUE(dialog.IsStateDirect());
        EXPECT_EQ(dialog.GetSelectedScale(), 1u);
        EXPECT_EQ(dialog.GetSizeMagnif(), 1.0);
        dialog.OnBnClickedOk(3.0, 0.0);
    });
    Script({{Act::click, {0, 0}}});
    EXPECT_EQ(promptAtDialog, Text(u"[倍率指定] サイズ変更の条件を指定してください。"));
    EXPECT_EQ(Prompt(), Text(u"[倍率指定] サイズを変更しますがよろしいですか？(決定：クリック，キャンセル：右クリック)"));
    EXPECT_TRUE(LineIs(PreviewOf(source), {6, 0, 12, 0}));
    Script({{Act::click, {50, 50}}});
    EXPECT_TRUE(LineIs(LineOf(source), {6, 0, 12, 0}));
    EXPECT_EQ(m_doc.SelectDataNumber(), 0);

    // The tool waits in its selection phase; the next use offers 3.0. The
    // scale 1/50 at the current scale 1/c gives c / 50.
    Script({{Act::click, {9, 0}}, {Act::rightClick, {9, 0}}});
    EXPECT_EQ(Prompt(), Text(u"[倍率指定] 基準点を指示してください。"));
    double expected = 0.0;
    answerer.Answer<CSizeMagDlg>(IDOK, [&](CSizeMagDlg& dialog) {
        EXPECT_EQ(dialog.GetSizeMagnif(), 3.0);
        dialog.OnBnClickedRadScaleMag();
        dialog.OnBnClickedRadScale(2, 0.0);
        expected = dialog.GetSizeMagnif();
        dialog.OnBnClickedOk(0.0, 0.0);
    });
    Script({{Act::click, {0, 0}}});
    EXPECT_GT(expected, 0.0);
    EXPECT_FALSE(Tool()->IsStateDirect());
    EXPECT_EQ(Tool()->ScaleNumber(), 3u);
    EXPECT_DOUBLE_EQ(Tool()->SizeMagnif(), expected);
    answerer.Answer<CSizeMagDlg>(IDCANCEL, [&](CSizeMagDlg& dialog) {
        EXPECT_FALSE(dialog.IsStateDirect());
        EXPECT_EQ(dialog.GetSelectedScale(), 3u);
    });
    // The right button at the confirmation drops the resize; Cancel then
    // clears the selection and ends the tool.
    Script({{Act::rightClick, {0, 0}}});
    EXPECT_EQ(Prompt(), Text(u"[倍率指定] 基準点を指示してください。"));
    Script({{Act::click, {0, 0}}});
    EXPECT_EQ(m_view->CurrentTool(), nullptr);
    EXPECT_EQ(m_doc.SelectDataNumber(), 0);
    EXPECT_TRUE(LineIs(LineOf(source), {6, 0, 12, 0}));
    EXPECT_TRUE(answerer.Failures().isEmpty()) << answerer.Failures().join(u'\n').toStdString();
}

// A magnification that is not a positive finite number would collapse,
// turn over or destroy the selection: it is refused with the range
// warning and the dialog shows again with the previous values.
TEST_F(ModifySizeTest, MagnificationThatIsNotPositiveIsRefused)
{
    struct Case {
        const char* name;
        std::function<void(CSizeMagDlg&)> answer;
    };
    const std::vector<Case> cases = {
        {"zero",
         [](CSizeMagDlg& dialog) {
             dialog.OnBnClickedRadDirectMag();
             dialog.OnBnClickedOk(0.0, 0.0);
         }},
        {"negative",
         [](CSizeMagDlg& dialog) {
             dialog.OnBnClickedRadDirectMag();
             dialog.OnBnClickedOk(-2.0, 0.0);
         }},
        {"free scale over 0",
         [](CSizeMagDlg& dialog) {
             dialog.OnBnClickedRadScaleMag();
             dialog.OnBnClickedRadScale(7, 0.0);
             dialog.OnBnClickedOk(0.0, 0.0);
         }},
        {"not a number",
         [](CSizeMagDlg& dialog) {
             dialog.OnBnClickedRadDirectMag();
             dialog.OnBnClickedOk(std::numeric_limits<double>::quiet_NaN(), 0.0);
         }},
    };
    const UINT source = AddLine({2, 0, 4, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Select({source});
        Run(kResizeByMagnifCommand);
        m_messages.Clear();
        ScriptedDialogAnswerer answerer;
        BOOL direct = FALSE;
        unsigned scale = 0;
        double magnif = 0.0;
        answerer.Answer<CSizeMagDlg>(IDOK, [&](CSizeMagDlg& dialog) {
            direct = dialog.IsStateDirect();
            scale = dialog.GetSelectedScale();
            magnif = dialog.GetSizeMagnif();
            c.answer(dialog);
        });
        answerer.Answer<CSizeMagDlg>(IDCANCEL, [&](CSizeMagDlg& dialog) {
            EXPECT_EQ(dialog.IsStateDirect(), direct);
            EXPECT_EQ(dialog.GetSelectedScale(), scale);
            EXPECT_EQ(dialog.GetSizeMagnif(), magnif);
        });
        Script({{Act::click, {0, 0}}});
        EXPECT_EQ(m_messages.Texts(), QStringList{Text(u"倍率 は 0.0 より大きな 数値を入力してください。")});
        EXPECT_TRUE(LineIs(LineOf(source), {2, 0, 4, 0}));
        EXPECT_EQ(m_view->CurrentTool(), nullptr);
        EXPECT_TRUE(answerer.Failures().isEmpty()) << answerer.Failures().join(u'\n').toStdString();
    }
}

}  // namespace edittest
