// The options sheet with an empty profile: its tabs, pages made only when
// shown and applied only then, "適用" enabled by a change and kept after
// "キャンセル", the marker scale's range, what a fresh profile shows, and
// the forms the snap, auto-save and selectable-kinds pages write.

#include "core/dialogs/widgets/CSetUpOption.h"
#include "figures/codes/CodeTablesGuard.h"
#include "platform/MessageRecorder.h"
#include "platform/Profile.h"
#include "tests/plankeep_dialogs_widgets/DialogWindowTestSupport.h"
#include "tests/plankeep_dialogs_widgets/SheetTestSupport.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

using namespace dialogtest;

namespace {

// The values serve as page indexes, so their order must match the tabs: dotMarker is 0 and
// selectElem is 6. A tab moved in the sheet has to move here too.
enum OptionTab { dotMarker, windowDesign, snapMode, autoSave, userPenType, defaultPen, selectElem };

// The sheet is the last member, so the profile, the table guard, the message recorder and the log
// exist before it is built and are destroyed after it.
class OptionsSheetTest : public ::testing::Test {
protected:
    OptionsSheetTest()
    {
        // The sheet object exists by now, but its pages are made only when shown, so filling the
        // code tables before ShowActive is early enough for them.
        CDrawCode::c_pCode->InitializeColorTable();
        CDrawCode::c_pCode->InitializePnTypTable();
        CDrawCode::c_pCode->InitializePnWdtTable();
        CDrawCode::c_pCode->InitializeArrowTable();
        ShowActive(&m_sheet);
    }

    QWidget* Open(OptionTab tab) { return OpenPage(m_sheet, tab); }

    ApplicationScope m_application;
    Profile::MemoryProfile m_profile;
    CodeTablesGuard m_tables;
    MessageRecorder m_messages;
    SheetProfileLog m_log;
    CSetUpOption m_sheet;
};

}  // namespace

TEST_F(OptionsSheetTest, TabsAreInTheSheetsOrderAndOnlyTheShownPageHasAWindow)
{
    QStringList captions;
    for (int i = 0; i < m_sheet.PageCount(); ++i) {
        captions << m_sheet.PageCaption(i);
    }
    EXPECT_EQ(captions, QStringList({QStringLiteral("点マーカー"), QStringLiteral("画面デザイン"),
                                     QStringLiteral("スナップモード"),
                                     QStringLiteral("自動保存"), QStringLiteral("ユーザー線種"),
                                     QStringLiteral("線属性初期値"), QStringLiteral("選択要素設定")}));
    EXPECT_EQ(m_sheet.windowTitle(), QStringLiteral("オプション"));
    EXPECT_NE(Find(&m_sheet, 5000), nullptr);
    // These IDs belong to pages not yet opened. A null result shows that their controls do not
    // exist at all, rather than being hidden; 5268 turns up below once its page is opened.
    EXPECT_EQ(Find(&m_sheet, 5277), nullptr);
    EXPECT_EQ(Find(&m_sheet, 5268), nullptr);
    EXPECT_EQ(Find(&m_sheet, 5309), nullptr);
    const QImage image = Grab(&m_sheet, "options-sheet");
    image.save(QCoreApplication::applicationDirPath() + QStringLiteral("/options-sheet.png"));
    EXPECT_NE(Find(Open(windowDesign), 5268), nullptr);
    Grab(&m_sheet, "options-window-colours");
}

TEST_F(OptionsSheetTest, OkWithoutOpeningAPageWritesNoneOfItsKeys)
{
    // Two pages have been shown by now, the marker page at the start and this one, so OK writes
    // the keys of these two and nothing for the other five.
    Open(autoSave);
    Click(&m_sheet, 1);
    EXPECT_EQ(m_sheet.result(), QDialog::Accepted);
    EXPECT_EQ(m_log.Writes(), QStringList({QStringLiteral("DotMarker Style/DotMarkerCode=1"),
                                           QStringLiteral("DotMarker Style/DotMarkerScale=1.000000"),
                                           QStringLiteral("AutoSave/SaveState=1"),
                                           QStringLiteral("AutoSave/IntervalTime=1")}));
}

