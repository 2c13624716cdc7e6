/*
 * Drives the drawing view through the command layer and checks what each command leaves behind:
 * the current tool, the status bar prompt, the menu state, the selection, the drawing and its undo
 * list. A table of tool commands is run row by row against one fixture, and the later tests take
 * single commands further. The fixture joins a document, a view and a command layer, while message
 * boxes and modal dialogs get their answers from scripts. Those answers must be queued before the
 * command runs, because the box or dialog opens inside Execute. The current tool types, the cursor
 * and grid flags and the tool lists are static, so they outlive a test and have to be reset or put
 * back.
 */
#include "core/view/CVrdView.h"

#include "core/dialogs/CChgAttrExDlg.h"
#include "core/dialogs/CFixArcDL.h"
#include "core/dialogs/CFixEllipseDL.h"
#include "core/dialogs/CHatchAreaDlg.h"
#include "core/dialogs/CIntervalDlg.h"
#include "core/dialogs/CJCharDlg.h"
#include "core/dialogs/CMeasurementDlg.h"
#include "core/dialogs/COneElement.h"
#include "core/dialogs/CProArcDL.h"
#include "core/dialogs/CSizeRectDL.h"
#include "core/dialogs/CTwoElement.h"
#include "core/dialogs/PartsFileDialog.h"
#include "core/dialogs/ScriptedDialogAnswerer.h"
#include "core/document/CVrdDoc.h"
#include "core/draw_tools/CDataDraw.h"
#include "core/edit_tools/CDataEdit.h"
#include "core/edit_tools/CDataInsert.h"
#include "core/view/CCadFunc.h"
#include "core/view/CSelectData.h"
#include "core/view/ToolCommandTable.h"
#include "core/view/ToolStandIn.h"
#include "core/view/ViewCommandIds.h"
#include "core/view/ViewToolServices.h"
#include "figures/codes/CodeTablesGuard.h"
#include "figures/elements/CCompFigure.h"
#include "figures/elements/CCompoundCurve.h"
#include "figures/elements/CDCline.h"
#include "figures/elements/CHatchValue.h"
#include "figures/elements/CDSline.h"
#include "platform/CommandLayer.h"
#include "platform/MenuResources.h"
#include "platform/MessageRecorder.h"
#include "platform/Profile.h"
#include "tests/figbase/elements/PictureTestSupport.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

namespace Id = ViewCommandIds;

// Type numbers are counted separately in each family, so a number means nothing without it: 24 is
// the spline command among the drawing tools and the corner command among the editing tools.
enum class Family { draw, edit, insert };

// One expected command. The same row serves for running the command, for reading its update state
// and for finding it in the menu.
struct ToolRow {
    UINT id;
    Family family;
    // Compared both with the static current type of the family and with the ClassType() of the
    // running tool. The numbers in the table start at 1, which leaves 0 for no tool and -1 for a
    // failed lookup.
    int type;
    // The prompt after the command with nothing selected; empty: the command sets none.
    const char16_t* prompt;
    // The item's path in the drawing menu; empty: no menu entry.
    const char16_t* menuPath;
};

// Every tool command: its family, type, prompt and menu path.
// The picture insert runs the image editor, which these tests do not have.
constexpr UINT kImageInsertCommand = 42157;

