// The attribute-change windows on a document's layer table: what they open
// with, the target, and the codes OK returns from every list, the disabled
// ones included, a layer name used twice meaning its first layer.

#include "core/dialogs/CChgAttrExDlg.h"
#include "core/dialogs/CChngAttrDlg.h"
#include "core/dialogs/widgets/ChgAttrExWindow.h"
#include "core/dialogs/widgets/ChngAttrWindow.h"
#include "core/document/CVrdDoc.h"
#include "figures/codes/CDrawCode.h"
#include "figures/codes/CodeTablesGuard.h"
#include "figures/widgets/CPenAttrCombo.h"
#include "platform/Profile.h"
#include "tests/plankeep_dialogs_widgets/DialogWindowTestSupport.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>

using namespace dialogtest;

namespace {

constexpr int kAttributeChecks[8] = {5351, 5352, 5353, 5354, 5293, 5294, 5295, 5296};
constexpr int kAttributeLists[8] = {5347, 5348, 5349, 5350, 5237, 5239, 5241, 5243};

class AttributeWindowsTest : public ::testing::Test {
protected:
    AttributeWindowsTest()
    {
        CDrawCode::c_pCode->InitializeColorTable();
        CDrawCode::c_pCode->InitializePnWdtTable();
        // Layers 1 to 3 named "A", "B", "A"; the rest as they are.
        const char* names[3] = {"A", "B", "A"};
        for (UINT code = 1; code <= 3; ++code) {
            CDrawLayer layer;
            EXPECT_TRUE(m_doc.SearchLayerData(code, layer));
            layer.RenameLayer(QString::fromLatin1(names[code - 1]));
            EXPECT_TRUE(m_doc.ChangeLayerData(code, layer));
        }
    }

    ApplicationScope m_application;
    Profile::MemoryProfile m_profile;
    CodeTablesGuard m_tables;
    CVrdDoc m_doc;
};

}  // namespace

// It opens with every box clear and every list disabled, the target as
// given; OK with nothing checked gives eight flags 0, the codes of the
// entries shown and " 選択データ" as 0.
TEST_F(AttributeWindowsTest, TheAttributeWindowOpensDisabledAndReturnsEveryListsCode)
{
    CChgAttrExDlg dialog;
    dialog.SetDocument(&m_doc);
    dialog.SetLayerCode(2);
    dialog.SetColorCode(3);
    dialog.SetTypeCode(2);
    dialog.SetWidthCode(2);
    dialog.SetDataChangeCondition(CChgAttrExDlg::kAllData);
    ChgAttrExWindow window(dialog);
    ShowActive(&window);
    for (int i = 0; i < 8; ++i) {
        EXPECT_FALSE(Find<QCheckBox>(&window, kAttributeChecks[i])->isChecked()) << i;
        EXPECT_FALSE(Find<QComboBox>(&window, kAttributeLists[i])->isEnabled()) << i;
    }
    EXPECT_TRUE(Find<QRadioButton>(&window, 5357)->isChecked());
    EXPECT_EQ(Find<QRadioButton>(&window, 5355)->text(), QStringLiteral(" 選択データ"));
    EXPECT_EQ(Find<QComboBox>(&window, 5347)->currentText(), QStringLiteral("B"));
    Grab(&window, "attribute-change");
    Click(&window, 5352);
    EXPECT_TRUE(Find<QComboBox>(&window, 5348)->isEnabled());
    Click(&window, 5352);
    auto* newColor = Find<CPenAttrCombo>(&window, 5239);
    newColor->setCurrentIndex(newColor->currentIndex() + 2);
    Click(&window, 5355);
    Click(&window, 1);
    ASSERT_EQ(window.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.IsLayerCondition() + dialog.IsColorCondition() + dialog.IsTypeCondition() +
                  dialog.IsWidthCondition() + dialog.IsLayerChange() + dialog.IsColorChange() +
                  dialog.IsTypeChange() + dialog.IsWidthChange(),
              0);
    EXPECT_EQ(dialog.GetLayerConditionCode(), 2u);
    EXPECT_EQ(dialog.GetColorConditionCode(), 3u);
    EXPECT_EQ(dialog.GetTypeConditionCode(), 2u);
    EXPECT_EQ(dialog.GetWidthConditionCode(), 2u);
    EXPECT_EQ(dialog.GetLayerCode(), 2u);
    EXPECT_EQ(dialog.GetColorCode(), 5u);
    EXPECT_EQ(dialog.GetDataChangeCondition(), CChgAttrExDlg::kSelectedData);
}

// A name used twice is listed twice; either entry means the first layer
// of that name. A layer code the table lacks shows the first entry.
TEST_F(AttributeWindowsTest, LayerListsFollowTheDocumentsNames)
{
    CChgAttrExDlg dialog;
    dialog.SetDocument(&m_doc);
    dialog.SetLayerCode(3);
    ChgAttrExWindow window(dialog);
    auto* conditionLayers = Find<QComboBox>(&window, 5347);
    auto* newLayers = Find<QComboBox>(&window, 5237);
    EXPECT_EQ(conditionLayers->itemText(0), QStringLiteral("A"));
    EXPECT_EQ(conditionLayers->itemText(2), QStringLiteral("A"));
    EXPECT_EQ(conditionLayers->count(), m_doc.LayerTable().GetCount());
    EXPECT_EQ(newLayers->currentIndex(), 0);
    newLayers->setCurrentIndex(2);
    Click(&window, 1);
    EXPECT_EQ(dialog.GetLayerCode(), 1u);

    CDrawLayerMap table = m_doc.LayerTable();
    table.RemoveKey(7);
    m_doc.SetLayerTable(table);
    CChgAttrExDlg missing;
    missing.SetDocument(&m_doc);
    missing.SetLayerCode(7);
    ChgAttrExWindow missingWindow(missing);
    EXPECT_EQ(Find<QComboBox>(&missingWindow, 5347)->currentIndex(), 0);
    EXPECT_EQ(Find<QComboBox>(&missingWindow, 5237)->currentIndex(), 0);
}

// The simple form opens with its four boxes checked and lists enabled; a
// box cleared disables its list and OK reports it off.
TEST_F(AttributeWindowsTest, TheSimpleFormStartsWithEveryAttributeOn)
{
    CChngAttrDlg dialog;
    dialog.SetDocument(&m_doc);
    dialog.SetLayerCode(2);
    dialog.SetColorCode(4);
    ChngAttrWindow window(dialog);
    ShowActive(&window);
    for (int i = 4; i < 8; ++i) {
        EXPECT_TRUE(Find<QCheckBox>(&window, kAttributeChecks[i])->isChecked()) << i;
        EXPECT_TRUE(Find<QComboBox>(&window, kAttributeLists[i])->isEnabled()) << i;
    }
    Click(&window, 5294);
    EXPECT_FALSE(Find<QComboBox>(&window, 5239)->isEnabled());
    Click(&window, 1);
    EXPECT_EQ(dialog.IsLayerChange(), 1);
    EXPECT_EQ(dialog.IsColorChange(), 0);
    EXPECT_EQ(dialog.GetLayerCode(), 2u);
    EXPECT_EQ(dialog.GetColorCode(), 4u);
}
