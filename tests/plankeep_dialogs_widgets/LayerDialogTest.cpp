// The layer dialog on a new drawing: the tab and cell of the current layer,
// the rules that keep the current layer shown and unlocked, previews that
// draw hidden layers without touching the layer table, and Cancel that
// gives back every record changed while the dialog was open.

#include "core/dialogs/widgets/CJLayerName.h"
#include "core/dialogs/widgets/CLayerViewDlg.h"
#include "figures/elements/CDSline.h"
#include "tests/plankeep_dialogs_widgets/SettingsDialogTestSupport.h"

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

using namespace dialogtest;

namespace {

// The cells of the tab "17-32": layer 20 is its fourth cell.
constexpr int kCellOf20 = 3;
// The tab begins at layer 17, so a cell is the layer code less 17: 22 - 17 = 5. Added to a base ID
// it names one control of that cell, such as 5064 + 5 = 5069 for the button that makes layer 22
// current.
constexpr int kCellOf22 = 5;

// The settings fixture supplies doc, the drawing that the dialog edits directly. Tests therefore
// check the result twice: in the controls of the dialog and in the layer table of doc.
class LayerDialogTest : public ::testing::Test, protected SettingsDialogFixture {
protected:
    LayerDialogTest()
    {
        doc.SetLayerCode(20);
        // Cleared after the layer is set, so that a modified flag seen later comes from what the
        // test or the dialog did.
        doc.SetModifiedFlag(FALSE);
    }

    // Paper, document and current layer are handed over before the dialog is shown, because the
    // tab and the previews it opens with depend on them.
    void Open(CLayerViewDlg& dialog)
    {
        dialog.SetPaperSize(doc.DrawingPaper().PaperSize());
        dialog.SetDocument(&doc);
        dialog.SetCurrentLayer(doc.LayerCode());
        ShowActive(&dialog);
    }
    // Returns a copy, so a record read earlier does not follow later clicks. The code must exist
    // in the table, as the lookup's result is dereferenced directly.
    CDrawLayer Layer(UINT code) const { return *doc.LayerTable().PLookup(code); }
    // The test is a plain function pointer, so only lambdas without captures can be passed.
    int CountLayers(bool (*test)(const CDrawLayer&)) const
    {
        int count = 0;
        doc.LayerTable().ForEach([&](UINT, const CDrawLayer& layer) { count += test(layer) ? 1 : 0; });
        return count;
    }
    // A diagonal across the A3 sheet at 1/100.
    UINT AddDiagonal(UINT layer, UINT color)
    {
        CDSline line;
        // At 1/100 the sheet of 420 x 297 mm covers 42000 x 29700 in drawing units, so the line
        // runs from corner to corner and crosses the whole preview.
        line.SetDSline(CDPoint(0.0, 0.0), CDPoint(42000.0, 29700.0), layer, color, 1, 1, FALSE);
        return doc.AddDrawData(line);
    }
    QImage Preview(const CLayerViewDlg& dialog, int cell) const
    {
        // The cell counts from 0 within the tab shown, not from the layer code.
        return Find<QLabel>(&dialog, 5032 + cell)->pixmap().toImage();
    }
};

// Pixels of the preview that are neither background nor paper.
int LayerPreviewDrawnPixels(const QImage& image, const CVrdDoc& doc)
{
    // COLORREF keeps red in its lowest byte and QRgb keeps blue there, so the colours are rebuilt
    // channel by channel rather than compared as numbers.
    const QRgb background = qRgb(GetRValue(doc.BkGndColor()), GetGValue(doc.BkGndColor()), GetBValue(doc.BkGndColor()));
    const QRgb paper = qRgb(GetRValue(doc.PaperColor()), GetGValue(doc.PaperColor()), GetBValue(doc.PaperColor()));
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // qRgb gives an alpha of 255; forcing the same alpha on the pixel keeps an image
            // without alpha data from differing in that byte alone.
            const QRgb pixel = image.pixel(x, y) | 0xFF000000u;
            count += pixel != background && pixel != paper ? 1 : 0;
        }
    }
    return count;
}

// Counts exact matches only: a pixel blended with its surroundings, as at a smoothed edge, is left
// out.
int LayerPreviewPixelsOf(const QImage& image, COLORREF color)
{
    const QRgb wanted = qRgb(GetRValue(color), GetGValue(color), GetBValue(color));
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            count += (image.pixel(x, y) | 0xFF000000u) == wanted ? 1 : 0;
        }
    }
    return count;
}

}  // namespace