// The order of the rows matters. The commands run from top to bottom in one view, and the list of
// shown dialogs that the first test expects follows this order. Moving or adding a row that opens
// a dialog means changing that list too.
const ToolRow kToolRows[] = {
    {42041, Family::draw, 1, u"[点] 配置位置を指示してください。", u"描画(&D)/点(&D)/点(&O)"},
    {42042, Family::draw, 2, u"[角度指定点] 配置位置を指示してください。", u"描画(&D)/点(&D)/角度指定点(&A)"},
    {42043, Family::draw, 3, u"[分割点] 分割数を入力してください。", u"描画(&D)/点(&D)/分割点(&D)"},
    {42044, Family::draw, 4, u"[直線] 起点を指示してください。", u"描画(&D)/線(&L)/直線(&S)"},
    {42045, Family::draw, 5, u"[連続線] 起点を指示してください。", u"描画(&D)/線(&L)/連続線(&C)"},
    {42046, Family::draw, 6, u"[矩形：任意] 起点を指示してください。", u"描画(&D)/矩形・多角形(&P)/矩形：任意(&R)"},
    {42047, Family::draw, 7, u"[矩形：寸法] 長さを入力してください。", u"描画(&D)/矩形・多角形(&P)/矩形：寸法(&S)"},
    {42048, Family::draw, 8, u"[多角形：円] 角数を入力してください。", u"描画(&D)/矩形・多角形(&P)/多角形：円(&I)"},
    {42049, Family::draw, 9, u"[多角形：一辺] 角数を入力してください。", u"描画(&D)/矩形・多角形(&P)/多角形：一辺(&O)"},
    {42050, Family::draw, 10, u"[円：半径寸法] 半径を入力してください。", u"描画(&D)/円(&C)/円：半径寸法(&R)"},
    {42051, Family::draw, 11, u"[円：半径任意] 中心点を指示してください。", u"描画(&D)/円(&C)/円：半径任意(&C)"},
    {42052, Family::draw, 12, u"[円：直径寸法] 直径を入力してください。", u"描画(&D)/円(&C)/円：直径寸法(&D)"},
    {42053, Family::draw, 13, u"[円：直径任意] 起点を指示してください。", u"描画(&D)/円(&C)/円：直径任意(&G)"},
    {42054, Family::draw, 14, u"[円：３点指示] １点目を指示してください。", u"描画(&D)/円(&C)/円：３点指示(&T)"},
    {42055, Family::draw, 15, u"[円弧：半径任意] 中心点を指示してください。", u"描画(&D)/円弧(&A)/円弧：半径任意(&C)"},
    {42056, Family::draw, 16, u"[円弧：３点指示] １点目を指示してください。", u"描画(&D)/円弧(&A)/円弧：３点指示(&T)"},
    {42057, Family::draw, 17, u"[円弧：角度固定] 角度を入力してください。", u"描画(&D)/円弧(&A)/円弧：角度固定(&A)"},
    {42058, Family::draw, 18, u"[円弧：張出] 張出値の条件を指定してください。", u"描画(&D)/円弧(&A)/円弧：張出(&P)"},
    {42059, Family::draw, 19, u"[円弧：固定長] 円弧の条件を指定してください。", u"描画(&D)/円弧(&A)/円弧：固定長(&F)"},
    {42060, Family::draw, 20, u"[長短径指定楕円] 中心点を指示してください。", u"描画(&D)/楕円(&E)/長短径指定楕円(&E)"},
    {42061, Family::draw, 21, u"[矩形内接楕円] 起点を指示してください。", u"描画(&D)/楕円(&E)/矩形内接楕円(&R)"},
    {42062, Family::draw, 22, u"[固定長楕円] 楕円の条件を指定してください。", u"描画(&D)/楕円(&E)/固定長楕円(&F)"},
    {42063, Family::draw, 23, u"[楕円弧] 中心点を指示してください。", u"描画(&D)/楕円弧(&F)/楕円弧(&E)"},
    {42064, Family::draw, 24, u"[スプライン] 起点を指示しドラッグして制御点を指示してください。", u"描画(&D)/曲線(&B)/スプライン(&S)"},
    {42218, Family::draw, 25, u"[B-スプライン] 起点を指示してください。", u"描画(&D)/曲線(&B)/B-スプライン(&B)"},
    {42219, Family::draw, 26, u"[C-スプライン] 起点を指示してください。", u"描画(&D)/曲線(&B)/C-スプライン(&C)"},
    {42067, Family::draw, 27, u"[文字入力] 文字を入力してください。", u"描画(&D)/文字入力(&S)"},
    {42065, Family::draw, 28, u"", u"描画(&D)/線(&L)/平行線(&P)"},
    {42066, Family::draw, 29, u"[二重線] 平行間隔を入力してください。", u"描画(&D)/線(&L)/二重線(&D)"},
    {42105, Family::draw, 30, u"[等間隔線] 等間隔線の条件を指定してください。", u"描画(&D)/線(&L)/等間隔線(&I)"},
    {42106, Family::draw, 31, u"[等分割線] １つ目の線データを選択してください。", u"描画(&D)/線(&L)/等分割線(&V)"},
    {42107, Family::draw, 32, u"[単円接線] 円データを選択してください。", u"描画(&D)/接線・垂線(&T)/単円接線(&S)"},
    // The two-circle tangent follows the command's prompt with its own first one.
    {42108, Family::draw, 33, u"[２円接線] １つ目の円データを選択してください。", u"描画(&D)/接線・垂線(&T)/２円接線(&T)"},
    {42109, Family::draw, 34, u"[角度線] 線データを選択してください。", u"描画(&D)/接線・垂線(&T)/角度線(&A)"},
    {42110, Family::draw, 35, u"[垂線] 線または円弧データを選択してください。", u"描画(&D)/接線・垂線(&T)/垂線(&P)"},
    {42068, Family::draw, 36, u"", u"描画(&D)/寸法線(&M)/直線寸法(&L)"},
    {42069, Family::draw, 37, u"", u"描画(&D)/寸法線(&M)/角度寸法(&A)"},
    {42070, Family::draw, 38, u"", u"描画(&D)/寸法線(&M)/２線角度(&T)"},
    {42071, Family::draw, 39, u"", u"描画(&D)/寸法線(&M)/半径寸法(&R)"},
    {42072, Family::draw, 40, u"", u"描画(&D)/寸法線(&M)/直径寸法(&D)"},
    {42073, Family::draw, 41, u"", u"描画(&D)/引き出し線(&N)/引き出し長さ(&L)"},
    {42192, Family::draw, 43, u"[計測] 計測種別を選択してください。", u"描画(&D)/寸法線(&M)/計測(&M)"},
    {42207, Family::draw, 45, u"", u"描画(&D)/ハッチング(&H)/ハッチング：塗り潰し(&P)"},
    {42206, Family::draw, 46, u"", u"描画(&D)/ハッチング(&H)/ハッチング：数値指定(&V)"},
    {42167, Family::draw, 51, u"[連続線] 起点を指示してください。", u""},
    {42174, Family::draw, 52, u"", u""},
    {42125, Family::edit, 12, u"", u"編集(&E)/属性変更(&A)"},
    {42128, Family::edit, 13, u"", u"編集(&E)/文字変更(&B)/文字再編集(&R)"},
    {42180, Family::edit, 14, u"", u"編集(&E)/文字変更(&B)/文字移動(&M)"},
    {42181, Family::edit, 15, u"", u"編集(&E)/文字変更(&B)/文字基準点移動(&B)"},
    {42033, Family::edit, 16, u"[平行複写] 要素を選択してください。(選択終了：右クリック)", u"編集(&E)/複写(&F)/平行複写(&P)"},
    {42034, Family::edit, 17, u"[回転複写] 要素を選択してください。(選択終了：右クリック)", u"編集(&E)/複写(&F)/回転複写(&N)"},
    {42035, Family::edit, 18, u"", u"編集(&E)/複写(&F)/反転複写(&R)"},
    {42036, Family::edit, 19, u"[平行移動] 要素を選択してください。(選択終了：右クリック)", u"編集(&E)/移動(&M)/平行移動(&P)"},
    {42037, Family::edit, 20, u"[回転移動] 要素を選択してください。(選択終了：右クリック)", u"編集(&E)/移動(&M)/回転移動(&N)"},
    {42038, Family::edit, 21, u"", u"編集(&E)/移動(&M)/反転移動(&R)"},
    {42039, Family::edit, 22, u"[参照指定] 要素を選択してください。(選択終了：右クリック)", u"編集(&E)/サイズ変更(&S)/参照指定(&R)"},
    {42040, Family::edit, 23, u"[倍率指定] 要素を選択してください。(選択終了：右クリック)", u"編集(&E)/サイズ変更(&S)/倍率指定(&M)"},
    {42085, Family::edit, 24, u"[角丸め] １つ目の線データを選択してください。", u"編集(&E)/角丸め(&X)"},
    {42086, Family::edit, 25, u"[面取り：線分] １つ目の線データを選択してください。", u"編集(&E)/面取り(&L)/面取り：線分(&L)"},
    {42087, Family::edit, 26, u"[面取り：数値] １つ目の線データを選択してください。", u"編集(&E)/面取り(&L)/面取り：数値(&V)"},
    {42088, Family::edit, 27, u"[線合わせ] １つ目の線または円弧データを選択してください。", u"編集(&E)/線合わせ(&J)"},
    {42089, Family::edit, 28, u"[伸縮：基準線] 基準線の起点を指示してください。", u"編集(&E)/伸縮(&W)/伸縮：基準線(&E)"},
    {42090, Family::edit, 29, u"[伸縮：任意] 線または円弧データを選択してください。", u"編集(&E)/伸縮(&W)/伸縮：任意(&S)"},
    {42091, Family::edit, 30, u"[線切断：任意] 基準線の起点を指示してください。", u"編集(&E)/線切断(&Y)/線切断：任意(&S)"},
    {42092, Family::edit, 31, u"[線切断：等分割] 要素を選択してください。", u"編集(&E)/線切断(&Y)/線切断：等分割(&D)"},
    {42093, Family::edit, 32, u"[中抜き：任意] 要素を選択してください。", u"編集(&E)/中抜き(&H)/中抜き：任意(&S)"},
    {42094, Family::edit, 33, u"[中抜き：自動] 要素を選択してください。", u"編集(&E)/中抜き(&H)/中抜き：自動(&A)"},
    {42095, Family::edit, 34, u"[切り抜き：矩形] 起点を指示してください。", u"編集(&E)/切り抜き(&V)/切り抜き：矩形(&R)"},
    {42096, Family::edit, 35, u"", u"編集(&E)/切り抜き(&V)/切り抜き：多角(&P)"},
    {42097, Family::edit, 36, u"[切り抜き：円] 中心点を指示してください。", u"編集(&E)/切り抜き(&V)/切り抜き：円(&C)"},
    {42098, Family::edit, 37, u"", u"編集(&E)/包絡処理(&Z)"},
    {42099, Family::edit, 38, u"", u"編集(&E)/グループ化（&G）"},
    {42195, Family::edit, 39, u"", u"編集(&E)/曲線編集"},
    {42197, Family::edit, 40, u"[端点移動] 要素を選択してください。(選択終了：右クリック)", u"編集(&E)/端点移動"},
    {kImageInsertCommand, Family::insert, 1, u"", u"描画(&D)/イメージ(&I)/イメージ挿入(&I)"},
    {42162, Family::insert, 2, u"", u"描画(&D)/イメージ(&I)/イメージサイズ調整(&A)"},
    {42165, Family::insert, 3, u"", u"描画(&D)/イメージ(&I)/イメージ指定移動(&M)"},
    {42213, Family::insert, 5, u"", u"描画(&D)/外部部品(&X)/部品挿入(&I)"},
    {42214, Family::insert, 6, u"", u"描画(&D)/外部部品(&X)/部品登録(&R)"},
};

