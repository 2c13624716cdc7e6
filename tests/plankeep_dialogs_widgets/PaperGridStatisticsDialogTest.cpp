// The paper, grid and statistics dialogs: the paper texts and the free
// size, the grid's pitch list kept in the profile, its link and spins, and
// the counts of a drawing.

#include "core/dialogs/widgets/CGridDlg.h"
#include "core/dialogs/widgets/CPaperSlctDlg.h"
#include "core/dialogs/widgets/CVrdDataInfoDlg.h"
#include "figures/elements/CDCline.h"
#include "figures/elements/CDSline.h"
#include "tests/plankeep_dialogs_widgets/SettingsDialogTestSupport.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>

using namespace dialogtest;

namespace {

// Drives the paper, grid and statistics dialogs through their numeric control ids and checks what
// reaches the dialog, the document or the profile. A test either builds a dialog and shows it, or
// registers a handler with OnNextModal and then runs a document command; the handler must be
// registered first, because it acts while the command has the dialog open. The document, the
// in-memory profile and the code tables come from the fixture base and start afresh for each test.
// Within one test the profile is shared, so what one grid dialog stores is what the next one
// shows.
class PaperGridStatisticsTest : public ::testing::Test, protected SettingsDialogFixture {};

// Reads the pair list in display order, so a comparison with the result also catches a wrong order
// or a doubled entry.
QStringList GridPairsOf(const CGridDlg& dialog)
{
    QStringList pairs;
    auto* list = Find<QComboBox>(&dialog, 5166);
    for (int index = 0; index < list->count(); ++index) {
        pairs.append(list->itemText(index));
    }
    return pairs;
}

}  // namespace

TEST_F(PaperGridStatisticsTest, APaperCodeShowsItsTextAndTheFreeSizeEditsOnlyForTheFreeSize)
{
    // Code 9 is the free size and opens both size edits; code 4 has a fixed size, so its edits
    // stay disabled.
    const struct {
        UINT code;
        const char16_t* shown;
        bool sizeEnabled;
    } cases[] = {{9, u"自由サイズ", true}, {4, u"A4 （297mm×210mm）", false}};
    for (const auto& c : cases) {
        CPaperSlctDlg dialog;
        dialog.SetPaperType(c.code);
        ShowActive(&dialog);
        EXPECT_EQ(Find<QComboBox>(&dialog, 5126)->currentText(), QString::fromUtf16(c.shown)) << c.code;
        EXPECT_EQ(Find<QLineEdit>(&dialog, 5127)->isEnabled(), c.sizeEnabled) << c.code;
        EXPECT_EQ(Find<QLineEdit>(&dialog, 5128)->isEnabled(), c.sizeEnabled) << c.code;
        EXPECT_EQ(Find<QComboBox>(&dialog, 5126)->count(), 13);
        if (c.code == 4) {
            GrabBesideTest(&dialog, "paper-dialog");
        }
    }
    // Code 6 has no paper text here. The text is then empty and the type reads back as 9, the free
    // size, not as the 6 that was set.
    CPaperSlctDlg unknown;
    unknown.SetPaperType(6);
    EXPECT_TRUE(unknown.PaperText().isEmpty());
    EXPECT_EQ(unknown.PaperType(), 9u);

    CPaperSlctDlg typed;
    typed.SetPaperType(3);
    ShowActive(&typed);
    // The bare "A4" is not the full entry "A4 （297mm×210mm）", so OK yields the free size 9.
    // Neither code 4 nor the earlier code 3 comes back.
    Find<QComboBox>(&typed, 5126)->setEditText(QStringLiteral("A4"));
    Click(&typed, 1);
    EXPECT_EQ(typed.result(), QDialog::Accepted);
    EXPECT_EQ(typed.PaperType(), 9u);
}

TEST_F(PaperGridStatisticsTest, AFreeSizeChosenInTheListReachesThePaperCommand)
{
    OnNextModal<CPaperSlctDlg>([](CPaperSlctDlg* dialog) {
        auto* papers = Find<QComboBox>(dialog, 5126);
        EXPECT_EQ(papers->currentText(), QStringLiteral("A3 （420mm×297mm）"));
        EXPECT_TRUE(Find<QRadioButton>(dialog, 5130)->isChecked());
        papers->setCurrentIndex(papers->findText(QStringLiteral("自由サイズ")));
        // setCurrentIndex does not emit activated, which Qt keeps for a choice by the user, so the
        // test emits it to run what follows such a choice.
        emit papers->activated(papers->currentIndex());
        EXPECT_FALSE(Find<QRadioButton>(dialog, 5129)->isEnabled());
        EXPECT_FALSE(Find<QRadioButton>(dialog, 5130)->isEnabled());
        EXPECT_TRUE(Find<QLineEdit>(dialog, 5127)->isEnabled());
        Find<QLineEdit>(dialog, 5127)->setText(QStringLiteral("500"));
        Find<QLineEdit>(dialog, 5128)->setText(QStringLiteral("300"));
        Click(dialog, 1);
    });
    // The new drawing starts on A3; after OK it holds type 9 with the typed 500 by 300 as its
    // size.
    doc.OnSetupPapersize();
    EXPECT_EQ(doc.DrawingPaper().PaperType(), 9u);
    EXPECT_EQ(doc.DrawingPaper().PaperSize(), CSize(500, 300));
}

