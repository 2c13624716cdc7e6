// The options sheet and the dimension-style sheet in the program's main
// window: opened from the settings menu, changed on their pages and
// confirmed, after which the document draws with the new marker, theme
// colours, arrow scale, one-pixel switch and user line type, and the dimension style
// holds what the sheet wrote.
#include "AppTestSupport.h"
#include "app/CMainFrame.h"
#include "app/CSelbrookApp.h"
#include "core/dialogs/widgets/CSetUpMeasure.h"
#include "core/dialogs/widgets/CSetUpOption.h"
#include "core/document/CVrdDoc.h"
#include "figures/codes/CodeTablesGuard.h"
#include "platform/MessageRecorder.h"
#include "platform/Profile.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Acts on the sheet once the menu command shows it.
template <class Sheet>
void ActOnSheet(std::function<void(Sheet&)> act, bool* shown)
{
    QTimer::singleShot(0, [act, shown] {
        auto* sheet = dynamic_cast<Sheet*>(QApplication::activeModalWidget());
        if (sheet == nullptr) {
            return;
        }
        *shown = true;
        act(*sheet);
    });
}

template <class Control>
Control* SheetControl(QWidget& sheet, int id)
{
    return sheet.findChild<Control*>(QString::number(id));
}

}  // namespace

// The code tables the sheets change are kept before the program starts and
// put back after it ended (a base is built before and ended after the next).
struct SettingsSheetsCodeTables {
    CodeTablesGuard tables;
};

class SettingsSheetsInMainWindow : private SettingsSheetsCodeTables, public MainWindowToolTest {};

TEST_F(SettingsSheetsInMainWindow, OptionsAndDimensionStyleAreSetFromTheSettingsMenu)
{
    CMainFrame& frame = *m_frame;
    CVrdDoc* doc = m_doc;
    const QString settingsMenu = QStringLiteral("設定(&S)");
    QAction* options = MenuActionAtPath(frame, {settingsMenu, QStringLiteral("オプション(&O)")});
    QAction* measure = MenuActionAtPath(frame, {settingsMenu, QStringLiteral("寸法線(&M)")});
    ASSERT_NE(options, nullptr);
    ASSERT_NE(measure, nullptr);

    // The selection colour kept for the theme "ユーザー", which the sheet chooses.
    Profile::WriteProfileInt(QStringLiteral("WindowColor"), QStringLiteral("Selection2"), 0x00FF00);
    bool shown = false;
    ActOnSheet<CSetUpOption>(
        [](CSetUpOption& sheet) {
            SheetControl<QAbstractButton>(sheet, 5003)->click();
            sheet.SetActivePage(1);
            SheetControl<QComboBox>(sheet, 5268)->setCurrentIndex(2);
            sheet.SetActivePage(4);
            SheetControl<QLineEdit>(sheet, 5298)->setText(QStringLiteral("2.5"));
            sheet.SetActivePage(5);
            SheetControl<QLineEdit>(sheet, 5315)->setText(QStringLiteral("20"));
            SheetControl<QCheckBox>(sheet, 5358)->setChecked(true);
            SheetControl<QAbstractButton>(sheet, 1)->click();
        },
        &shown);
    options->trigger();
    SettleEvents();
    EXPECT_TRUE(shown);
    EXPECT_EQ(doc->DotMkCode(), 4u);
    EXPECT_EQ(doc->ArrowMagnification(), 20.0);
    EXPECT_TRUE(doc->IsAlwaysOnePixel());
    EXPECT_EQ(doc->SelectElemColor(), 0x00FF00u);
    const CDrawPenType* userType = doc->PenTypeTable().PLookup(17);
    ASSERT_NE(userType, nullptr);
    CPitchArray pitches;
    ASSERT_TRUE(userType->PenPitch(pitches));
    EXPECT_EQ(pitches[0], 2.5);

    shown = false;
    ActOnSheet<CSetUpMeasure>(
        [](CSetUpMeasure& sheet) {
            SheetControl<QLineEdit>(sheet, 5267)->setText(QStringLiteral("1"));
            sheet.SetActivePage(2);
            SheetControl<QCheckBox>(sheet, 5314)->setChecked(false);
            SheetControl<QAbstractButton>(sheet, 1)->click();
        },
        &shown);
    measure->trigger();
    SettleEvents();
    EXPECT_TRUE(shown);
    EXPECT_EQ(Profile::GetProfileInt(QStringLiteral("Measure Style"), QStringLiteral("Places"), 0), 1);
    EXPECT_EQ(Profile::GetProfileInt(QStringLiteral("Measure Style"), QStringLiteral("ShowAstLin2"), 1), 0);
    EXPECT_TRUE(m_recorder.Requests().isEmpty());
}