// Each family keeps its current type in a static of its own, so this reads the state that the last
// command left, whichever view ran it. The -1 after the switch is reached only by a value outside
// the enumeration.
int CurrentType(Family family)
{
    switch (family) {
    case Family::draw:
        return CDataDraw::c_drType;
    case Family::edit:
        return CDataEdit::c_edType;
    case Family::insert:
        return CDataInsert::c_inType;
    }
    return -1;
}

// Asks the tool object itself, where CurrentType reads the static. The cast fails for a tool of
// another family and for a null tool, and both give -1, which matches no row. A drawing tool left
// running after an editing command is therefore noticed.
int ToolType(Family family, CCadFunc* tool)
{
    switch (family) {
    case Family::draw:
        return dynamic_cast<CDataDraw*>(tool) ? dynamic_cast<CDataDraw*>(tool)->ClassType() : -1;
    case Family::edit:
        return dynamic_cast<CDataEdit*>(tool) ? dynamic_cast<CDataEdit*>(tool)->ClassType() : -1;
    case Family::insert:
        return dynamic_cast<CDataInsert*>(tool) ? dynamic_cast<CDataInsert*>(tool)->ClassType() : -1;
    }
    return -1;
}

// The command ID at the menu path ("a/b/c") of the registered menu; 0 when
// there is no such item.
UINT CommandAtPath(UINT menuId, const QString& path)
{
    // Walks down one menu level per path part. For "描画(&D)/点(&D)/点(&O)" the first two parts must
    // be submenus and the third a command, whose ID is returned. A menu that is not registered
    // gives a null list, so the loop does not run and the result is 0.
    const std::vector<MenuItem>* items = MenuResources::Find(menuId);
    const QStringList parts = path.split(u'/');
    for (qsizetype i = 0; items != nullptr && i < parts.size(); ++i) {
        const std::vector<MenuItem>* next = nullptr;
        for (const MenuItem& item : *items) {
            // The whole text is compared, with the ampersand and the access key, so a changed
            // access key also counts as a missing item. Items without a text are skipped before
            // the conversion.
            if (item.text == nullptr || QString::fromUtf16(item.text) != parts[i]) {
                continue;
            }
            // A command counts only at the last part. One met earlier has nothing below it and
            // cannot lead further.
            if (i + 1 == parts.size() && item.kind == MenuItem::Kind::Command) {
                return item.id;
            }
            if (item.kind == MenuItem::Kind::SubMenu) {
                next = &item.subItems;
            }
        }
        // Without a matching submenu this becomes null and ends the loop, so a wrong part in the
        // middle of a path gives 0. A path that ends on a submenu also falls through to 0.
        items = next;
    }
    return 0;
}

// What a menu entry would show after its update handler ran; the tests expect 0 or 1 for the check
// mark.
struct UpdateState {
    BOOL enabled;
    int check;
};

}  // namespace

// A new A3 drawing in a 1000 x 700 view whose commands the layer routes.
class ViewCommandsTest : public ::testing::Test {
protected:
    // The class state is reset first because a test that ran earlier in the same process may have
    // left a type, a cursor flag or a grid flag behind. The view gets its resolution, size and
    // document before OnInitialUpdate, so the initial update already works with the 1000 x 700
    // window.
    ViewCommandsTest()
    {
        CCadFunc::ResetClassState();
        EXPECT_TRUE(m_doc.OnNewDocument());
        m_view.SetResolution(96, 96);
        m_view.SetClientSize(1000, 700);
        m_view.SetDocument(&m_doc);
        m_view.OnInitialUpdate();
        // The route is asked for through a function and points into m_view, so the command layer
        // must not be used after the view is gone.
        m_commands.SetRouteSource([this] { return CommandRoute{&m_view.Commands()}; });
    }
    // This body runs before the members are destroyed, so the view, the document and the recorders
    // still exist while the view is put back to its initial menu type. The static state is cleared
    // after that, since it would otherwise reach the next test.
    ~ViewCommandsTest() override
    {
        m_view.InitializeMenuType();
        CCadFunc::ResetClassState();
    }