TEST_F(PaperGridStatisticsTest, AnEmptyProfileOffersOnePairWhichAnUnlistedPitchTakes)
{
    CGridDlg dialog;
    // A pitch of 1000 is in no listed pair. The dialog then selects index 0, and the edits show
    // 910 in place of the 1000 that was passed in.
    dialog.m_dPitchX = 1000.0;
    dialog.m_dPitchY = 1000.0;
    ShowActive(&dialog);
    EXPECT_EQ(GridPairsOf(dialog), QStringList{QStringLiteral("910.0,910.0")});
    EXPECT_EQ(Find<QComboBox>(&dialog, 5166)->currentIndex(), 0);
    EXPECT_EQ(Find<QLineEdit>(&dialog, 5160)->text(), QStringLiteral("910"));
    EXPECT_EQ(Find<QLineEdit>(&dialog, 5161)->text(), QStringLiteral("910"));

    // Linked, Y follows what is typed in X.
    Click(&dialog, 5170);
    EXPECT_FALSE(Find<QLineEdit>(&dialog, 5161)->isEnabled());
    auto* pitchX = Find<QLineEdit>(&dialog, 5160);
    pitchX->clear();
    // Key events take the path of real typing, whereas setText would not emit textEdited.
    QTest::keyClicks(pitchX, QStringLiteral("500"));
    EXPECT_EQ(Find<QLineEdit>(&dialog, 5161)->text(), QStringLiteral("500"));
    // The second click releases the link, so that X and Y can be set one by one below.
    Click(&dialog, 5170);

    Find<QLineEdit>(&dialog, 5160)->setText(QStringLiteral("455"));
    Find<QLineEdit>(&dialog, 5161)->setText(QStringLiteral("455"));
    Click(&dialog, 5167);
    // The second click on the same button must add nothing: 455.0,455.0 stands once in the list
    // and stays selected at index 1.
    Click(&dialog, 5167);
    EXPECT_EQ(GridPairsOf(dialog), (QStringList{QStringLiteral("910.0,910.0"), QStringLiteral("455.0,455.0")}));
    EXPECT_EQ(Find<QComboBox>(&dialog, 5166)->currentIndex(), 1);
    GrabBesideTest(&dialog, "grid-dialog");

    // The spins stop at 1 and 20.
    auto* divisions = Find<QSpinBox>(&dialog, 5164);
    divisions->setValue(1);
    divisions->stepDown();
    EXPECT_EQ(divisions->value(), 1);
    divisions->setValue(20);
    divisions->stepUp();
    EXPECT_EQ(divisions->value(), 20);
    // The spin's inner edit has an id of its own, 5162, and must show the value at which the spin
    // stopped.
    EXPECT_EQ(Find<QLineEdit>(divisions, 5162)->text(), QStringLiteral("20"));
}

