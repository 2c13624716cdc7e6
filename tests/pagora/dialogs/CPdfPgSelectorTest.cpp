// The page selector: its rows and defaults, the checks of typed layers and
// scales, keys that never close it, the file opened from a page cell, and
// an import it ends.

#include "pdf/dialogs/CPdfPgSelector.h"

#include "pdf/dialogs/CEditListCtrl.h"
#include "pdf/dialogs/DialogPageSelector.h"
#include "pdf/reader/CPagoraert.h"
#include "platform/DesktopOpen.h"
#include "platform/MessageRecorder.h"

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Drives the page selector dialog with mouse events, keys and button clicks, then reads back its
// table and result lists. Each dialog built here gets its sizes through SetPageSizes before it is
// shown, and its rows follow from them. Edits happen in the list's own editor, and OK ends a
// pending one before the dialog is accepted. The last two tests replace installed hooks, the
// desktop opener and the converter's page selector, and put the former ones back.
const QStringList kSizes = {QStringLiteral("A4縦（210mm×297mm）"), QStringLiteral("A4横（297mm×210mm）"),
                            QStringLiteral("ﾌﾘｰｻｲｽﾞ（100mm×100mm）")};

QString Cell(const CPdfPgSelector& dialog, int row, int column)
{
    const QTableWidgetItem* item = dialog.List()->item(row, column);
    return item != nullptr ? item->text() : QString();
}

// The rectangle is in viewport coordinates, so mouse events must go to list->viewport() and not to
// the list itself.
QPoint CellCentre(CEditListCtrl* list, int row, int column)
{
    return list->visualRect(list->model()->index(row, column)).center();
}

// Buttons are found by object name, here a number as text: "1" accepts the dialog, "8011" checks
// all rows and "8012" clears them. An unknown id gives null.
QPushButton* Button(const CPdfPgSelector& dialog, const char* id)
{
    return dialog.findChild<QPushButton*>(QString::fromLatin1(id));
}

// Double-clicks the cell, types the text and presses Enter in the editor.
void TypeIntoCell(CEditListCtrl* list, int row, int column, const QString& text)
{
    // A double-click on a layer or scale cell opens the editor; the check after it leaves the
    // helper before Editor() is used without one.
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, CellCentre(list, row, column));
    ASSERT_TRUE(list->IsEditing());
    // Typed as an input method would (QTest types ASCII only).
    list->Editor()->clear();
    list->Editor()->insert(text);
    QTest::keyClick(list->Editor(), Qt::Key_Return);
}

// Installs an opener for its own lifetime and puts the former one back in the destructor, so a
// test left early by a failed ASSERT does not pass its opener on to the next test.
struct OpenerScope {
    explicit OpenerScope(DesktopOpen::Opener opener) : previous(DesktopOpen::Install(std::move(opener))) {}
    ~OpenerScope() { DesktopOpen::Install(previous); }
    DesktopOpen::Opener previous;
};

}  // namespace

