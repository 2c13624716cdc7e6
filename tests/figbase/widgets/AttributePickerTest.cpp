/*
 * Checks what the attribute pickers list, select and show as images for the shared code tables.
 * The fixture fills those tables before each test, tests may add further entries, and an Init call
 * then fills a picker and selects the row of the given code. The Select methods turn the current
 * row back into a code. The last test examines the image strips themselves, pixel by pixel.
 */
#include "figures/widgets/CArrowMarkCombo.h"
#include "figures/widgets/CPenAttrCombo.h"
#include "figures/widgets/PickerImageStrip.h"

#include "figures/codes/CDrawCode.h"
#include "figures/codes/CodeTablesGuard.h"
#include "tests/figbase/widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

namespace {

class AttributePickerTest : public ::testing::Test {
protected:
    // Qt needs the application object before any widget exists. The member m_guard is constructed
    // before this body runs, so the tables are filled after the guard has taken effect.
    AttributePickerTest()
    {
        widgettest::EnsureApplication();
        Code().InitializeColorTable();
        Code().InitializePnTypTable();
        Code().InitializePnWdtTable();
        Code().InitializeArrowTable();
    }
    static CDrawCode& Code() { return *CDrawCode::c_pCode; }
    // New codes continue after the 16 initial pen types, and each insertion must return the next
    // code. The helper returns void because the ASSERT macros require it; a failure there leaves
    // only the helper, not the calling test.
    static void AddPenTypes(UINT upTo)
    {
        CPitchArray pitches;
        pitches.Add(2.0);
        pitches.Add(1.0);
        for (UINT code = 17; code <= upTo; ++code) {
            ASSERT_EQ(Code().AddPnTypData(CDrawPenType(QStringLiteral("t%1").arg(code),
                                                       QStringLiteral("線種%1").arg(code), 2, pitches)),
                      code);
        }
    }

    CodeTablesGuard m_guard;
};

}  // namespace

TEST_F(AttributePickerTest, PenTypePickerLeavesOutTheReservedType)
{
    AddPenTypes(20);
    CPenAttrCombo picker;
    picker.InitTypComboBox(17);
    ASSERT_EQ(picker.count(), 19);
    // Code 17 would be row 16 if every type were listed; the omitted one moves it to row 15. A
    // code therefore cannot be derived from the row number by a fixed offset, and callers need
    // SelectTypCode.
    EXPECT_EQ(picker.currentIndex(), 15);
    EXPECT_EQ(picker.itemText(15), QStringLiteral("線種17"));
    EXPECT_EQ(picker.itemData(15).toInt(), 15);
    EXPECT_FALSE(picker.itemIcon(15).isNull());
    EXPECT_EQ(picker.SelectTypCode(), 17u);
    EXPECT_EQ(picker.findText(QStringLiteral("予約")), -1);
}

TEST_F(AttributePickerTest, ColoursPastTheStripHaveNoImage)
{
    for (UINT n = 17; n <= 20; ++n) {
        Code().AddColorData(CDrawColor(QStringLiteral("c%1").arg(n), QStringLiteral("色%1").arg(n), n, n, n));
    }
    CPenAttrCombo picker;
    picker.InitColComboBox(9);
    ASSERT_EQ(picker.count(), 20);
    EXPECT_EQ(picker.currentText(), QStringLiteral("牡丹"));
    EXPECT_EQ(picker.SelectColCode(), 9u);
    // The colour strip is 16 * 48 pixels wide, so row 15 has the last image. Later colours are
    // still listed, just without an icon.
    EXPECT_FALSE(picker.itemIcon(15).isNull());
    for (int position = 16; position < 20; ++position) {
        EXPECT_TRUE(picker.itemIcon(position).isNull()) << position;
    }
}

TEST_F(AttributePickerTest, MissingCodeLeavesNoSelectionAndEmptyTableChangesNothing)
{
    CPenAttrCombo picker;
    // The rows are filled even though code 99 is absent; only the selection is missing, which
    // reads back as code 0.
    picker.InitWdtComboBox(99);
    EXPECT_EQ(picker.count(), 10);
    EXPECT_EQ(picker.currentIndex(), -1);
    EXPECT_EQ(picker.SelectWdtCode(), 0u);
    // Filling the same picker again replaces its rows: the count below is still 10, not 20.
    picker.InitWdtComboBox(3);
    EXPECT_EQ(picker.currentText(), QStringLiteral("0.25mm"));

    // Another guard leaves the tables empty, so the colour fill finds nothing and the width rows
    // and their selection stay in place.
    CodeTablesGuard empty;
    picker.InitColComboBox(1);
    EXPECT_EQ(picker.count(), 10);
    EXPECT_EQ(picker.currentText(), QStringLiteral("0.25mm"));
}

TEST_F(AttributePickerTest, ArrowPickersListTheArrowsByShownName)
{
    CArrowMarkCombo left;
    left.InitArrLftComboBox(14);
    ASSERT_EQ(left.count(), 14);
    EXPECT_EQ(left.currentText(), QStringLiteral("なし"));
    EXPECT_EQ(left.SelectArrowMarkCode(), 14u);
    CArrowMarkCombo right;
    right.InitArrRitComboBox(6);
    EXPECT_EQ(right.SelectArrowMarkCode(), 6u);
}

TEST_F(AttributePickerTest, ImageStripsHoldOneDrawnSamplePerCode)
{
    struct Case {
        int id;
        QSize size;
    };
    const Case cases[] = {
        {PickerImageStrip::kColors, QSize(16 * 48, 12)},   {PickerImageStrip::kPenTypes, QSize(29 * 48, 3)},
        {PickerImageStrip::kPenWidths, QSize(9 * 48, 12)}, {PickerImageStrip::kLeftArrows, QSize(14 * 48, 12)},
        {PickerImageStrip::kRightArrows, QSize(14 * 48, 12)},
    };
    for (const Case& c : cases) {
        const QImage strip = PickerImageStrip::Strip(c.id);
        // Fatal on a mismatch, because the pixel loops below rely on this size.
        ASSERT_EQ(strip.size(), c.size) << c.id;
        const int images = c.size.width() / 48;
        for (int index = 0; index < images; ++index) {
            bool inked = false;
            for (int y = 0; y < strip.height() && !inked; ++y) {
                for (int x = index * 48; x < (index + 1) * 48 && !inked; ++x) {
                    // The mask drops the alpha byte, so a pixel counts as ink when its colour is
                    // not white. The first such pixel ends both loops.
                    inked = (strip.pixel(x, y) & 0xFFFFFFu) != 0xFFFFFFu;
                }
            }
            EXPECT_TRUE(inked) << c.id << " image " << index;
        }
    }
    // An id without a strip gives a null image.
    EXPECT_TRUE(PickerImageStrip::Strip(12005).isNull());
}
