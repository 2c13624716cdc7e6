// The dimension-style sheet with an empty profile and faces of a fixed
// list: the defaults of its three pages, OK writing only the pages shown,
// a character set kept across openings, and the extension-line page with
// its illustration.

#include "core/dialogs/widgets/CSetUpMeasure.h"
#include "figures/codes/CodeTablesGuard.h"
#include "figures/widgets/CArrowMarkCombo.h"
#include "figures/widgets/CCharsetCombo.h"
#include "platform/MessageRecorder.h"
#include "platform/Profile.h"
#include "tests/plankeep_dialogs_widgets/DialogWindowTestSupport.h"
#include "tests/plankeep_dialogs_widgets/SheetTestSupport.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace dialogtest;

namespace {

// Used both in the face list and in the check of the font box, so the two always compare the same
// spelling.
const QString kMeasureGothic = QStringLiteral("ＭＳ ゴシック");

EnumeratedFont MeasureFace(const QString& name, BYTE charset)
{
    EnumeratedFont entry;
    entry.font.SetFaceName(name);
    entry.font.lfCharSet = charset;
    return entry;
}

// One face appears with two character sets and the other with one. That is why the character set
// box offers two entries for the default face, 128 and 0, and a test can switch between them.
std::vector<EnumeratedFont> MeasureFaces()
{
    return {MeasureFace(kMeasureGothic, 0), MeasureFace(kMeasureGothic, 128), MeasureFace(QStringLiteral("Beta"), 0)};
}

// The members are built before the constructor's body runs, so the memory profile and the table
// guard are already in place when the arrow table is filled. The sheets are locals of the tests
// and are destroyed before these members.
class MeasureStyleSheetTest : public ::testing::Test {
protected:
    MeasureStyleSheetTest() { CDrawCode::c_pCode->InitializeArrowTable(); }

    ApplicationScope m_application;
    Profile::MemoryProfile m_profile;
    CodeTablesGuard m_tables;
    MessageRecorder m_messages;
};

}  // namespace

TEST_F(MeasureStyleSheetTest, AFreshProfileShowsTheDefaultStyleOnEveryPage)
{
    // The second argument is the page to open with, counted from 0. The third supplies the faces,
    // so the result does not depend on the fonts installed on the machine.
    CSetUpMeasure sheet(nullptr, 0, &MeasureFaces);
    ShowActive(&sheet);
    EXPECT_EQ(sheet.windowTitle(), QStringLiteral("寸法線"));
    QWidget* marks = OpenPage(sheet, 0);
    EXPECT_EQ(Find<QLineEdit>(marks, 5267)->text(), QStringLiteral("3"));
    EXPECT_EQ(Find<QComboBox>(marks, 5320)->currentText(), QStringLiteral("mm"));
    EXPECT_FALSE(Find<QCheckBox>(marks, 5266)->isChecked());
    EXPECT_FALSE(Find<QCheckBox>(marks, 5265)->isChecked());
    EXPECT_TRUE(Find<QRadioButton>(marks, 15560)->isChecked());
    EXPECT_EQ(Find<QRadioButton>(marks, 15560)->text(), QStringLiteral("四捨五入"));
    // Both ends of the dimension line start alike: mark 7 at scale 1. OK in the next test writes
    // these same values as Artyp 7 and Armag 1.000000.
    for (int id : {15522, 15524}) {
        EXPECT_EQ(Find<CArrowMarkCombo>(marks, id)->SelectArrowMarkCode(), 7u) << id;
    }
    for (int id : {15523, 15525}) {
        EXPECT_EQ(Find<QLineEdit>(marks, id)->text(), QStringLiteral("1")) << id;
    }
    for (int id : {5263, 5264}) {
        EXPECT_TRUE(Find<QCheckBox>(marks, id)->isChecked()) << id;
    }
    Grab(&sheet, "measure-value-arrows");
    QWidget* text = OpenPage(sheet, 1);
    EXPECT_EQ(Find<QLineEdit>(text, 5245)->text(), QStringLiteral("5"));
    EXPECT_EQ(Find<QLineEdit>(text, 5247)->text(), QStringLiteral("3"));
    EXPECT_EQ(Find<QLineEdit>(text, 5249)->text(), QStringLiteral("0"));
    EXPECT_EQ(Find<QComboBox>(text, 5252)->currentText(), kMeasureGothic);
    // The default face exists with both 0 and 128 in the list; 128 must be picked although 0 comes
    // first there.
    EXPECT_EQ(Find<CCharsetCombo>(text, 5253)->GetCharset(), 128);
    Grab(&sheet, "measure-text");
    QWidget* assist = OpenPage(sheet, 2);
    EXPECT_EQ(Find<QLineEdit>(assist, 5310)->text(), QStringLiteral("5"));
    EXPECT_EQ(Find<QLineEdit>(assist, 5311)->text(), QStringLiteral("0"));
    EXPECT_EQ(Find<QLineEdit>(assist, 5312)->text(), QStringLiteral("1"));
    EXPECT_TRUE(Find<QCheckBox>(assist, 5313)->isChecked());
    EXPECT_TRUE(Find<QCheckBox>(assist, 5314)->isChecked());
    const QImage image = Grab(&sheet, "measure-extension-lines");
    image.save(QCoreApplication::applicationDirPath() + QStringLiteral("/measure-extension-lines.png"));
    // Opening each page leaves the one before it, and with default values none of these changes
    // may bring up a message.
    EXPECT_TRUE(m_messages.Requests().isEmpty());
}