TEST(CPdfPgSelector, ListsEveryPageCheckedOnItsOwnLayerAtScale100)
{
    CPdfPgSelector dialog;
    dialog.SetPageSizes(kSizes);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("PDF ページセレクター"));
    const QStringList headers = {QStringLiteral("ページ"), QStringLiteral("ページサイズ"),
                                 QStringLiteral("レイヤ(1-256)"), QStringLiteral("縮尺(1/n：n>0)")};
    for (int column = 0; column < 4; ++column) {
        EXPECT_EQ(dialog.List()->horizontalHeaderItem(column)->text(), headers[column]);
    }
    ASSERT_EQ(dialog.List()->rowCount(), 3);
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(Cell(dialog, row, 0), QStringLiteral("%1ページ").arg(row + 1));
        EXPECT_EQ(dialog.List()->item(row, 0)->checkState(), Qt::Checked);
        EXPECT_EQ(Cell(dialog, row, 1), kSizes[row]);
        // The default layer is the page number: row 0 gets 1 and row 2 gets 3.
        EXPECT_EQ(Cell(dialog, row, 2), QString::number(row + 1));
        EXPECT_EQ(Cell(dialog, row, 3), QStringLiteral("100"));
    }
    const QImage image = dialog.grab().toImage();
    ASSERT_FALSE(image.isNull());
    // Setting VRD_SELECTOR_PNG saves the picture for viewing; the checks do not depend on it.
    if (const QString out = qEnvironmentVariable("VRD_SELECTOR_PNG"); !out.isEmpty()) {
        image.save(out);
    }
    dialog.OnBnClickedOk();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Chosen(), (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(dialog.Layers(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(dialog.Scales(), (std::vector<int>{100, 100, 100}));
}

TEST(CPdfPgSelector, TypedLayersAndScalesAreCheckedAndKeptAsTyped)
{
    struct Case {
        int column;
        QString typed;
        QString message;   // empty: accepted
        int stored;        // what OK reads from an accepted cell
    };
    // Full-width digits are refused like letters. An empty text and -5 both get the message asking
    // for at least 1. The upper limit of 256 holds for layers only: 300 is refused in column 2,
    // while 5000 passes in column 3. 99999999999 is above the largest 32-bit integer, 2147483647,
    // and gets the message about non-digits instead of the one about the limit.
    const Case cases[] = {
        {2, QStringLiteral("１２"), QStringLiteral("半角数値以外の文字列が含まれています。"), 0},
        {2, QStringLiteral("12a"), QStringLiteral("半角数値以外の文字列が含まれています。"), 0},
        {2, QString(), QStringLiteral("1 以上の数値を入力してください。"), 0},
        {2, QStringLiteral("300"), QStringLiteral("256 以下の数値を入力してください。"), 0},
        {2, QStringLiteral("99999999999"), QStringLiteral("半角数値以外の文字列が含まれています。"), 0},
        {3, QStringLiteral("0"), QStringLiteral("1 以上の数値を入力してください。"), 0},
        {3, QStringLiteral("-5"), QStringLiteral("1 以上の数値を入力してください。"), 0},
        {2, QStringLiteral(" 12 "), QString(), 12},
        {2, QStringLiteral("256"), QString(), 256},
        {3, QStringLiteral("5000"), QString(), 5000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        MessageRecorder messages;
        CPdfPgSelector dialog;
        dialog.SetPageSizes(kSizes);
        dialog.show();
        CEditListCtrl* list = dialog.List();
        TypeIntoCell(list, 1, c.column, c.typed);
        if (!c.message.isEmpty()) {
            EXPECT_EQ(messages.Texts(), QStringList{c.message});
            EXPECT_TRUE(list->IsEditing());
            // OK commits the edit first: a refused value keeps the dialog open.
            messages.Clear();
            dialog.OnBnClickedOk();
            EXPECT_EQ(messages.Texts(), QStringList{c.message});
            EXPECT_NE(dialog.result(), QDialog::Accepted);
            QTest::keyClick(list->Editor(), Qt::Key_Escape);
            EXPECT_FALSE(list->IsEditing());
            // Escape brings back the defaults. Row 1 is the second page, so its layer is 2, while
            // the scale starts at 100 in each row.
            EXPECT_EQ(Cell(dialog, 1, c.column), c.column == 2 ? QStringLiteral("2") : QStringLiteral("100"));
            continue;
        }
        EXPECT_TRUE(messages.Texts().isEmpty());
        EXPECT_FALSE(list->IsEditing());
        // The cell keeps the text as typed, and the spaces are dropped only when the number is
        // read: " 12 " stays in the table and gives 12.
        EXPECT_EQ(Cell(dialog, 1, c.column), c.typed);
        dialog.OnBnClickedOk();
        ASSERT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ((c.column == 2 ? dialog.Layers() : dialog.Scales())[1], c.stored);
    }
}

TEST(CPdfPgSelector, AClickElsewhereCommitsTheEditAndEscapeDropsIt)
{
    MessageRecorder messages;
    CPdfPgSelector dialog;
    dialog.SetPageSizes(kSizes);
    dialog.show();
    CEditListCtrl* list = dialog.List();
    ASSERT_TRUE(list->BeginEdit(0, CEditListCtrl::kScaleColumn));
    // One edit is open at a time, so a second BeginEdit is refused while the first lasts.
    EXPECT_FALSE(list->BeginEdit(1, CEditListCtrl::kLayerColumn));
    list->Editor()->setText(QStringLiteral("50"));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, CellCentre(list, 2, 1));
    EXPECT_FALSE(list->IsEditing());
    EXPECT_EQ(Cell(dialog, 0, 3), QStringLiteral("50"));

    ASSERT_TRUE(list->BeginEdit(0, CEditListCtrl::kLayerColumn));
    list->Editor()->setText(QStringLiteral("7"));
    QTest::keyClick(list->Editor(), Qt::Key_Escape);
    EXPECT_FALSE(list->IsEditing());
    EXPECT_EQ(Cell(dialog, 0, 2), QStringLiteral("1"));
    // No edit is open now, so this refusal comes from the column.
    EXPECT_FALSE(list->BeginEdit(0, CEditListCtrl::kSizeColumn));
    EXPECT_TRUE(messages.Texts().isEmpty());
}

TEST(CPdfPgSelector, EnterAndEscapeNeverCloseIt)
{
    CPdfPgSelector dialog;
    dialog.SetPageSizes(kSizes);
    dialog.show();
    // A plain QDialog closes on Escape, and Enter presses its default button. The keys are tried
    // with the focus on different widgets because the focused one handles a key first.
    QWidget* targets[] = {&dialog, dialog.List(), Button(dialog, "1"), Button(dialog, "2"), Button(dialog, "8012")};
    for (QWidget* target : targets) {
        target->setFocus();
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
            QTest::keyClick(target, key);
            EXPECT_TRUE(dialog.isVisible());
        }
    }
    // The rows are still checked, so Enter on the focused "8012" button did not press it.
    EXPECT_EQ(dialog.Chosen(), (std::vector<int>{1, 1, 1}));
}

TEST(CPdfPgSelector, CheckBoxesAndTheAllButtonsSetTheChosenFlags)
{
    CPdfPgSelector dialog;
    dialog.SetPageSizes(kSizes);
    dialog.show();
    dialog.List()->item(1, 0)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(dialog.Chosen(), (std::vector<int>{1, 0, 1}));
    Button(dialog, "8012")->click();
    EXPECT_EQ(dialog.Chosen(), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(dialog.List()->item(2, 0)->checkState(), Qt::Unchecked);
    Button(dialog, "8011")->click();
    EXPECT_EQ(dialog.Chosen(), (std::vector<int>{1, 1, 1}));
    dialog.List()->item(0, 0)->setCheckState(Qt::Unchecked);
    Button(dialog, "1")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Chosen(), (std::vector<int>{0, 1, 1}));
}

TEST(CPdfPgSelector, APageCellOpensTheFileAsAFileUrl)
{
    for (const bool started : {true, false}) {
        MessageRecorder messages;
        QList<QUrl> opened;
        // The lambda refers to opened and started, which are declared earlier and so outlive the
        // scope that removes it.
        OpenerScope scope([&](const QUrl& url) {
            opened.append(url);
            return started;
        });
        // Spaces, a semicolon, shell characters and Japanese text must come through the URL
        // unchanged. The replaced opener only records the URL, so the test creates no such file.
        const QString path = QStringLiteral("/tmp/図面 a;b $(x).pdf");
        CPdfPgSelector dialog;
        dialog.SetPdfPath(path);
        dialog.SetPageSizes(kSizes);
        dialog.show();
        QTest::mouseDClick(dialog.List()->viewport(), Qt::LeftButton, {}, CellCentre(dialog.List(), 1, 1));
        ASSERT_EQ(opened.size(), 1);
        EXPECT_EQ(opened[0], QUrl::fromLocalFile(path));
        EXPECT_EQ(opened[0].toLocalFile(), path);
        EXPECT_FALSE(dialog.List()->IsEditing());
        EXPECT_EQ(messages.Texts(),
                  started ? QStringList{}
                          : QStringList{QStringLiteral(
                                "PDFファイルに関連付けられたアプリケーションを起動できませんした.")});
    }
}

TEST(CPdfPgSelector, AllOffThenOkEndsTheImportWithoutAMessage)
{
    QFile file(QStringLiteral(VRD_SAMPLES_DIR "/pdf/pdfjs_AutoCad_Simple.pdf"));
    if (!file.open(QIODevice::ReadOnly)) {
        GTEST_SKIP() << "sample missing: " << file.fileName().toStdString();
    }
    DialogPageSelector selector;
    // Installed only after the sample has opened, so the skip above leaves the former selector in
    // place.
    PageSelector* previous = CPagoraert::InstallPageSelector(&selector);
    MessageRecorder messages;
    QStringList shownSizes;
    // ReadPdfFile does not return while the modal dialog is open, so the clicks are queued
    // beforehand and run from the dialog's event loop. If no selector is showing by then,
    // shownSizes stays empty and its comparison fails.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<CPdfPgSelector*>(QApplication::activeModalWidget());
        if (dialog == nullptr) {
            return;
        }
        for (int row = 0; row < dialog->List()->rowCount(); ++row) {
            shownSizes.append(Cell(*dialog, row, 1));
        }
        Button(*dialog, "8012")->click();
        Button(*dialog, "1")->click();
    });
    CPagoraert converter;
    converter.SetFontNameTable(new FontNameMap);
    // The damaged sample in the cross-reference tests gives 0 as well; the empty message list
    // below is what tells an import ended by the user from a refused file.
    EXPECT_EQ(converter.ReadPdfFile(&file), 0);
    EXPECT_EQ(shownSizes, QStringList{QStringLiteral("A4横（297mm×210mm）")});
    EXPECT_TRUE(messages.Texts().isEmpty());
    EXPECT_EQ(converter.Slines().GetCount(), 0);
    // Puts the former selector back and confirms that the import left this one installed.
    EXPECT_EQ(CPagoraert::InstallPageSelector(previous), &selector);
}