TEST_F(LayerDialogTest, OpeningShowsTheTabAndCellOfTheCurrentLayer)
{
    CLayerViewDlg dialog;
    Open(dialog);
    auto* tabs = Find<QTabWidget>(&dialog, 5112);
    ASSERT_NE(tabs, nullptr);
    // 16 tabs of 16 layers hold 256 layers. The last tab, index 15, therefore starts at 15 * 16 +
    // 1 = 241.
    EXPECT_EQ(tabs->count(), 16);
    EXPECT_EQ(tabs->tabText(tabs->currentIndex()), QStringLiteral("17-32"));
    EXPECT_EQ(tabs->tabText(15), QStringLiteral("241-256"));
    EXPECT_EQ(tabs->geometry(), QRect(7, 7, 847, 684));
    EXPECT_TRUE(Find<QPushButton>(&dialog, 5064 + kCellOf20)->isChecked());
    EXPECT_FALSE(Find<QPushButton>(&dialog, 5064)->isChecked());
    EXPECT_EQ(Find<QGroupBox>(&dialog, 5048 + kCellOf20)->title(), QStringLiteral("レイヤ20 S=1/100"));
    EXPECT_EQ(Find<QGroupBox>(&dialog, 5048)->title(), QStringLiteral("レイヤ17 S=1/100"));
    // Tab 1 is the one holding layer 20, and its caption is marked in blue.
    EXPECT_EQ(tabs->tabBar()->tabTextColor(1), QColor(0, 0, 255));
    // The line is added after the dialog has opened, so the previews need an explicit redraw
    // before the grab can show it.
    AddDiagonal(20, 1);
    dialog.DrawLayer();
    GrabBesideTest(&dialog, "layer-dialog");
}

TEST_F(LayerDialogTest, TheCurrentLayerStaysShownAndUnlockedWhateverIsClicked)
{
    CLayerViewDlg dialog;
    Open(dialog);
    // The click would switch the layer off, but for the current layer the button must spring back
    // to checked and the record must stay shown.
    Click(&dialog, 5080 + kCellOf20);
    EXPECT_TRUE(Find<QPushButton>(&dialog, 5080 + kCellOf20)->isChecked());
    EXPECT_TRUE(Layer(20).IsLayerShow());
    Click(&dialog, 5096 + kCellOf20);
    EXPECT_FALSE(Find<QPushButton>(&dialog, 5096 + kCellOf20)->isChecked());
    EXPECT_FALSE(Layer(20).IsLayerLock());

    // Hiding all layers spares the current one, which leaves 256 - 1 = 255 hidden; the lock button
    // 5115 below follows the same rule.
    Click(&dialog, 5114);
    EXPECT_EQ(CountLayers([](const CDrawLayer& layer) { return !layer.IsLayerShow(); }), 255);
    EXPECT_TRUE(Layer(20).IsLayerShow());
    EXPECT_FALSE(Find<QPushButton>(&dialog, 5080 + kCellOf22)->isChecked());
    Click(&dialog, 5115);
    EXPECT_EQ(CountLayers([](const CDrawLayer& layer) { return layer.IsLayerLock() != 0; }), 255);
    EXPECT_FALSE(Layer(20).IsLayerLock());
    EXPECT_TRUE(Find<QPushButton>(&dialog, 5096 + kCellOf22)->isChecked());

    // "作図" on a hidden, locked layer makes it current, shown and unlocked.
    Click(&dialog, 5064 + kCellOf22);
    EXPECT_EQ(dialog.CurrentLayer(), 22u);
    EXPECT_TRUE(Layer(22).IsLayerShow());
    EXPECT_FALSE(Layer(22).IsLayerLock());
    EXPECT_FALSE(Find<QPushButton>(&dialog, 5064 + kCellOf20)->isChecked());
    // The protection moves with the current layer: now that 22 is current, the click that had no
    // effect on layer 20 before hides it.
    Click(&dialog, 5080 + kCellOf20);
    EXPECT_FALSE(Layer(20).IsLayerShow());
}

TEST_F(LayerDialogTest, AHiddenLayerIsPreviewedWithoutTouchingTheLayerTable)
{
    AddDiagonal(22, 1);
    CDrawLayer hidden = Layer(22);
    hidden.ChangeShowState(FALSE);
    doc.ChangeLayerData(22, hidden);
    // The setup itself changes the document, so the flag is cleared and the table copied only now;
    // both then measure the dialog alone.
    doc.SetModifiedFlag(FALSE);
    const CDrawLayerMap before = doc.LayerTable();
    CLayerViewDlg dialog;
    Open(dialog);
    // Repeated redraws would expose a preview that leaves a layer shown, or any other change in a
    // record, in the comparison with the copy below.
    for (int paint = 0; paint < 3; ++paint) {
        dialog.DrawLayer();
    }
    EXPECT_GT(LayerPreviewDrawnPixels(Preview(dialog, kCellOf22), doc), 100);
    // Layer 20 has no elements, so its preview must show nothing but background and paper; the
    // line on layer 22 may not leak into it.
    EXPECT_EQ(LayerPreviewDrawnPixels(Preview(dialog, kCellOf20), doc), 0);
    EXPECT_FALSE(Layer(22).IsLayerShow());
    before.ForEach([this](UINT code, const CDrawLayer& layer) { EXPECT_EQ(Layer(code), layer) << code; });
    EXPECT_FALSE(doc.IsModified());
    GrabBesideTest(Find<QLabel>(&dialog, 5032 + kCellOf22), "layer-dialog-hidden-preview");
}