TEST_F(MeasureStyleSheetTest, OkWithoutVisitingPagesTwoAndThreeWritesOnlyPageOne)
{
    SheetProfileLog log;
    CSetUpMeasure sheet(nullptr, 0, &MeasureFaces);
    ShowActive(&sheet);
    Click(&sheet, 1);
    EXPECT_EQ(sheet.result(), QDialog::Accepted);
    // The whole list is compared, order included, so one additional key from the text or
    // extension-line page fails the test. Scales are written with six decimals and checks of this
    // page as ON or OFF.
    EXPECT_EQ(log.Writes(), QStringList({
                                QStringLiteral("Measure Style/Places=3"),
                                QStringLiteral("Measure Style/Units=0"),
                                QStringLiteral("Measure Style/ZeroVis=OFF"),
                                QStringLiteral("Measure Style/Comma=OFF"),
                                QStringLiteral("Measure Style/RoundState=1"),
                                QStringLiteral("Measure Style/Artyp1=7"),
                                QStringLiteral("Measure Style/Artyp2=7"),
                                QStringLiteral("Measure Style/Armag1=1.000000"),
                                QStringLiteral("Measure Style/Armag2=1.000000"),
                                QStringLiteral("Measure Style/ArVis1=ON"),
                                QStringLiteral("Measure Style/ArVis2=ON"),
                            }));
}

TEST_F(MeasureStyleSheetTest, AChosenCharacterSetIsWrittenAndShownWhenThePageOpensAgain)
{
    {
        // Opens straight on the text page, so page one is never shown in this sheet.
        CSetUpMeasure sheet(nullptr, 1, &MeasureFaces);
        ShowActive(&sheet);
        auto* charsets = Find<CCharsetCombo>(&sheet, 5253);
        ASSERT_EQ(charsets->count(), 2);
        // With exactly two entries this picks the one not selected: index 0 gives 1, and 1 gives
        // 0.
        const int other = charsets->currentIndex() == 0 ? 1 : 0;
        charsets->setCurrentIndex(other);
        // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user,
        // so the signal is sent by hand to stand for that choice.
        emit charsets->activated(other);
        EXPECT_EQ(charsets->GetCharset(), 0);
        EXPECT_TRUE(sheet.ApplyButton()->isEnabled());
        Click(&sheet, 1);
        EXPECT_EQ(sheet.result(), QDialog::Accepted);
    }
    EXPECT_EQ(Profile::GetProfileString(QStringLiteral("Measure Style"), QStringLiteral("FontCharset")),
              QStringLiteral("0"));
    // A null string means the key is absent: OK wrote the page that was shown and left page one
    // alone.
    EXPECT_TRUE(Profile::GetProfileString(QStringLiteral("Measure Style"), QStringLiteral("Places")).isNull());
    // A new sheet on the same profile has only the stored value to go by; without it the box would
    // show the default 128 again.
    CSetUpMeasure again(nullptr, 1, &MeasureFaces);
    ShowActive(&again);
    EXPECT_EQ(Find<CCharsetCombo>(&again, 5253)->GetCharset(), 0);
}

TEST_F(MeasureStyleSheetTest, ARefusedDistanceKeepsTheUserOnTheExtensionLinePage)
{
    CSetUpMeasure sheet(nullptr, 2, &MeasureFaces);
    ShowActive(&sheet);
    // Number parsers can accept this word as a floating-point value, so the page has to refuse it
    // as a distance even when the conversion succeeds.
    Find<QLineEdit>(&sheet, 5311)->setText(QStringLiteral("nan"));
    EXPECT_FALSE(sheet.SetActivePage(0));
    Click(&sheet, 1);
    EXPECT_TRUE(sheet.isVisible());
    // One message for the refused page change and one for the refused OK.
    EXPECT_EQ(m_messages.Texts().size(), 2);
    Find<QLineEdit>(&sheet, 5311)->setText(QStringLiteral("2.5"));
    // The check is on by default, so one click turns it off and "0" is stored below. This page
    // stores its checks as digits, unlike the ON and OFF of page one.
    Click(&sheet, 5314);
    Click(&sheet, 1);
    EXPECT_EQ(Profile::GetProfileString(QStringLiteral("Measure Style"), QStringLiteral("AstOverHeight")),
              QStringLiteral("2.500000"));
    EXPECT_EQ(Profile::GetProfileString(QStringLiteral("Measure Style"), QStringLiteral("ShowAstLin2")),
              QStringLiteral("0"));
}