    // Starts from a fresh CCmdUI on each call, so nothing carries over from an earlier query. The
    // request goes through the same layer as Execute and tests the routing as well.
    UpdateState Update(UINT id)
    {
        CCmdUI cmdUI;
        m_commands.Update(id, cmdUI);
        return {cmdUI.IsEnabled(), cmdUI.Check()};
    }
    // Adds a level line from (0, y) to (50, y) and selects it by its new ID. The ID is returned so
    // that a test can look the line up again after a delete or an undo.
    UINT AddSelectedLine(double y)
    {
        const UINT id = m_doc.AddDrawData(CDSline(0, y, 50, y, 1, 1, 1, 1, 0));
        m_doc.SetSelectDataID(id);
        return id;
    }

    // Members are built in this order and destroyed in reverse. The code tables, the profile and
    // the message recorder therefore exist before the document and the view and outlast them, and
    // the command layer, whose route points into the view, goes first.
    CodeTablesGuard m_tables;
    Profile::MemoryProfile m_profile;
    MessageRecorder m_messages;
    CVrdDoc m_doc;
    CVrdView m_view;
    CommandLayer m_commands;
};

// Each tool command ends the current tool, shows its prompt, makes the
// registered tool of its family and type current and checks its own entry
// while that type is current; it sits in the drawing menu at its path.
TEST_F(ViewCommandsTest, ToolCommandsStartTheirToolsWithTheirPrompts)
{
    constexpr UINT kTextCommand = 42067;
    constexpr UINT kPartsInsertCommand = 42213;
    constexpr UINT kPartsRegisterCommand = 42214;
    // Compares only the counts, which is enough to stop the test when a command joins
    // ToolCommandTable without a row here.
    ASSERT_EQ(std::size(kToolRows), ToolCommandTable::Rows().size());
    // Put into the status bar before each command. If it is still there afterwards, the command
    // set no prompt, which an empty status bar could not tell from a command that cleared it.
    const QString sentinel = QStringLiteral("前の案内");
    // The tools that open their dialog inside the start; the prompt is the
    // one shown while the dialog is open.
    ScriptedDialogAnswerer answerer;
    QString promptAtDialog;
    // Runs while the dialog is open and keeps the status text of that moment, since the tool may
    // replace it once the dialog closes. Taking the base class lets one function serve all the
    // dialog types below.
    const auto notePrompt = [this, &promptAtDialog](ModalDialog&) { promptAtDialog = m_view.StatusText(); };
    // The two hatching commands open the area dialog; a chosen area tool keeps them running.
    ScriptedDialogAnswerer areaAnswers(QList<UINT>{CHatchAreaDlg::IDD});
    // One answer for each of the two hatching rows, 42207 and 42206. This answerer is limited to
    // the area dialog, so these two do not appear in the list of the other answerer, which is
    // checked at the end.
    for (int i = 0; i < 2; ++i) {
        areaAnswers.Answer<CHatchAreaDlg>(IDOK, [](CHatchAreaDlg& dialog) { dialog.OnBnClickedBtnHatchRect(); });
    }
    // The view is not reset between rows. Each command meets whatever the row before it left
    // running, so the loop also tests that a start ends the previous tool.
    for (const ToolRow& row : kToolRows) {
        SCOPED_TRACE(row.id);
        m_view.SetTxtStatusBar(sentinel);
        promptAtDialog.clear();
        // The answer has to be waiting before Execute, because the dialog opens and closes inside
        // that call. A row that opens no dialog must queue nothing, or its answer would be left
        // over for a later dialog.
        if (row.id == 42047) {
            answerer.Answer<CSizeRectDL>(IDOK, notePrompt);
        } else if (row.id == 42043 || row.id == 42048 || row.id == 42049 || row.id == 42050 || row.id == 42052 ||
                   row.id == 42057) {
            answerer.Answer<COneElement>(IDOK, notePrompt);
        } else if (row.id == 42058) {
            answerer.Answer<CProArcDL>(IDOK, notePrompt);
        } else if (row.id == 42059) {
            answerer.Answer<CFixArcDL>(IDOK, notePrompt);
        } else if (row.id == 42062) {
            answerer.Answer<CFixEllipseDL>(IDOK, notePrompt);
        } else if (row.id == kTextCommand) {
            answerer.Answer<CJCharDlg>(IDOK, notePrompt);
        } else if (row.id == 42066) {
            answerer.Answer<CTwoElement>(IDOK, notePrompt);
        } else if (row.id == 42105) {
            answerer.Answer<CIntervalDlg>(IDOK, notePrompt);
        } else if (row.id == 42192) {
            answerer.Answer<CMeasurementDlg>(IDOK, notePrompt);
        } else if (row.id == Id::kEditChngAttr) {
            answerer.Answer<CChgAttrExDlg>(IDCANCEL, notePrompt);
        } else if (row.id == kPartsInsertCommand) {
            answerer.Answer<PartsFileDialog>(IDCANCEL);
        }
        // Stops the whole test on failure instead of going on, as the later rows depend on the
        // queued answers being used up in order.
        ASSERT_TRUE(m_commands.Execute(row.id));
        // The file dialog was cancelled, so no tool may remain and the type of the family must be
        // back to 0. The common checks below expect a running tool, hence the separate branch.
        if (row.id == kPartsInsertCommand) {
            // Without a parts file the insert ends at once.
            EXPECT_EQ(m_view.CurrentTool(), nullptr);
            EXPECT_EQ(CurrentType(row.family), 0);
            EXPECT_EQ(CommandAtPath(Id::kDrawingMenu, QString::fromUtf16(row.menuPath)), row.id);
            continue;
        }
        const QString prompt = QString::fromUtf16(row.prompt);
        // This tool has two prompts. The one from the table is seen only while the text dialog is
        // open and is checked further down through promptAtDialog; here the status bar already
        // shows the next step.
        if (row.id == kTextCommand) {
            // After its text, the text tool asks for the placement.
            EXPECT_EQ(m_view.StatusText(), QStringLiteral("[文字入力] 配置位置を指示してください。"));
        }
        // Run with nothing selected, the command must leave the view in point selection with the
        // prompt of the selection tool. Its menu entry is then tried in both states: disabled
        // without a selection, enabled once a line is selected, and not checked in that state.
        if (row.id == Id::kDeditFormgroup) {
            // Its dialog forms the group; then the default command.
            EXPECT_EQ(m_view.CurrentTool(), nullptr);
            EXPECT_EQ(m_view.SelectionTool()->GetSelectDataType(), SELECT_POINT);
            EXPECT_EQ(m_view.StatusText(), QStringLiteral("[要素選択] 要素を選択してください。"));
            EXPECT_EQ(Update(row.id).enabled, FALSE);
            AddSelectedLine(5);
            EXPECT_EQ(Update(row.id).enabled, TRUE);
            EXPECT_EQ(Update(row.id).check, 0);
            // The rows after this one expect the prompts for an empty selection, so the line
            // selected above must not stay selected.
            m_doc.RefreshDataIDArray();
            continue;
        }
        // The emptiness check has to come first, because back() needs at least one request. The
        // newest request is the one this start raised.
        if (row.id == kImageInsertCommand) {
            // No image editor beside the tests: its start fails with the
            // "Error" box and the tool ends.
            ASSERT_FALSE(m_messages.Requests().isEmpty());
            EXPECT_EQ(m_messages.Requests().back().caption, QStringLiteral("Error"));
            EXPECT_EQ(m_view.CurrentTool(), nullptr);
            EXPECT_EQ(CommandAtPath(Id::kDrawingMenu, QString::fromUtf16(row.menuPath)), row.id);
            continue;
        }
        if (row.id == Id::kEditChngAttr) {
            // Its dialog is the whole command; then the default command.
            EXPECT_EQ(m_view.CurrentTool(), nullptr);
            EXPECT_EQ(CommandAtPath(Id::kDrawingMenu, QString::fromUtf16(row.menuPath)), row.id);
            continue;
        }
        // A dialog inside the start makes the captured text the right one to compare; otherwise
        // the status bar holds the prompt. The captured text was cleared at the top of the loop,
        // so it cannot come from an earlier row.
        const QString shown = promptAtDialog.isEmpty() ? m_view.StatusText() : promptAtDialog;
        if (row.id == 42065) {
            // With nothing selected the parallel tool asks for its datum itself.
            EXPECT_EQ(shown, QStringLiteral("[平行線] 線または円弧データを選択してください。"));
        } else if (row.id == kPartsRegisterCommand) {
            EXPECT_EQ(shown, QStringLiteral("[部品登録] 要素を選択してください。(選択終了：Space)"));
        } else {
            // For a row with an empty prompt the status bar must still hold the text put there
            // before the command.
            EXPECT_EQ(shown, prompt.isEmpty() ? sentinel : prompt);
        }
        // The static type and the tool object are checked separately, since the menu check mark
        // follows the type even where no tool carries it.
        EXPECT_EQ(CurrentType(row.family), row.type);
        if (row.id == Id::kDrawSite) {
            EXPECT_EQ(m_view.CurrentTool(), nullptr);  // no tool has its type
        } else {
            EXPECT_EQ(ToolType(row.family, m_view.CurrentTool()), row.type);
        }
        const UpdateState state = Update(row.id);
        EXPECT_EQ(state.enabled, TRUE);
        EXPECT_EQ(state.check, row.id == Id::kEditChngAttr ? 0 : 1);
        if (QString::fromUtf16(row.menuPath).isEmpty()) {
            continue;
        }
        EXPECT_EQ(CommandAtPath(Id::kDrawingMenu, QString::fromUtf16(row.menuPath)), row.id);
    }
    // The dialogs in row order: 42043 gives the first COneElement, 42047 the CSizeRectDL, then
    // 42048, 42049, 42050, 42052 and 42057 the next five COneElement. A missing, extra or
    // misplaced dialog changes the list.
    EXPECT_EQ(answerer.Shown(),
              (QList<UINT>{COneElement::IDD, CSizeRectDL::IDD, COneElement::IDD, COneElement::IDD, COneElement::IDD,
                           COneElement::IDD, COneElement::IDD, CProArcDL::IDD, CFixArcDL::IDD, CFixEllipseDL::IDD,
                           CJCharDlg::IDD, CTwoElement::IDD, CIntervalDlg::IDD, CMeasurementDlg::IDD,
                           CChgAttrExDlg::IDD, PartsFileDialog::IDD}));
    EXPECT_TRUE(answerer.Failures().isEmpty()) << answerer.Failures().join(u'\n').toStdString();
    // Another command's type clears the check mark.
    ASSERT_TRUE(m_commands.Execute(42045));
    // 42044 and 42045 belong to the same family, so starting the second moves the shared type from
    // 4 to 5 and unchecks the first. 42036 is an editing command and must not be checked while a
    // drawing tool runs.
    EXPECT_EQ(Update(42044).check, 0);
    EXPECT_EQ(Update(42045).check, 1);
    EXPECT_EQ(Update(42036).check, 0);
}

