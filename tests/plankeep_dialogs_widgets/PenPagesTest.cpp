// The line-type and default-pen pages of the options sheet with an empty
// profile and the built-in tables plus one user line type (17): the
// lengths shown and stored, the predefined types refused, and the default
// pen's defaults and the forms of its keys.

#include "core/dialogs/widgets/CSetUpOption.h"
#include "figures/codes/CodeTablesGuard.h"
#include "figures/widgets/CArrowMarkCombo.h"
#include "figures/widgets/CPenAttrCombo.h"
#include "platform/MessageRecorder.h"
#include "platform/Profile.h"
#include "tests/plankeep_dialogs_widgets/DialogWindowTestSupport.h"
#include "tests/plankeep_dialogs_widgets/SheetTestSupport.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>

using namespace dialogtest;

namespace {

// Exercises two pages of the options sheet against the shared code tables and an in-memory
// profile. The fixture fills the tables, adds a user line type and shows the sheet; a test then
// opens a tab, edits controls by id and calls ApplyPages. Line-type results are read back from
// CDrawCode::c_pCode, default-pen results from a log of profile writes, and refusals from the
// message recorder. The tables are reached through one static pointer, so the fixture holds a
// guard for them.
constexpr int kLineTypeTab = 4;
constexpr int kDefaultPenTab = 5;
constexpr UINT kUserType = 17;

class PenPagesTest : public ::testing::Test {
protected:
    // The m_sheet member already exists when this body runs, but the tables are filled and the
    // user type added before the sheet is shown.
    PenPagesTest()
    {
        CDrawCode::c_pCode->InitializeColorTable();
        CDrawCode::c_pCode->InitializePnTypTable();
        CDrawCode::c_pCode->InitializePnWdtTable();
        CDrawCode::c_pCode->InitializeArrowTable();
        CPitchArray pitches;
        for (double pitch : {3.0, 1.0, 0.5, 1.25}) {
            pitches.Add(pitch);
        }
        // The count 4 matches the four pitches added above. The returned code is kept so that a
        // test can assert it is kUserType.
        m_userType = CDrawCode::c_pCode->AddPnTypData(
            CDrawPenType(QStringLiteral("user 1"), QStringLiteral("ユーザー1"), 4, pitches));
        ShowActive(&m_sheet);
    }

    QWidget* Open(int tab) { return OpenPage(m_sheet, tab); }

    // Chooses a line type in the picker as the user does.
    static void ChooseType(QWidget* page, UINT code)
    {
        auto* types = Find<CPenAttrCombo>(page, 5309);
        CDrawPenType penType;
        CDrawCode::c_pCode->SearchPnTypData(code, penType);
        // The picker is searched by display name, so the name is first looked up in the table from
        // the code.
        types->setCurrentIndex(types->findText(penType.PenTypeShowName()));
        // setCurrentIndex alone does not emit activated, so the user's choice is completed by
        // hand.
        emit types->activated(types->currentIndex());
    }

    // Reads the lengths from the code table and not from the page's edits, so edits that were not
    // applied do not show in the result.
    static CPitchArray PitchesOf(UINT code)
    {
        CDrawPenType penType;
        CPitchArray pitches;
        CDrawCode::c_pCode->SearchPnTypData(code, penType);
        penType.PenPitch(pitches);
        return pitches;
    }

    // The order of these members matters. The sheet is last, so it is built after the application,
    // profile, guard and recorder and destroyed before them.
    ApplicationScope m_application;
    Profile::MemoryProfile m_profile;
    CodeTablesGuard m_tables;
    MessageRecorder m_messages;
    UINT m_userType = 0;
    CSetUpOption m_sheet;
};

}  // namespace

TEST_F(PenPagesTest, TheLineTypePageOpensOnTypeSeventeenWithOneEditPerLength)
{
    // The rest of the test relies on the added type having code 17, so a different code ends it
    // here.
    ASSERT_EQ(m_userType, kUserType);
    QWidget* page = Open(kLineTypeTab);
    EXPECT_EQ(Find<CPenAttrCombo>(page, 5309)->SelectTypCode(), kUserType);
    const QStringList shown = {QStringLiteral("3.000"), QStringLiteral("1.000"), QStringLiteral("0.500"),
                               QStringLiteral("1.250")};
    // Ids 5298 to 5307 are ten length edits. The user type has four lengths, so 5298 to 5301 are
    // enabled and the other six are not.
    for (int i = 0; i < 10; ++i) {
        auto* edit = Find<QLineEdit>(page, 5298 + i);
        EXPECT_EQ(edit->isEnabled(), i < 4) << i;
        if (i < 4) {
            EXPECT_EQ(edit->text(), shown[i]);
        }
    }
    // Type 5 is predefined, so its lengths cannot be edited and the whole row is disabled.
    ChooseType(page, 5);
    for (int i = 0; i < 10; ++i) {
        EXPECT_FALSE(Find<QLineEdit>(page, 5298 + i)->isEnabled()) << i;
    }
    Grab(&m_sheet, "options-line-types");
}

