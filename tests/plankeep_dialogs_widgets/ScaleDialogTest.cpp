// The scale dialog: the button a denominator selects, both forms as the
// document's commands open it, layer lists whose entries carry their codes,
// and a free scale that is not positive refused in the dialog.

#include "core/dialogs/widgets/CScaleDlg.h"
#include "tests/plankeep_dialogs_widgets/SettingsDialogTestSupport.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>

using namespace dialogtest;

namespace {

// Checks how the scale dialog turns a denominator into a button or a typed value and back, and
// what the document does with the answer. Some tests show CScaleDlg directly; others open it
// through OnSetupScale or ChooseScale and operate it in a handler that OnNextModal must have
// received beforehand. A denominator above 1 is a reduction and one below 1 an enlargement.
// Results are read from the dialog, from the returned choice, or from the document and its layer
// table.
constexpr int kReduceRadio = 5202;
constexpr int kEnlargeRadio = 5203;

class ScaleDialogTest : public ::testing::Test, protected SettingsDialogFixture {
protected:
    // The code must exist in the layer table, since the looked-up pointer is used directly.
    double LayerScale(UINT code) const { return doc.LayerTable().PLookup(code)->LayerScale(); }
};

}  // namespace

TEST_F(ScaleDialogTest, ADenominatorSelectsItsButtonOrAFreeScale)
{
    // 300 has no button of its own and becomes the free reduction "300". 0.5 becomes the free
    // enlargement "2", from 1 / 0.5. 125 has a fixed button, and its edit id 0 means that neither
    // edit is enabled.
    const struct {
        double denominator;
        int radio;
        int edit;
        const char* shown;
    } cases[] = {{300.0, kReduceRadio, 5204, "300"}, {0.5, kEnlargeRadio, 5205, "2"}, {125.0, 5195, 0, ""}};
    for (const auto& c : cases) {
        CScaleDlg dialog;
        dialog.SetDrawScale(c.denominator);
        ShowActive(&dialog);
        EXPECT_TRUE(Find<QRadioButton>(&dialog, c.radio)->isChecked()) << c.denominator;
        EXPECT_EQ(Find<QLineEdit>(&dialog, 5204)->isEnabled(), c.edit == 5204) << c.denominator;
        EXPECT_EQ(Find<QLineEdit>(&dialog, 5205)->isEnabled(), c.edit == 5205) << c.denominator;
        if (c.edit != 0) {
            EXPECT_EQ(Find<QLineEdit>(&dialog, c.edit)->text(), QString::fromLatin1(c.shown)) << c.denominator;
        }
        if (c.denominator == 125.0) {
            EXPECT_EQ(Find<QRadioButton>(&dialog, c.radio)->text(), QStringLiteral("1/125"));
            GrabBesideTest(&dialog, "scale-dialog");
        }
    }
}

TEST_F(ScaleDialogTest, AnEnlargementOfFourIsAQuarterWhichTheCommandRaisesToOne)
{
    double returned = 0.0;
    OnNextModal<CScaleDlg>([&returned](CScaleDlg* dialog) {
        EXPECT_TRUE(Find<QRadioButton>(dialog, 5196)->isChecked());
        // All layers at opening: the lists wait for "選択レイヤのみ".
        EXPECT_FALSE(Find<QComboBox>(dialog, 5323)->isEnabled());
        Click(dialog, kEnlargeRadio);
        Find<QLineEdit>(dialog, 5205)->setText(QStringLiteral("4"));
        Click(dialog, 1);
        // Read inside the handler, while the command still has the dialog open.
        returned = dialog->DrawScale();
    });
    doc.OnSetupScale();
    // An enlargement of 4 leaves the dialog as the denominator 1 / 4 = 0.25, yet the document ends
    // up with 1. Layer 200 gets 1 as well, because the scope was left at all layers.
    EXPECT_DOUBLE_EQ(returned, 0.25);
    EXPECT_EQ(doc.ScaleIndex(), 15u);
    EXPECT_EQ(doc.DrawScale(), 1);
    EXPECT_EQ(LayerScale(200), 1.0);
}