TEST_F(OptionsSheetTest, ApplyIsEnabledByAChangeAndWhatItWroteStaysAfterCancel)
{
    QPushButton* apply = m_sheet.ApplyButton();
    EXPECT_FALSE(apply->isEnabled());
    // The radio buttons run on from 5000, which stands for code 1, so 5003 is stored as 5003 -
    // 4999 = 4.
    Click(&m_sheet, 5003);
    EXPECT_TRUE(apply->isEnabled());
    QTest::mouseClick(apply, Qt::LeftButton);
    EXPECT_FALSE(apply->isEnabled());
    EXPECT_EQ(Profile::GetProfileInt(QStringLiteral("DotMarker Style"), QStringLiteral("DotMarkerCode"), 0), 4);
    // This second change is never applied, so Cancel must drop it and leave the 4 that "適用" has
    // already written.
    Click(&m_sheet, 5006);
    Click(&m_sheet, 2);
    EXPECT_EQ(m_sheet.result(), QDialog::Rejected);
    // The fallback passed here is 0, so a key that Cancel had removed would show up as 0 and not
    // pass for the applied value.
    EXPECT_EQ(Profile::GetProfileInt(QStringLiteral("DotMarker Style"), QStringLiteral("DotMarkerCode"), 0), 4);
}

TEST_F(OptionsSheetTest, AFreshProfileShowsTheDefaultsOfEveryProfilePage)
{
    EXPECT_TRUE(Find<QRadioButton>(&m_sheet, 5000)->isChecked());
    EXPECT_EQ(Find<QLineEdit>(&m_sheet, 5007)->text(), QStringLiteral("1.000000"));
    QWidget* snap = Open(snapMode);
    EXPECT_TRUE(Find<QCheckBox>(snap, 5277)->isChecked());
    // On a fresh profile 5277 is the only one of these checks that is on.
    for (int id : {5233, 5234, 5236, 5238, 5240, 5242, 5244, 5246, 5248}) {
        EXPECT_FALSE(Find<QCheckBox>(snap, id)->isChecked()) << id;
    }
    QWidget* save = Open(autoSave);
    EXPECT_TRUE(Find<QCheckBox>(save, 5279)->isChecked());
    EXPECT_EQ(Find<QSpinBox>(save, 5281)->value(), 1);
    QWidget* select = Open(selectElem);
    for (int id : {5342, 5343, 5344}) {
        EXPECT_TRUE(Find<QCheckBox>(select, id)->isChecked()) << id;
    }
}

TEST_F(OptionsSheetTest, AMarkerScaleOutsideItsRangeKeepsThePageAndTheSheet)
{
    auto* scale = Find<QLineEdit>(&m_sheet, 5007);
    const QString warning = QStringLiteral("配置倍率 は 0.001 ～ 1000 の範囲の 数値を入力してください。");
    struct Case {
        const char* text;
        QStringList messages;
    };
    // 0.0005 lies below the lower bound and 1000.5 above the upper one, so both get the range
    // message. 1e999 is too large for a double and is refused as not being a number.
    for (const Case& c : {Case{"0.0005", {warning}}, Case{"1000.5", {warning}},
                          Case{"1e999", {QStringLiteral("数値を入力してください。")}}}) {
        // Messages of the case before would otherwise be counted in this one.
        m_messages.Clear();
        scale->setText(QString::fromLatin1(c.text));
        EXPECT_FALSE(m_sheet.SetActivePage(snapMode)) << c.text;
        EXPECT_EQ(m_sheet.ActivePageIndex(), 0) << c.text;
        Click(&m_sheet, 1);
        EXPECT_TRUE(m_sheet.isVisible()) << c.text;
        // Each case is refused twice, once by the page change and once by OK, so its message is
        // expected two times in a row.
        EXPECT_EQ(m_messages.Texts(), c.messages + c.messages) << c.text;
    }
    // Six refused attempts, two for each of three texts, may not have written anything, not even a
    // part of the page.
    EXPECT_TRUE(m_log.Writes().isEmpty());
    // The upper bound itself is allowed, and OK then closes the sheet.
    scale->setText(QStringLiteral("1000"));
    Click(&m_sheet, 1);
    EXPECT_EQ(m_sheet.result(), QDialog::Accepted);
    EXPECT_EQ(Profile::GetProfileString(QStringLiteral("DotMarker Style"), QStringLiteral("DotMarkerScale")),
              QStringLiteral("1000.000000"));
}

