/*
 * Checks how the document manager opens, creates and saves drawings, and what it asks the user on
 * the way. The first two tests call static helpers for the file dialog and the retry name. The
 * others use a fixture that puts a valid plan.vrd into a temporary folder and then opens files
 * through the manager, with messages recorded instead of shown. Setup and window callbacks stand
 * in for the main frame.
 */
#include "app/CVrdDocManager.h"

#include "core/document/CVrdDoc.h"
#include "platform/MessageRecorder.h"
#include "platform/Profile.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(CVrdDocManager, OpenAndSaveDialogsListTheSixFiltersWithTheNativeOneSelected)
{
    const QStringList expected = {QStringLiteral("Orvix Files (*.vrd)"), QStringLiteral("DxfFiles (*.dxf)"),
                                  QStringLiteral("SxfFiles (*.p21)"),    QStringLiteral("SxfFiles (*.sfc)"),
                                  QStringLiteral("Jw_cad Files (*.jww)"), QStringLiteral("すべてのファイル (*.*)")};
    for (const auto mode : {CVrdDocManager::DialogMode::open, CVrdDocManager::DialogMode::save}) {
        // The caller owns the dialog. It is inspected without being shown, so no event loop is
        // needed.
        const std::unique_ptr<QFileDialog> dialog = CVrdDocManager::MakeFileDialog(mode, QStringLiteral("開く"), nullptr);
        EXPECT_EQ(dialog->nameFilters(), expected);
        EXPECT_EQ(dialog->selectedNameFilter(), expected.front());
        // Qt adds this suffix to a name typed without one, so "plan" becomes "plan.vrd".
        EXPECT_EQ(dialog->defaultSuffix(), QStringLiteral("vrd"));
        EXPECT_EQ(dialog->acceptMode(),
                  mode == CVrdDocManager::DialogMode::open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    }
}

TEST(CVrdDocManager, RetryNameReplacesOnlyTheFileNamesExtension)
{
    // A dot counts only after the last separator, slash or backslash. Cutting "/d/work.2015/plan"
    // at its last dot would give "/d/work.vrd", a different place. A native name comes back
    // unchanged.
    const struct {
        const char* path;
        const char* retry;
    } cases[] = {
        {"/d/plan.dxf", "/d/plan.vrd"},
        {"/d/work.2015/plan.dxf", "/d/work.2015/plan.vrd"},
        {"/d/plan", "/d/plan.vrd"},
        {"/d/work.2015/plan", "/d/work.2015/plan.vrd"},
        {"C:\\work.2015\\plan", "C:\\work.2015\\plan.vrd"},
        {"/d/plan.vrd", "/d/plan.vrd"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CVrdDocManager::RetryName(QString::fromUtf8(c.path)), QString::fromUtf8(c.retry)) << c.path;
    }
}

class CVrdDocManagerFiles : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        // A separate document writes the file and is gone before the test body runs, so the tests
        // read the drawing from disk.
        CVrdDoc saved;
        ASSERT_TRUE(saved.OnNewDocument());
        ASSERT_TRUE(saved.OnSaveDocument(Path("plan.vrd")));
        // Keeps messages from this preparation out of the counts made by the tests.
        m_recorder.Clear();
    }
    QString Path(const char* name) const { return QDir(m_folder.path()).filePath(QString::fromUtf8(name)); }

    // Members are destroyed in reverse order: the manager with its documents goes first, while the
    // folder, recorder and profile still exist.
    Profile::MemoryProfile m_profile;
    MessageRecorder m_recorder;
    QTemporaryDir m_folder;
    CVrdDocManager m_manager;
};

TEST_F(CVrdDocManagerFiles, AFailedOpenIsRetriedOnceUnderTheNativeName)
{
    // "plan.dxf" does not exist; "plan.vrd" does.
    CVrdDoc* document = m_manager.OpenDocumentFile(Path("plan.dxf"));
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->GetPathName(), Path("plan.vrd"));
    // A count of one shows that the failed first attempt left no document behind.
    EXPECT_EQ(m_manager.Documents().size(), 1u);
}

TEST_F(CVrdDocManagerFiles, AFailedNativeOpenIsReportedOnceAndNotRetried)
{
    QFile damaged(Path("broken.vrd"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("not a drawing");
    // Closing flushes the bytes to disk before the manager reads them.
    damaged.close();
    EXPECT_EQ(m_manager.OpenDocumentFile(Path("broken.vrd")), nullptr);
    // The retry name of a .vrd file is the same path, so a second attempt would only repeat this
    // message.
    EXPECT_EQ(m_recorder.Requests().size(), 1) << m_recorder.Texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(m_manager.Documents().empty());
}

TEST_F(CVrdDocManagerFiles, FileNewMakesAnUntitledDrawingWithoutAsking)
{
    int windows = 0;
    CVrdDoc* setUp = nullptr;
    m_manager.SetDocumentSetup([&setUp](CVrdDoc& document) { setUp = &document; });
    // The opener's result tells the manager whether the window came up; the first call raises the
    // count to 1 and returns true.
    m_manager.SetWindowOpener([&windows](CVrdDoc&) { return ++windows > 0; });
    CVrdDoc* document = m_manager.OnFileNew();
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(setUp, document);
    EXPECT_EQ(windows, 1);
    EXPECT_TRUE(document->GetPathName().isEmpty());
    EXPECT_TRUE(m_recorder.Requests().isEmpty());
}

TEST_F(CVrdDocManagerFiles, ADrawingWhoseWindowFailsIsClosed)
{
    m_manager.SetWindowOpener([](CVrdDoc&) { return false; });
    // The file itself is valid, so the null result comes from the opener alone.
    EXPECT_EQ(m_manager.OpenDocumentFile(Path("plan.vrd")), nullptr);
    EXPECT_TRUE(m_manager.Documents().empty());
}

TEST_F(CVrdDocManagerFiles, SaveModifiedAsksOnlyForAModifiedDrawing)
{
    CVrdDoc* document = m_manager.OpenDocumentFile(Path("plan.vrd"));
    ASSERT_NE(document, nullptr);
    EXPECT_TRUE(m_manager.SaveModified(*document, nullptr));
    EXPECT_TRUE(m_recorder.Requests().isEmpty());

    document->SetModifiedFlag(TRUE);
    const struct {
        Messages::Answer answer;
        // TRUE means the caller may go on. Yes has to be the last case: it saves and clears the
        // modified flag, after which no question would be asked. Cancel and No leave the flag set
        // for the next case.
        BOOL result;
    } cases[] = {{Messages::Answer::Cancel, FALSE}, {Messages::Answer::No, TRUE}, {Messages::Answer::Yes, TRUE}};
    for (const auto& c : cases) {
        m_recorder.Clear();
        m_recorder.Script({c.answer});
        EXPECT_EQ(m_manager.SaveModified(*document, nullptr), c.result);
        ASSERT_EQ(m_recorder.Requests().size(), 1);
        EXPECT_EQ(m_recorder.Requests()[0].text, QStringLiteral("plan.vrd への変更を保存しますか?"));
    }
    // Yes saved it under its own name.
    EXPECT_FALSE(document->IsModified());
}