TEST_F(ScaleDialogTest, TheAfterOpenFormFixesTheScopeAndReturnsLayersOneAndOne)
{
    // Called directly and not through a document command, so the request can be filled by hand.
    ProgramDocumentDialogs dialogs;
    ScaleRequest request;
    request.form = ScaleDialogForm::afterOpen;
    // The range 5 to 9 and the layer entry are given on purpose: in this form the lists must stay
    // empty and the choice must come back as 1 and 1.
    request.layerFrom = 5;
    request.layerTo = 9;
    request.layers = {ScaleLayer{5, QStringLiteral("A")}};
    OnNextModal<CScaleDlg>([](CScaleDlg* dialog) {
        for (int id : {5321, 5322, 5323, 5324, 5325}) {
            EXPECT_FALSE(Find<QWidget>(dialog, id)->isEnabled()) << id;
        }
        EXPECT_EQ(Find<QComboBox>(dialog, 5323)->count(), 0);
        EXPECT_EQ(Find<QComboBox>(dialog, 5324)->count(), 0);
        GrabBesideTest(dialog, "scale-dialog-after-open");
        Click(dialog, 1);
    });
    ScaleChoice choice;
    ASSERT_TRUE(dialogs.ChooseScale(request, choice));
    EXPECT_EQ(choice.layerFrom, 1u);
    EXPECT_EQ(choice.layerTo, 1u);
    // The request sets no scale, and an OK without a change returns index 8 with the value 100.
    EXPECT_EQ(choice.scaleIndex, 8u);
    EXPECT_DOUBLE_EQ(choice.scaleValue, 100.0);
}

TEST_F(ScaleDialogTest, TwoLayersOfOneNameStayApartInTheLists)
{
    CDrawLayer wall;
    ASSERT_TRUE(doc.SearchLayerData(3, wall));
    wall.RenameLayer(QStringLiteral("壁"));
    // The same name goes to codes 3 and 7, so a lookup by name could not tell the two layers
    // apart.
    doc.ChangeLayerData(3, wall);
    doc.ChangeLayerData(7, wall);
    OnNextModal<CScaleDlg>([](CScaleDlg* dialog) {
        Click(dialog, 5321);
        auto* first = Find<QComboBox>(dialog, 5323);
        auto* last = Find<QComboBox>(dialog, 5324);
        EXPECT_TRUE(first->isEnabled());
        EXPECT_EQ(first->count(), 256);
        // Both lists open on the current layer 1.
        EXPECT_EQ(first->currentIndex(), 0);
        // The lists run in code order from layer 1, so a row is the code less one: row 2 is layer
        // 3 and row 6 is layer 7.
        EXPECT_EQ(first->itemText(2), QStringLiteral("壁"));
        EXPECT_EQ(first->itemText(6), QStringLiteral("壁"));
        // Choosing row 6 in both lists limits the change to layer 7. It takes 50, while its
        // namesake, layer 3, keeps 100.
        first->setCurrentIndex(6);
        last->setCurrentIndex(6);
        Click(dialog, 5197);
        Click(dialog, 1);
    });
    doc.OnSetupScale();
    EXPECT_EQ(LayerScale(7), 50.0);
    EXPECT_EQ(LayerScale(3), 100.0);
    EXPECT_FALSE(doc.IsAllLayersScale());
}

TEST_F(ScaleDialogTest, AFreeScaleThatIsNotPositiveIsRefusedInTheDialog)
{
    // Zero and a negative number are tried as reductions, and zero as an enlargement, where it
    // would have no reciprocal.
    const struct {
        int radio;
        int edit;
        const char* typed;
    } cases[] = {{kReduceRadio, 5204, "0"}, {kReduceRadio, 5204, "-5"}, {kEnlargeRadio, 5205, "0"}};
    for (const auto& c : cases) {
        CScaleDlg dialog;
        dialog.SetDrawScale(100.0);
        ShowActive(&dialog);
        Click(&dialog, c.radio);
        Find<QLineEdit>(&dialog, c.edit)->setText(QString::fromLatin1(c.typed));
        Click(&dialog, 1);
        EXPECT_TRUE(dialog.isVisible()) << c.typed;
        // The value 0 is also QDialog::Rejected, so it is the visibility check above that shows
        // the dialog was not closed.
        EXPECT_EQ(dialog.result(), 0) << c.typed;
        ASSERT_FALSE(messages.Texts().isEmpty());
        EXPECT_EQ(messages.Texts().last(),
                  QStringLiteral("任意スケール は 0.0 より大きな 数値を入力してください。"));
        // Cancel closes the dialog without a further message, which the final count of three, one
        // for each case, depends on.
        Click(&dialog, 2);
    }
    EXPECT_EQ(messages.Texts().size(), 3);
}
