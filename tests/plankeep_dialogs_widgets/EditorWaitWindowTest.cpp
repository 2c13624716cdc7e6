// The wait for the image editor: the box closes with OK by itself when the
// editor ends, its "キャンセル" stops the wait while the editor runs on, and
// other windows keep painting meanwhile.

#include "core/dialogs/EditorWaitDialog.h"
#include "core/dialogs/widgets/EditorWaitWindow.h"
#include "core/dialogs/widgets/ToolDialogWindows.h"
#include "tests/plankeep_dialogs_widgets/DialogWindowTestSupport.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QProcess>

using namespace dialogtest;

namespace {

// A window that counts its paints.
class PaintCounter : public QWidget {
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

class EditorWaitWindowTest : public ::testing::Test {
protected:
    // An editor that runs for the given seconds.
    void StartEditor(const char* seconds)
    {
        m_editor.start(QStringLiteral("/bin/sleep"), {QString::fromLatin1(seconds)});
        ASSERT_TRUE(m_editor.waitForStarted());
    }
    // Repaints the counter every 20 ms while the wait runs.
    void KeepRepainting()
    {
        m_counter.resize(50, 50);
        m_counter.show();
        QObject::connect(&m_repaint, &QTimer::timeout, &m_counter, [this] { m_counter.update(); });
        m_repaint.start(20);
    }
    ~EditorWaitWindowTest() override
    {
        m_editor.kill();
        m_editor.waitForFinished();
    }

    ApplicationScope m_application;
    ToolDialogWindows m_windows;
    QProcess m_editor;
    PaintCounter m_counter;
    QTimer m_repaint;
};

}  // namespace

TEST_F(EditorWaitWindowTest, EndOfTheEditorClosesTheBoxWithOkWhileWindowsPaint)
{
    StartEditor("0.3");
    KeepRepainting();
    EditorWaitDialog wait(m_editor);
    OnNextModal<EditorWaitWindow>([](EditorWaitWindow* window) {
        EXPECT_NE(window->findChild<QLabel*>(), nullptr);
        EXPECT_EQ(window->findChild<QLabel*>()->text(), QStringLiteral("画像編集ソフトの終了を待っています。"));
        Grab(window, "editor-wait");
    });
    const int paintsBefore = m_counter.paints;
    EXPECT_EQ(wait.DoModal(), IDOK);
    EXPECT_TRUE(wait.HasEnded());
    EXPECT_GT(m_counter.paints, paintsBefore + 3);
}

TEST_F(EditorWaitWindowTest, CancelStopsTheWaitWhileTheEditorRuns)
{
    StartEditor("30");
    KeepRepainting();
    EditorWaitDialog wait(m_editor);
    OnNextModal<EditorWaitWindow>([](EditorWaitWindow* window) {
        QTimer::singleShot(200, window, [window] { Click(window, IDCANCEL); });
    });
    const int paintsBefore = m_counter.paints;
    EXPECT_EQ(wait.DoModal(), IDCANCEL);
    EXPECT_FALSE(wait.HasEnded());
    EXPECT_GT(m_counter.paints, paintsBefore + 3);
}