TEST_F(OptionsSheetTest, SnapApplyWritesTenIntegersStateFirstAndAllOffLeavesTheFreeModeCheck)
{
    QWidget* snap = Open(snapMode);
    // The order of the clicks matters: 5236 is pressed before 5279 and ends up off, while 5240 is
    // pressed after it and is the one snap kind left on, stored as SnapQuart=1. Check 5277 stays
    // on throughout.
    Click(snap, 5278);
    Click(snap, 5236);
    // The auto-save page uses the ID 5279 as well, so the clicks search within the snap page and
    // not the whole sheet.
    Click(snap, 5279);
    Click(snap, 5240);
    EXPECT_TRUE(Find<QCheckBox>(snap, 5277)->isChecked());
    // Drops what was logged so far, so that the list below holds only what "適用" writes.
    m_log.ClearWrites();
    QTest::mouseClick(m_sheet.ApplyButton(), Qt::LeftButton);
    EXPECT_EQ(m_log.WritesTo(QStringLiteral("SnapModeProperty")),
              QStringList({QStringLiteral("SnapModeProperty/SnapState=1"), QStringLiteral("SnapModeProperty/SnapDot=0"),
                           QStringLiteral("SnapModeProperty/SnapTip=0"), QStringLiteral("SnapModeProperty/SnapMiddle=0"),
                           QStringLiteral("SnapModeProperty/SnapCenter=0"),
                           QStringLiteral("SnapModeProperty/SnapQuart=1"),
                           QStringLiteral("SnapModeProperty/SnapIntersect=0"),
                           QStringLiteral("SnapModeProperty/SnapTangent=0"),
                           QStringLiteral("SnapModeProperty/SnapOnline=0"),
                           QStringLiteral("SnapModeProperty/SnapPerpendic=0")}));
}

TEST_F(OptionsSheetTest, AnIntervalOfZeroIsStoredAsZero)
{
    QWidget* save = Open(autoSave);
    // The box must take 0 as it is, without raising it to the default of 1, and must count it as a
    // change.
    Find<QSpinBox>(save, 5281)->setValue(0);
    EXPECT_TRUE(m_sheet.ApplyButton()->isEnabled());
    Click(&m_sheet, 1);
    EXPECT_EQ(Profile::GetProfileString(QStringLiteral("AutoSave"), QStringLiteral("IntervalTime")),
              QStringLiteral("0"));
}

TEST_F(OptionsSheetTest, SelectAllMarksThePageModifiedOnlyWhenACheckChanges)
{
    QWidget* select = Open(selectElem);
    // All three checks are already on in a fresh profile, so 5345 changes none of them and the
    // page stays unmodified.
    Click(select, 5345);
    EXPECT_FALSE(m_sheet.ApplyButton()->isEnabled());
    // Two clicks bring the check back to where it was, yet "適用" is enabled: the page notes that a
    // check changed and does not compare it with the stored state.
    Click(select, 5343);
    Click(select, 5343);
    EXPECT_TRUE(m_sheet.ApplyButton()->isEnabled());
    // Applying resets the button, so the next check shows that 5346 alone enabled it again.
    QTest::mouseClick(m_sheet.ApplyButton(), Qt::LeftButton);
    // Here the checks do change, from on to off, and the three zeros written below are the result.
    Click(select, 5346);
    EXPECT_TRUE(m_sheet.ApplyButton()->isEnabled());
    m_log.ClearWrites();
    QTest::mouseClick(m_sheet.ApplyButton(), Qt::LeftButton);
    EXPECT_EQ(m_log.WritesTo(QStringLiteral("SelectElementType")),
              QStringList({QStringLiteral("SelectElementType/LineSelect=0"),
                           QStringLiteral("SelectElementType/StringSelect=0"),
                           QStringLiteral("SelectElementType/OtherSelect=0")}));
}