// Drawing tools start with the cross cursor and the view's grid adherence,
// editing tools without either; a type no tool carries leaves no tool but
// repaints.
TEST_F(ViewCommandsTest, StartSetsCursorAndGridByFamily)
{
    // A recording editing tool in the place of the corner tool (type 24).
    CDataEdit* cornerTool = CDataEdit::SelectEditType(24);
    ASSERT_NE(cornerTool, nullptr);
    CDataEdit::c_editList.Remove(cornerTool);
    // A destructor does the putting back, so it also happens when a failed ASSERT leaves the test
    // early. Later tests in the same process use the same static list.
    struct PrototypeBack {
        CDataEdit* tool;
        ~PrototypeBack() { CDataEdit::c_editList.AddTail(tool); }
    } putBack{cornerTool};
    ToolStandIn<CDataEdit> recordingCorner(24);
    ToolStandIn<CDataEdit>* corner = &recordingCorner;
    // With grid adherence on in the view, a TRUE in the class flag shows that a drawing tool took
    // it over, and the FALSE after the editing command shows that the family decides and not the
    // view.
    m_view.SetViewOnGrid(TRUE);
    {
        // A recording drawing tool under the type that has none (command
        // 42167), for this block only.
        ToolStandIn<CDataDraw> drawing(51);
        ASSERT_TRUE(m_commands.Execute(42167));
        ASSERT_EQ(m_view.CurrentTool(), &drawing);
        EXPECT_TRUE(CCadFunc::c_bCrsCursor);
        EXPECT_TRUE(CCadFunc::c_bOnGrid);
        // The start's repaint draws the new tool's figures.
        EXPECT_EQ(drawing.ReceivedEvents(),
                  (std::vector<ToolEvent>{ToolEvent::initialize, ToolEvent::startDialog, ToolEvent::redraw}));
        ASSERT_TRUE(m_commands.Execute(42085));
        EXPECT_FALSE(CCadFunc::c_bCrsCursor);
        EXPECT_FALSE(CCadFunc::c_bOnGrid);
        EXPECT_EQ(drawing.ReceivedEvents().back(), ToolEvent::closeDialog);
    }
    EXPECT_EQ(corner->ReceivedEvents(), (std::vector<ToolEvent>{ToolEvent::initialize, ToolEvent::redraw}));
    // Only an increase is checked, since the number of repaints a start causes is not part of the
    // rule.
    const int repaints = m_view.Repaints();
    ASSERT_TRUE(m_commands.Execute(Id::kDrawSite));
    EXPECT_EQ(m_view.CurrentTool(), nullptr);
    EXPECT_GT(m_view.Repaints(), repaints);
}

