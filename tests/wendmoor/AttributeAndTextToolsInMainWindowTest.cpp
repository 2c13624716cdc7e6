// The attribute change and the text tools in the program's main window:
// chosen from the edit menu, their windows answered as a user would, and
// the text dragged on the drawing window.
#include "AppTestSupport.h"
#include "app/CMainFrame.h"
#include "app/CSelbrookApp.h"
#include "core/dialogs/widgets/ChgAttrExWindow.h"
#include "core/dialogs/widgets/JCharEditWindow.h"
#include "core/document/CVrdDoc.h"
#include "core/view/ToolScales.h"
#include "core/widgets/VrdViewWidget.h"
#include "figures/elements/CDSline.h"
#include "figures/elements/CJChar.h"
#include "figures/widgets/CPenAttrCombo.h"
#include "platform/MessageRecorder.h"
#include "tests/plankeep_dialogs_widgets/DialogWindowTestSupport.h"

#include <QAction>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class AttributeAndTextToolsInMainWindow : public MainWindowToolTest {
protected:
    // Picks the entry `steps` below the selected one of a pen picker.
    static void ChooseBelow(QWidget* window, int id, int steps)
    {
        auto* list = dialogtest::Find<CPenAttrCombo>(window, id);
        list->setCurrentIndex(list->currentIndex() + steps);
        emit list->activated(list->currentIndex());
    }
};

}  // namespace

// "属性変更" on a selected line: its colour checked and changed in the
// window, OK gives the line the new colour and ends the command.
TEST_F(AttributeAndTextToolsInMainWindow, TheAttributeChangeGivesTheSelectionANewColour)
{
    QAction* command = MenuCommand(42125);
    ASSERT_NE(command, nullptr);
    const UINT line = AddSelectedLine(CDSline(100, 100, 200, 100, 1, 1, 1, 1, 0));
    m_doc->SetModifiedFlag(FALSE);
    bool shown = false;
    dialogtest::OnNextModal<ChgAttrExWindow>([&shown](ChgAttrExWindow* window) {
        shown = true;
        dialogtest::Click(window, 5294);
        ChooseBelow(window, 5239, 2);
        window->grab().toImage().save(QStringLiteral(VRD_TEST_OUTPUT_DIR "/attribute-change-window.png"));
        dialogtest::Click(window, 1);
    });
    command->trigger();
    SettleEvents();
    EXPECT_TRUE(shown);
    CDSline changed;
    ASSERT_TRUE(m_doc->GetDrawData(line, changed));
    EXPECT_EQ(changed.ColorCode(), 3u);
    EXPECT_TRUE(m_doc->IsModified());
    EXPECT_EQ(m_doc->SelectDataNumber(), 0);
}

// "文字再編集" on a selected text opens its window at once; a new colour
// there recolours the text. "文字移動" then drags it.
TEST_F(AttributeAndTextToolsInMainWindow, TheTextToolsReeditAndMoveAText)
{
    QAction* reedit = MenuCommand(42128);
    QAction* move = MenuCommand(42180);
    ASSERT_NE(reedit, nullptr);
    ASSERT_NE(move, nullptr);
    // At 1/100 a pixel is some 80 mm of the drawing: a text 5 mm high on
    // paper at (2000, 2000) in the view, stored in its layer's space.
    const double factor = ToolScales::DocumentToLayerRatio(*m_doc, 1);
    const UINT id = m_doc->AddDrawData(CJChar(QStringLiteral("図面"), CDPoint(2000 * factor, 2000 * factor), 5,
                                              5, 0, 0, 0, 0, 1, 1, FALSE, FALSE, FALSE, 1, 1,
                                              1, 0, 128, FALSE));
    m_doc->SetSelectDataID(id);
    bool shown = false;
    dialogtest::OnNextModal<JCharEditWindow>([&shown](JCharEditWindow* window) {
        shown = true;
        ChooseBelow(window, 5031, 1);
        window->grab().toImage().save(QStringLiteral(VRD_TEST_OUTPUT_DIR "/text-reedit-window.png"));
        dialogtest::Click(window, 1);
    });
    reedit->trigger();
    SettleEvents();
    EXPECT_TRUE(shown);
    CJChar text;
    ASSERT_TRUE(m_doc->GetDrawData(id, text));
    EXPECT_EQ(text.ColorCode(), 2u);
    EXPECT_EQ(text.CharData(), QStringLiteral("図面"));

    move->trigger();
    const QPoint press = Pixel(CDPoint(2200, 2200));
    const QPoint release = Pixel(CDPoint(6200, 2200));
    QTest::mouseMove(m_window, press);
    QTest::mousePress(m_window, Qt::LeftButton, {}, press);
    QTest::mouseMove(m_window, (press + release) / 2);
    QTest::mouseMove(m_window, release);
    SettleEvents();
    m_window->grab().toImage().save(QStringLiteral(VRD_TEST_OUTPUT_DIR "/text-move-drag.png"));
    QTest::mouseRelease(m_window, Qt::LeftButton, {}, release);
    ASSERT_TRUE(m_doc->GetDrawData(id, text));
    // Within a pixel of the drag.
    EXPECT_NEAR(text.PtText().X(), 6000.0 * factor, 100.0 * factor);
    EXPECT_NEAR(text.PtText().Y(), 2000.0 * factor, 1e-9);
}