TEST_F(PenPagesTest, AppliedLengthsReplaceTheUserTypesAndAnInfiniteOneIsStoredAsZero)
{
    QWidget* page = Open(kLineTypeTab);
    struct Case {
        const char* first;
        const char* second;
        double firstStored;
        double secondStored;
    };
    // "1e999" and "-1e999" overflow a double to infinity and are stored as 0, as is "abc", which
    // has no number in it. "4mm" gives its leading number, 4. The rounds share one sheet, so the
    // 2.5 from the first must really be replaced by 0 in the second.
    for (const Case& c : {Case{"2.5", "1", 2.5, 1.0}, Case{"1e999", "abc", 0.0, 0.0}, Case{"-1e999", "4mm", 0.0, 4.0}}) {
        Find<QLineEdit>(page, 5298)->setText(QString::fromLatin1(c.first));
        Find<QLineEdit>(page, 5299)->setText(QString::fromLatin1(c.second));
        ASSERT_TRUE(m_sheet.ApplyPages());
        const CPitchArray pitches = PitchesOf(kUserType);
        ASSERT_EQ(pitches.GetSize(), 4) << c.first;
        EXPECT_EQ(pitches[0], c.firstStored) << c.first;
        EXPECT_EQ(pitches[1], c.secondStored) << c.second;
        // The third length was not edited and has to survive each apply.
        EXPECT_EQ(pitches[2], 0.5);
    }
    EXPECT_TRUE(m_messages.Requests().isEmpty());
}

TEST_F(PenPagesTest, ApplyingAPredefinedTypeIsRefusedAndStoresNothing)
{
    QWidget* page = Open(kLineTypeTab);
    ChooseType(page, 5);
    const CPitchArray before = PitchesOf(5);
    // ApplyPages still returns true: the refusal is a message and an unchanged table, not a failed
    // apply.
    ASSERT_TRUE(m_sheet.ApplyPages());
    EXPECT_EQ(m_messages.Texts(), QStringList({QStringLiteral("既定義線種は変更出来ません。")}));
    const CPitchArray after = PitchesOf(5);
    ASSERT_EQ(after.GetSize(), before.GetSize());
    for (qsizetype i = 0; i < after.GetSize(); ++i) {
        EXPECT_EQ(after[i], before[i]);
    }
}

TEST_F(PenPagesTest, TheDefaultPenShowsItsDefaultsAndWritesItsKeysInTheirForms)
{
    QWidget* page = Open(kDefaultPenTab);
    EXPECT_EQ(Find<CPenAttrCombo>(page, 5314)->SelectColCode(), 1u);
    EXPECT_EQ(Find<CPenAttrCombo>(page, 5309)->SelectTypCode(), 1u);
    EXPECT_EQ(Find<CPenAttrCombo>(page, 5311)->SelectWdtCode(), 1u);
    EXPECT_EQ(Find<CArrowMarkCombo>(page, 5312)->SelectArrowMarkCode(), 14u);
    EXPECT_EQ(Find<CArrowMarkCombo>(page, 5313)->SelectArrowMarkCode(), 14u);
    EXPECT_EQ(Find<QLineEdit>(page, 5315)->text(), QStringLiteral("50.000000"));
    EXPECT_FALSE(Find<QCheckBox>(page, 5358)->isChecked());
    Grab(&m_sheet, "options-default-pen");

    // Installed after the page has loaded its defaults from m_profile, so the log begins empty and
    // holds what is written from here on.
    SheetProfileLog log;
    Find<QLineEdit>(page, 5315)->setText(QStringLiteral("12.5"));
    Click(page, 5358);
    ASSERT_TRUE(m_sheet.ApplyPages());
    // Both order and form count. The scale typed as 12.5 is written with six decimals, the ticked
    // box as 1, and untouched fields are written as well.
    EXPECT_EQ(log.WritesTo(QStringLiteral("PenDefaultStyle")),
              QStringList({QStringLiteral("PenDefaultStyle/PenColor=1"), QStringLiteral("PenDefaultStyle/PenType=1"),
                           QStringLiteral("PenDefaultStyle/PenWidth=1"),
                           QStringLiteral("PenDefaultStyle/StartArrow=14"),
                           QStringLiteral("PenDefaultStyle/EndArrow=14"),
                           QStringLiteral("PenDefaultStyle/ArrowMag=12.500000"),
                           QStringLiteral("PenDefaultStyle/AlwaysOnePixel=1")}));
}

TEST_F(PenPagesTest, ANonNumericArrowScaleKeepsTheUserOnThePage)
{
    QWidget* page = Open(kDefaultPenTab);
    Find<QLineEdit>(page, 5315)->setText(QStringLiteral("x"));
    // Leaving the page checks its input first: "x" is not a number, so the switch returns false
    // and the sheet stays on tab 5.
    EXPECT_FALSE(m_sheet.SetActivePage(0));
    EXPECT_EQ(m_sheet.ActivePageIndex(), kDefaultPenTab);
    EXPECT_EQ(m_messages.Texts(), QStringList({QStringLiteral("数値を入力してください。")}));
}