// Copy, move and resize ask for a selection first; with one they ask for
// the base point and show the cross cursor.
TEST_F(ViewCommandsTest, MoveAsksForASelectionOrForTheBasePoint)
{
    // The first run has an empty selection, so the tool waits for one and needs no cross cursor
    // yet.
    ASSERT_TRUE(m_commands.Execute(42036));
    EXPECT_EQ(m_view.StatusText(), QStringLiteral("[平行移動] 要素を選択してください。(選択終了：右クリック)"));
    EXPECT_FALSE(CCadFunc::c_bCrsCursor);

    AddSelectedLine(10);
    m_view.SetViewOnGrid(TRUE);
    // The same command again restarts the tool, this time with a line selected. It skips the
    // selection step, and because a point is wanted next, the cursor and the grid flag are
    // switched on as for a drawing tool.
    ASSERT_TRUE(m_commands.Execute(42036));
    EXPECT_EQ(m_view.StatusText(), QStringLiteral("[平行移動] 基準点を指示してください。"));
    EXPECT_TRUE(CCadFunc::c_bCrsCursor);
    EXPECT_TRUE(CCadFunc::c_bOnGrid);
}

// Delete removes the selection with one undo step; undo brings it back; the
// update handlers follow the selection and the undo list.
TEST_F(ViewCommandsTest, DeleteAndUndoFollowTheSelection)
{
    // In a new drawing nothing is selected and nothing can be undone, so these commands start out
    // disabled.
    EXPECT_EQ(Update(Id::kEditDelete).enabled, FALSE);
    EXPECT_EQ(Update(Id::kEditCopy).enabled, FALSE);
    EXPECT_EQ(Update(Id::kEditDrawUndo).enabled, FALSE);
    const UINT id = AddSelectedLine(10);
    EXPECT_EQ(Update(Id::kEditDelete).enabled, TRUE);
    EXPECT_EQ(Update(Id::kEditCut).enabled, TRUE);
    // Read after the line was added, so the comparison below counts only the step made by the
    // delete.
    const qsizetype undoSteps = m_doc.UndoCount();

    ASSERT_TRUE(m_commands.Execute(Id::kEditDelete));
    EXPECT_EQ(m_doc.UndoCount(), undoSteps + 1);
    CDSline line;
    // The lookup by ID fails once the line is deleted; the line object is only there to receive
    // the data.
    EXPECT_FALSE(m_doc.GetDrawData(id, line));
    EXPECT_EQ(Update(Id::kEditDrawUndo).enabled, TRUE);

    ASSERT_TRUE(m_commands.Execute(Id::kEditDrawUndo));
    // Undo must bring the line back under its old ID, since other data may refer to it by that
    // number. Redo becomes available at the same time.
    EXPECT_TRUE(m_doc.GetDrawData(id, line));
    EXPECT_EQ(Update(Id::kEditDrawRedo).enabled, TRUE);
}

// 全て削除 asks first; Cancel leaves the drawing as it was.
TEST_F(ViewCommandsTest, EraseAllAsksAndCancelChangesNothing)
{
    // With an empty drawing there is nothing to erase. The command needs data in the drawing,
    // which the line added next supplies.
    EXPECT_EQ(Update(Id::kEditErase).enabled, FALSE);
    AddSelectedLine(10);
    EXPECT_EQ(Update(Id::kEditErase).enabled, TRUE);
    const qsizetype undoSteps = m_doc.UndoCount();

    // The answer is scripted first because the box is asked and answered inside Execute.
    m_messages.Script({Messages::Answer::Cancel});
    ASSERT_TRUE(m_commands.Execute(Id::kEditErase));
    ASSERT_EQ(m_messages.Requests().size(), 1);
    // This refers to an entry in the recorder's own list, so it is read out here, before the
    // second command records another request.
    const Messages::Request& asked = m_messages.Requests().front();
    EXPECT_EQ(asked.text, QStringLiteral("全ての要素を削除しますがよろしいですか？"));
    EXPECT_EQ(asked.icon, Messages::Icon::Warning);
    EXPECT_EQ(asked.buttons, Messages::Buttons::OkCancel);
    EXPECT_FALSE(m_doc.IsDocDataEmpty());
    // A cancelled command must not leave an empty undo step behind either.
    EXPECT_EQ(m_doc.UndoCount(), undoSteps);

    // The same command with the other answer: the drawing is emptied, and that counts as one undo
    // step however much it removes.
    m_messages.Script({Messages::Answer::Ok});
    ASSERT_TRUE(m_commands.Execute(Id::kEditErase));
    EXPECT_TRUE(m_doc.IsDocDataEmpty());
    EXPECT_EQ(m_doc.UndoCount(), undoSteps + 1);
}

// 全て選択 selects what the window shows, not what lies outside it, and
// leaves the selection mode as it was.
TEST_F(ViewCommandsTest, SelectAllTakesOnlyWhatTheWindowShows)
{
    // Two lines far apart, so that one window position can show the first and leave out the
    // second.
    const UINT nearOrigin = m_doc.AddDrawData(CDSline(1000, 1000, 2000, 1000, 1, 1, 1, 1, 0));
    const UINT farAway = m_doc.AddDrawData(CDSline(30000, 25000, 31000, 25000, 1, 1, 1, 1, 0));
    // Zoom into the lower left corner of the sheet.
    m_view.SetZoom(1000);
    // With the origin at (0, 0) the enlarged window covers the corner where the first line lies,
    // from (1000, 1000) to (2000, 1000), while the second one, starting at (30000, 25000), is
    // outside.
    m_view.SetViewOrigin(CPoint(0, 0));
    ASSERT_TRUE(m_commands.Execute(Id::kEditSelectAll));
    EXPECT_TRUE(m_doc.IsDataSelected(nearOrigin));
    EXPECT_FALSE(m_doc.IsDataSelected(farAway));
    // Selecting everything is a single action and not a mode, so point selection stays current and
    // keeps its check mark.
    EXPECT_EQ(m_view.SelectionTool()->GetSelectDataType(), SELECT_POINT);
    EXPECT_EQ(Update(Id::kEditSelectAll).enabled, TRUE);
    EXPECT_EQ(Update(Id::kEditSelectPoint).check, 1);
    EXPECT_EQ(Update(Id::kEditSelectRect).check, 0);
}

