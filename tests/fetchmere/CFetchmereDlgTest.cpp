// The downloader's window runs its work once it is shown and ends as
// accepted only when the installed program was started.

#include "fetchmere/CAboutDlg.h"
#include "fetchmere/CFetchmereDlg.h"

#include <QProgressBar>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

TEST(CFetchmereDlg, EndsAsAcceptedOnlyWhenTheProgramStarted)
{
    // The counter is declared inside the loop, so it starts at 0 for both outcomes. A count of 1
    // after exec() shows that the window ran its work once, and the dialog code must follow what
    // that work returned.
    for (const bool started : {true, false}) {
        int runs = 0;
        CFetchmereDlg dialog([&] {
            ++runs;
            return started;
        });
        EXPECT_EQ(dialog.exec(), started ? QDialog::Accepted : QDialog::Rejected);
        EXPECT_EQ(runs, 1);
    }
}

TEST(CFetchmereDlg, ShowsItsCaptionCancelButtonAndAnUnmovedProgressBar)
{
    // exec() is not called here, so the checks see the window as its constructor leaves it. That
    // is why the progress bar must still stand at 0; grab() then renders the window without a user
    // opening it.
    CFetchmereDlg dialog([] { return false; });
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Fetchmere"));
    const QList<QPushButton*> buttons = dialog.findChildren<QPushButton*>();
    ASSERT_EQ(buttons.size(), 1);
    EXPECT_EQ(buttons[0]->text(), QStringLiteral("キャンセル"));
    EXPECT_EQ(dialog.Progress()->value(), 0);
    ASSERT_EQ(dialog.actions().size(), 1);
    EXPECT_EQ(dialog.actions()[0]->text(), QStringLiteral("バージョン情報 Fetchmere(&A)..."));
    EXPECT_FALSE(dialog.grab().isNull());
    EXPECT_EQ(CAboutDlg().windowTitle(), QStringLiteral("バージョン情報 Fetchmere"));
}

}  // namespace