TEST_F(LayerDialogTest, ASelectedElementIsPreviewedInItsOwnColourAndStaysSelected)
{
    // A colour of its own, apart from the selection's.
    UINT own = 2;
    // Without this step the two pixel counts below could be looking for one and the same colour.
    // The loop relies on the table holding a colour that differs from the selection's.
    while (doc.ColorTable().PLookup(own)->GetColor() == doc.SelectElemColor()) {
        ++own;
    }
    const UINT id = AddDiagonal(20, own);
    ASSERT_TRUE(doc.SetSelectDataID(id));
    CLayerViewDlg dialog;
    Open(dialog);
    const QImage preview = Preview(dialog, kCellOf20);
    EXPECT_GT(LayerPreviewPixelsOf(preview, doc.ColorTable().PLookup(own)->GetColor()), 100);
    EXPECT_EQ(LayerPreviewPixelsOf(preview, doc.SelectElemColor()), 0);
    // The preview may leave out the selection colour only while drawing: both the element's own
    // flag and the document's selection must survive.
    EXPECT_TRUE(doc.GetDrawData(id)->IsDataSelect());
    EXPECT_TRUE(doc.IsDataSelected(id));
}

TEST_F(LayerDialogTest, CancelGivesBackEveryRecordAndOkKeepsThem)
{
    const CDrawLayerMap before = doc.LayerTable();
    // Cancel runs first because the OK pass needs the table it restores: the name entry must open
    // with "レイヤ20" in both passes, and the copy taken before the loop is compared only after
    // Cancel.
    for (bool ok : {false, true}) {
        CLayerViewDlg dialog;
        Open(dialog);
        Click(&dialog, 5114);
        Click(&dialog, 5116);
        Click(&dialog, 5115);
        Click(&dialog, 5080 + kCellOf22);
        // Scheduled before the click on 5117, since that click returns only when the name entry
        // has closed. Scheduled afterwards, nothing would fill in and close the entry.
        OnNextModal<CJLayerName>([](CJLayerName* entry) {
            EXPECT_EQ(Find<QLineEdit>(entry, 5118)->text(), QStringLiteral("レイヤ20"));
            Find<QLineEdit>(entry, 5118)->setText(QStringLiteral("通り芯"));
            Click(entry, 1);
        });
        Click(&dialog, 5117);
        // The new name reaches the table and the cell's title at once, before OK or Cancel of the
        // layer dialog, so Cancel has a real change to undo.
        EXPECT_EQ(Layer(20).LayerName(), QStringLiteral("通り芯"));
        EXPECT_EQ(Find<QGroupBox>(&dialog, 5048 + kCellOf20)->title(), QStringLiteral("通り芯 S=1/100"));
        Click(&dialog, ok ? 1 : 2);
        EXPECT_EQ(dialog.result(), ok ? QDialog::Accepted : QDialog::Rejected);
        if (!ok) {
            before.ForEach([this](UINT code, const CDrawLayer& layer) { EXPECT_EQ(Layer(code), layer) << code; });
            EXPECT_FALSE(doc.IsModified());
        }
    }
    EXPECT_EQ(Layer(20).LayerName(), QStringLiteral("通り芯"));
    EXPECT_TRUE(Layer(22).IsLayerLock());
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(LayerDialogTest, TheLayerCommandMakesTheChosenLayerCurrentAfterOk)
{
    // Set up ahead of the command for the same reason: OnSetupLayer runs the dialog and comes back
    // only after the clicks have closed it.
    OnNextModal<CLayerViewDlg>([](CLayerViewDlg* dialog) {
        Click(dialog, 5064 + kCellOf22);
        Click(dialog, 1);
    });
    doc.OnSetupLayer();
    EXPECT_EQ(doc.LayerCode(), 22u);

    CLayerViewDlg unmarked;
    // A dialog that was never given a current layer reports 256, the last code of the last tab.
    EXPECT_EQ(unmarked.CurrentLayer(), 256u);
}