// A zoom command sits on the current tool: checked while active, the cross
// cursor off and grid adherence saved for its end.
TEST_F(ViewCommandsTest, ZoomWindowSitsOnTheCurrentTool)
{
    // Grid adherence is switched on before the drawing tool starts, so both class flags are TRUE
    // when the zoom begins. Otherwise the saved values below could not be told from flags that
    // were off all along.
    m_view.SetViewOnGrid(TRUE);
    ASSERT_TRUE(m_commands.Execute(42044));
    // Kept for comparing identity: the zoom must leave this same object current and not start a
    // new tool.
    CCadFunc* tool = m_view.CurrentTool();
    ASSERT_TRUE(m_commands.Execute(Id::kViewZoomWindow));
    EXPECT_EQ(m_view.CurrentTool(), tool);
    EXPECT_TRUE(m_view.IsZoomMode());
    EXPECT_EQ(m_view.ZoomStep(), 21);
    EXPECT_EQ(m_view.BandMode(), CVrdView::kBandNone);
    EXPECT_FALSE(CCadFunc::c_bCrsCursor);
    EXPECT_FALSE(CCadFunc::c_bOnGrid);
    // The class flags are off during the zoom, and these copies hold what the line tool had set,
    // TRUE for both.
    EXPECT_TRUE(m_view.SavedCrossCursor());
    EXPECT_TRUE(m_view.SavedOnGrid());
    EXPECT_EQ(Update(Id::kViewZoomWindow).check, 1);
    EXPECT_EQ(Update(Id::kViewZoomUp).check, 0);
    // The line command stays checked together with the zoom command, because its tool is only
    // interrupted.
    EXPECT_EQ(Update(42044).check, 1);
}

// Grid display and end points toggle; group cancel and hatch break are
// enabled only with their kind selected.
TEST_F(ViewCommandsTest, DisplaySwitchesToggleAndKindCommandsFollowTheSelection)
{
    // The starting state is read and not assumed; 1 - gridCheck then turns 0 into 1 or 1 into 0.
    // The end point switch is expected to be on after one run, so it has to start switched off.
    const int gridCheck = Update(Id::kViewGrid).check;
    ASSERT_TRUE(m_commands.Execute(Id::kViewGrid));
    EXPECT_EQ(Update(Id::kViewGrid).check, 1 - gridCheck);
    ASSERT_TRUE(m_commands.Execute(Id::kViewTippoint));
    EXPECT_EQ(Update(Id::kViewTippoint).check, 1);

    EXPECT_EQ(Update(Id::kDeditCancelgroup).enabled, FALSE);
    EXPECT_EQ(Update(Id::kDrawHatchBreak).enabled, FALSE);
    // The figure does not contain the line itself but refers to it by ID, so the line must be in
    // the drawing before the group is built.
    const UINT member = m_doc.AddDrawData(CDSline(0, 0, 10, 0, 1, 1, 1, 1, 0));
    CUIntArray members;
    members.Add(member);
    CCompFigure figure;
    figure.SetCompFigure(QStringLiteral("A"), members, 1, 1, FALSE, CDPoint(0, 0), 0.0, 1.0, 1.0);
    const UINT group = m_doc.AddDrawData(figure);
    // The group is selected by its own ID, not through its member, since the command is enabled by
    // the kind of the selected data.
    m_doc.SetSelectDataID(group);
    EXPECT_EQ(Update(Id::kDeditCancelgroup).enabled, TRUE);
    ASSERT_TRUE(m_commands.Execute(Id::kDeditCancelgroup));
    CCompFigure left;
    // Cancelling the group removes the figure from the drawing, so its ID no longer finds one.
    EXPECT_FALSE(m_doc.GetDrawData(group, left));

    CDPointArray corners;
    // The first corner is repeated at the end to close the outline: four points make three sides,
    // from (0, 0) to (10, 0) to (10, 10) and back.
    for (const CDPoint& corner : {CDPoint(0, 0), CDPoint(10, 0), CDPoint(10, 10), CDPoint(0, 0)}) {
        corners.Add(corner);
    }
    CCompoundCurve outline;
    outline.SetCompoundCurve(CDCline(corners), 1);
    const UINT frame = m_doc.AddDrawData(outline);
    // The base lines, spacings and angles are handed over as separate arrays with one entry each:
    // one line, a spacing of 2.0 and an angle of 45.0.
    CDSlineArray baseLines;
    baseLines.Add(CDSline(0, 0, 10, 0, 1, 1, 1, 1, 0));
    CHatchSpaceArray spaces;
    spaces.Add(2.0);
    CHatchSpaceArray angles;
    angles.Add(45.0);
    // The hatch names its outline by ID, which is why the outline was added to the drawing first.
    m_doc.SetSelectDataID(m_doc.AddDrawData(CHatchValue(frame, 0, CUIntArray(), 1, 1, baseLines, spaces, angles, 0)));
    EXPECT_EQ(Update(Id::kDrawHatchBreak).enabled, TRUE);
    // Lines from the group part may still be in the drawing, so the count is taken before the
    // break and only the growth is checked. The hatch itself must be gone, leaving separate lines
    // in its place.
    const qsizetype lines = m_doc.DrawDataMap<CDSline>().GetCount();
    ASSERT_TRUE(m_commands.Execute(Id::kDrawHatchBreak));
    EXPECT_EQ(m_doc.DrawDataMap<CHatchValue>().GetCount(), 0);
    EXPECT_GT(m_doc.DrawDataMap<CDSline>().GetCount(), lines);
}