TEST_F(PaperGridStatisticsTest, ApplyStoresTheListEndedAfterItsLastEntryAndOkStoresNothing)
{
    const QString list = QStringLiteral("Grid Select List");
    // Fills Item1 to Item3 with 100.0,100.0, then 200.0,200.0, then 300.0,300.0. This has to
    // happen before the first dialog reads its list.
    for (int number = 1; number <= 3; ++number) {
        Profile::WriteProfileString(list, QStringLiteral("Item%1").arg(number),
                                    QStringLiteral("%1.0,%1.0").arg(100 * number));
    }
    {
        CGridDlg dialog;
        dialog.m_dPitchX = 200.0;
        dialog.m_dPitchY = 200.0;
        ShowActive(&dialog);
        // The pitch 200 matches Item2, which is index 1, so the click on 5169 below removes the
        // middle pair.
        EXPECT_EQ(Find<QComboBox>(&dialog, 5166)->currentIndex(), 1);
        Click(&dialog, 5169);
        Click(&dialog, 5158);
        Click(&dialog, 5171);
        // Apply, unlike OK, leaves the dialog open.
        EXPECT_TRUE(dialog.isVisible());
    }
    const QString style = QStringLiteral("Grid Style");
    // With the 200 pair removed, the pitch that gets stored is 100.0, from the first pair.
    EXPECT_EQ(Profile::GetProfileString(style, QStringLiteral("PitchX")), QStringLiteral("100.0"));
    EXPECT_EQ(Profile::GetProfileString(style, QStringLiteral("GridView")), QStringLiteral("ON"));
    EXPECT_EQ(Profile::GetProfileInt(style, QStringLiteral("DivideX"), 0), 1);
    {
        CGridDlg dialog;
        ShowActive(&dialog);
        // The shortened list fills Item1 and Item2 with 100 and 300, while Item3 held 300 from the
        // start. The stored list must therefore end after Item2, or 300 would appear twice here.
        EXPECT_EQ(GridPairsOf(dialog), (QStringList{QStringLiteral("100.0,100.0"), QStringLiteral("300.0,300.0")}));
        Find<QLineEdit>(&dialog, 5160)->setText(QStringLiteral("700"));
        Click(&dialog, 5167);
        Click(&dialog, 1);
        // OK hands the typed 700 to the caller through the member, although the list with the
        // added pair is not written.
        EXPECT_EQ(dialog.m_dPitchX, 700.0);
    }
    CGridDlg reopened;
    ShowActive(&reopened);
    // Two pairs, not three: the 700 added before OK did not reach the profile.
    EXPECT_EQ(GridPairsOf(reopened).size(), 2);

    // The grid command takes the dialog's values after OK.
    OnNextModal<CGridDlg>([](CGridDlg* dialog) {
        Find<QLineEdit>(dialog, 5160)->setText(QStringLiteral("250"));
        Find<QSpinBox>(dialog, 5165)->setValue(4);
        Click(dialog, 1);
    });
    doc.OnSetupGrid();
    EXPECT_EQ(doc.GridPitchX(), 250);
    EXPECT_EQ(doc.GridDivNumY(), 4u);
}

TEST_F(PaperGridStatisticsTest, TheStatisticsShowEachCountAndTheTotal)
{
    // Collects the eleven fields 5331 to 5341 in id order, so shown[i] belongs to id 5331 + i;
    // index 1 is field 5332 and index 10 is field 5341.
    const auto shownCounts = [](CVrdDataInfoDlg* dialog) {
        QStringList shown;
        for (int id = 5331; id <= 5341; ++id) {
            shown.append(Find<QLineEdit>(dialog, id)->text());
        }
        return shown;
    };
    // Declared outside the handler and captured by reference, so the texts can still be checked
    // once the command has returned.
    QStringList emptyCounts;
    OnNextModal<CVrdDataInfoDlg>([&](CVrdDataInfoDlg* dialog) {
        emptyCounts = shownCounts(dialog);
        Click(dialog, 1);
    });
    doc.OnFileDataInfo();
    EXPECT_EQ(emptyCounts, QStringList(11, QStringLiteral("0")));

    for (int i = 0; i < 3; ++i) {
        doc.AddDrawData(CDSline(0.0, i, 10.0, i));
    }
    CDPointArray points;
    points.Add(CDPoint(0.0, 0.0));
    points.Add(CDPoint(5.0, 5.0));
    // Three CDSline and two CDCline figures share one row: 3 + 2 gives 5 at index 1. Nothing else
    // was drawn, so the total at index 10 is 5 too.
    for (int i = 0; i < 2; ++i) {
        doc.AddDrawData(CDCline(points));
    }
    QStringList counts;
    QString rowText;
    OnNextModal<CVrdDataInfoDlg>([&](CVrdDataInfoDlg* dialog) {
        counts = shownCounts(dialog);
        for (QLabel* label : dialog->findChildren<QLabel*>()) {
            if (label->text().contains(QStringLiteral("線分"))) {
                rowText = label->text();
            }
        }
        GrabBesideTest(dialog, "statistics-dialog");
        Click(dialog, 1);
    });
    doc.OnFileDataInfo();
    // Stops the test before the indexing below if the handler never ran and counts is still empty.
    ASSERT_EQ(counts.size(), 11);
    EXPECT_EQ(counts[1], QStringLiteral("5"));
    EXPECT_EQ(counts[10], QStringLiteral("5"));
    // The leading space is part of the label's text.
    EXPECT_EQ(rowText, QStringLiteral(" 線分・連続線"));
}