// Without a single selected picture the transparency command says so and
// returns to point selection. The dialog works on a copy: OK stores its
// alpha as one undo step, Cancel changes nothing, not even the flag.
TEST_F(ViewCommandsTest, TransparencyNeedsOnePictureAndStoresTheAlphaOnlyOnOk)
{
    // A drawing tool is started first, so that the null tool afterwards shows that the command
    // ended it.
    ASSERT_TRUE(m_commands.Execute(42044));
    // The entry is enabled even without a picture, as the command itself reports that none was
    // found.
    EXPECT_EQ(Update(Id::kInsertTransparency).enabled, TRUE);
    ASSERT_TRUE(m_commands.Execute(Id::kInsertTransparency));
    EXPECT_EQ(m_messages.Texts(), QStringList{QStringLiteral("画像データを取得出来ませんでした")});
    EXPECT_EQ(m_view.CurrentTool(), nullptr);
    EXPECT_EQ(m_view.SelectionTool()->GetSelectDataType(), SELECT_POINT);

    // The picture starts with an alpha of 128, which differs from the 102 set by the dialog, so
    // the two outcomes cannot be confused.
    CVrdPicture picture = picturetest::SolidPicture(4, 4, 255, 0, 0);
    picture.SetAlpha(128);
    const UINT id = m_doc.AddDrawData(picture);
    m_doc.SetSelectDataID(id);

    // A dialog whose slider moved to 40 before the answer.
    struct MovedSlider : TransparencyDialog {
        MovedSlider(int answer, const CVrdDoc& doc, UINT id) : answer(answer), doc(doc), id(id) {}
        // Keeps the pointer that the command passes in. It must be set before DoModal, which
        // writes through it.
        void SetPicture(CVrdPicture* shown) override { picture = shown; }
        void SetPaperColor(COLORREF) override {}
        void SetGridsColor(COLORREF) override {}
        int DoModal() override
        {
            // 102 is 40 percent of 255. The change is written before the stored picture is read,
            // so the check would fail if the command had passed the document's own picture and not
            // a copy.
            picture->SetAlpha(102);
            CVrdPicture stored;
            EXPECT_TRUE(doc.GetDrawData(id, stored));
            EXPECT_EQ(stored.GetAlpha(), 128) << "the dialog has a copy";
            return answer;
        }
        CVrdPicture* picture = nullptr;
        int answer;
        const CVrdDoc& doc;
        UINT id;
    };
    // Cancel has to come first: it leaves the stored alpha at 128, which the dialog expects to
    // find in the second round. After OK the stored value is 102.
    for (const int answer : {TransparencyDialog::kCancel, TransparencyDialog::kOk}) {
        // The flag is cleared for each round, so that afterwards it tells only of this run of the
        // command. The undo count is read anew for the same reason.
        m_doc.SetModifiedFlag(FALSE);
        const qsizetype undoSteps = m_doc.UndoCount();
        // Install hands back the factory that was there before, which is put back after the
        // command. The answer is captured by value and the rest by reference, which is enough
        // because the factory is used only within this round.
        const auto previous =
            TransparencyDialog::Install([&, answer] { return std::make_unique<MovedSlider>(answer, m_doc, id); });
        ASSERT_TRUE(m_commands.Execute(Id::kInsertTransparency));
        TransparencyDialog::Install(previous);
        CVrdPicture stored;
        ASSERT_TRUE(m_doc.GetDrawData(id, stored));
        const bool ok = answer == TransparencyDialog::kOk;
        EXPECT_EQ(stored.GetAlpha(), ok ? 102 : 128);
        EXPECT_EQ(m_doc.UndoCount(), undoSteps + (ok ? 1 : 0));
        EXPECT_EQ(m_doc.IsModified(), ok ? TRUE : FALSE);
    }
    // A single undo must lead from 102 back to 128. This holds only if OK stored one step and
    // Cancel stored none.
    m_doc.DataUndo();
    CVrdPicture restored;
    ASSERT_TRUE(m_doc.GetDrawData(id, restored));
    EXPECT_EQ(restored.GetAlpha(), 128);
}

// The context menu holds the editing commands with their shortcut texts,
// and the drawing window's keys send Ctrl+Z's undo as the menus show.
TEST_F(ViewCommandsTest, ContextMenuAndKeysOfTheDrawingWindow)
{
    const std::vector<MenuItem>* menu = MenuResources::Find(Id::kContextMenu);
    ASSERT_NE(menu, nullptr);
    // The menu resource has one entry at the top level, and the items the user sees are below it.
    // The size is asserted because front() needs an entry.
    ASSERT_EQ(menu->size(), 1u);
    QStringList texts;
    for (const MenuItem& item : menu->front().subItems) {
        // Separators are written as "-" without reading their text, so the expected list also
        // fixes the grouping of the items.
        texts << (item.kind == MenuItem::Kind::Separator ? QStringLiteral("-") : QString::fromUtf16(item.text));
    }
    EXPECT_EQ(texts, (QStringList{
                         QStringLiteral("元に戻す(&U)\tCtrl+Z"), QStringLiteral("やり直し(&R)\tCtrl+Y"), "-",
                         QStringLiteral("削除(&D)"), QStringLiteral("全て削除(&E)"), "-",
                         QStringLiteral("切り取り(&T)\tCtrl+X"), QStringLiteral("コピー(&C)\tCtrl+C"),
                         QStringLiteral("貼り付け(&P)\tCtrl+V"), "-", QStringLiteral("属性変更(&A)"),
                         QStringLiteral("文字再編集(&Z)"), "-", QStringLiteral("グループ化（&G）"),
                         QStringLiteral("グループ解除(&Q)"),
                     }));

    struct Key {
        QKeyCombination key;
        UINT id;
    };
    // The modifiers are part of the key: Ctrl+Z is undo, while Z alone belongs to no command and
    // must give 0. D and W work without a modifier, and the Shift combinations are further keys
    // for paste and cut beside those named in the menu.
    const Key keys[] = {
        {QKeyCombination(Qt::Key_D), Id::kEditDelete},  {QKeyCombination(Qt::Key_W), Id::kViewZoomWindow},
        {Qt::CTRL | Qt::Key_Z, Id::kEditDrawUndo},      {Qt::CTRL | Qt::Key_Y, Id::kEditDrawRedo},
        {Qt::SHIFT | Qt::Key_Insert, Id::kEditPaste},   {Qt::SHIFT | Qt::Key_Delete, Id::kEditCut},
        {QKeyCombination(Qt::Key_Z), 0},
    };
    for (const Key& key : keys) {
        EXPECT_EQ(CommandLayer::FindAccelerator(Id::kDrawingAccelerators, key.key), key.id);
    }
}
