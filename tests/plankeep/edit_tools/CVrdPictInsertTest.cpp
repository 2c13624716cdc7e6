// The picture insert tool as a user drives it: a pasted image's outline
// follows the cursor and a click places the picture as one undo step; the
// image editor (a stub script in the program's folder) is run and waited
// for, and only a bitmap it wrote is loaded.

#include "core/dialogs/EditorWaitDialog.h"
#include "core/dialogs/ScriptedDialogAnswerer.h"
#include "core/edit_tools/CVrdPictInsert.h"
#include "platform/DibDecoder.h"
#include "platform/FileSystem.h"
#include "tests/plankeep/edit_tools/EditToolTestSupport.h"

#include <QClipboard>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cmath>

namespace edittest {
namespace {

constexpr UINT kImageInsertCommand = 42157;

// A Windows bitmap file of 1, 4 or 8 bits a pixel whose colour table has
// an entry of its own for each index; or only the headers of a bitmap
// claiming the given size.
QByteArray BitmapFile(int width, int height, int bits, bool headersOnly = false)
{
    const int colors = bits <= 8 ? 1 << bits : 0;
    const int rowBytes = ((width * bits + 31) / 32) * 4;
    // What a huge claim gives wraps like the 32-bit fields that carry it.
    const auto imageBytes = static_cast<quint32>(static_cast<quint64>(rowBytes) * static_cast<quint64>(height));
    const quint32 offset = 14 + 40 + 4 * colors;
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("BM", 2);
    out << quint32(offset + imageBytes) << quint32(0) << offset;
    out << quint32(40) << qint32(width) << qint32(height) << quint16(1) << quint16(bits) << quint32(0)
        << imageBytes << qint32(3780) << qint32(3780) << quint32(colors) << quint32(0);
    if (headersOnly) {
        return bytes;
    }
    for (int i = 0; i < colors; ++i) {
        out << quint8(i) << quint8(255 - i) << quint8(i * 7) << quint8(0);
    }
    for (int y = 0; y < height; ++y) {
        QByteArray row(rowBytes, '\0');
        for (int x = 0; x < width; ++x) {
            const int index = (x + y) % colors;
            const int bit = x * bits;
            row[bit / 8] = static_cast<char>(row[bit / 8] | (index << (8 - bits - bit % 8)));
        }
        out.writeRawData(row.constData(), rowBytes);
    }
    return bytes;
}

// Answers the wait for the editor as its window does once the editor ends.
class EditorEndAwaiter : public DialogPresenter {
public:
    EditorEndAwaiter() { m_previous = ModalDialog::InstallPresenter(EditorWaitDialog::IDD, this); }
    ~EditorEndAwaiter() override { ModalDialog::InstallPresenter(EditorWaitDialog::IDD, m_previous); }
    int Present(ModalDialog& dialog) override
    {
        static_cast<EditorWaitDialog&>(dialog).WaitForEnd();
        return IDOK;
    }

private:
    DialogPresenter* m_previous = nullptr;
};

class PictInsertTest : public EditToolTest {
protected:
    PictInsertTest()
    {
        FileSystem::RedirectKnownFolder(FileSystem::KnownFolder::ProgramFolder, m_folder.path());
        FileSystem::RedirectKnownFolder(FileSystem::KnownFolder::LocalAppData, m_folder.path());
    }
    ~PictInsertTest() override
    {
        m_view->InitializeMenuType();
        FileSystem::RedirectKnownFolder(FileSystem::KnownFolder::ProgramFolder, {});
        FileSystem::RedirectKnownFolder(FileSystem::KnownFolder::LocalAppData, {});
    }

    void Paste(const QImage& image)
    {
        QGuiApplication::clipboard()->setImage(image);
        Run(ViewCommandIds::kEditPaste);
    }
    CVrdPictInsert* Tool() const { return dynamic_cast<CVrdPictInsert*>(m_view->CurrentTool()); }
    bool AtPointSelection() const
    {
        return m_view->CurrentTool() == nullptr && m_view->SelectionTool()->GetSelectDataType() == SELECT_POINT;
    }
    std::vector<const CVrdPicture*> StoredPictures() const
    {
        std::vector<const CVrdPicture*> pictures;
        m_doc.PictureMap().ForEach([&](UINT, CVrdPicture* picture) { pictures.push_back(picture); });
        return pictures;
    }

    // The stub editor: sleeps, copies the bitmap given (if any) into the
    // exchange folder and exits with the code.
    void WriteEditor(int exitCode, const QByteArray& bitmap = {}, double sleepSeconds = 0.0)
    {
        QString script = QStringLiteral("#!/bin/sh\n");
        if (sleepSeconds > 0.0) {
            script += QStringLiteral("sleep %1\n").arg(sleepSeconds);
        }
        if (!bitmap.isEmpty()) {
            const QString source = QDir(m_folder.path()).filePath(QStringLiteral("source.bmp"));
            QFile file(source);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(bitmap);
            script += QStringLiteral("mkdir -p '%1'\ncp '%2' '%3'\n")
                          .arg(FileSystem::Folder(CVrdPictInsert::ExchangeBitmapPath()), source,
                               CVrdPictInsert::ExchangeBitmapPath());
        }
        script += QStringLiteral("exit %1\n").arg(exitCode);
        QFile editor(CVrdPictInsert::EditorProgramPath());
        ASSERT_TRUE(editor.open(QIODevice::WriteOnly));
        editor.write(script.toUtf8());
        editor.close();
        editor.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    QTemporaryDir m_folder;
};

}  // namespace

// The outline is drawn from the first move on and only along its edges; a
// right click takes it off the screen exactly and leaves the tool idle, a
// second one returns to point selection.
TEST_F(PictInsertTest, PastedImageOutlineFollowsTheCursorAndTwoRightClicksEndTheTool)
{
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::red);
    Paste(image);
    ASSERT_NE(Tool(), nullptr);
    CCadFunc::CrossCursorOff();
    m_view->Invalidate();
    const QImage before = m_view->Screen().copy();

    ViewInputDriver driver(*m_view);
    const CDPoint at(10000, 10000);
    driver.Move(at);
    const QImage shown = m_view->Screen().copy();
    // The picture is 11 x 5 paper millimetres at 96 dpi: 1100 x 500 at 1/100.
    const CPoint corner = driver.DevicePoint(at);
    const CPoint opposite = driver.DevicePoint(CDPoint(at.X() + 1100, at.Y() + 500));
    int changed = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            if (shown.pixel(x, y) == before.pixel(x, y)) {
                continue;
            }
            ++changed;
            const bool onVertical = (std::abs(x - corner.x) <= 1 || std::abs(x - opposite.x) <= 1)
                                    && y >= opposite.y - 1 && y <= corner.y + 1;
            const bool onHorizontal = (std::abs(y - corner.y) <= 1 || std::abs(y - opposite.y) <= 1)
                                      && x >= corner.x - 1 && x <= opposite.x + 1;
            EXPECT_TRUE(onVertical || onHorizontal) << x << ", " << y;
        }
    }
    EXPECT_GT(changed, 2 * (opposite.x - corner.x));

    driver.RightDown(at);
    EXPECT_EQ(m_view->Screen(), before);
    driver.RightUp(at);
    EXPECT_EQ(m_view->Screen(), before);
    ASSERT_EQ(Tool(), m_view->CurrentTool());
    EXPECT_EQ(Tool()->Step(), 0);
    EXPECT_EQ(CDataInsert::c_inType, CVrdPictInsert::kPastedPicture);
    driver.Move(CDPoint(12000, 12000));
    EXPECT_EQ(m_view->Screen(), before);

    driver.RightClick(CDPoint(12000, 12000));
    EXPECT_TRUE(AtPointSelection());
    EXPECT_TRUE(StoredPictures().empty());
}

// The click is rounded to the view's logical grid and kept in paper
// millimetres at the scale denominator; the picture keeps the pasted pixels.
TEST_F(PictInsertTest, ClickPlacesThePictureAsOneUndoStepWithItsPixels)
{
    ASSERT_EQ(m_doc.DrawScale(), 100);
    QImage image(40, 20, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            image.setPixel(x, y, qRgb(x * 6, y * 12, 200 - x - y));
        }
    }
    Paste(image);
    m_doc.SetModifiedFlag(FALSE);
    const qsizetype undoSteps = m_doc.UndoCount();
    Script({{Act::click, CDPoint(1234.567, 89.004)}});

    ASSERT_EQ(StoredPictures().size(), 1u);
    const CVrdPicture& picture = *StoredPictures().front();
    EXPECT_NEAR(picture.GetPlotPoint().X(), 12.3457, 1e-9);
    EXPECT_NEAR(picture.GetPlotPoint().Y(), 0.89, 1e-9);
    EXPECT_EQ(picture.GetRatioX(), 1.0);
    EXPECT_EQ(picture.GetRatioY(), 1.0);
    EXPECT_EQ(picture.LayerCode(), m_doc.LayerCode());
    EXPECT_TRUE(m_doc.IsModified());
    EXPECT_EQ(m_doc.UndoCount(), undoSteps + 1);
    // Idle and still current: the next paste places another.
    EXPECT_EQ(Tool()->Step(), 0);

    // The rows from the top, as the image had them.
    BITMAPINFOHEADER header;
    header.biWidth = picture.GetWidth();
    header.biHeight = -std::abs(picture.GetHeight());
    header.biBitCount = picture.GetBitsPixel();
    const QImage decoded =
        DibDecoder::Decode(reinterpret_cast<const BITMAPINFO*>(&header), picture.GetPixelData(), sizeof header,
                           picture.CalcImageSize(), false, nullptr);
    EXPECT_EQ(decoded, image);

    m_view->InitializeMenuType();
    m_doc.DataUndo();
    EXPECT_TRUE(StoredPictures().empty());
    m_doc.DataRedo();
    ASSERT_EQ(StoredPictures().size(), 1u);
    EXPECT_EQ(StoredPictures().front()->GetPlotPoint(), CDPoint(12.3457, 0.89));
}

// What the editor leaves decides: a bitmap it wrote is placed with its
// colour table; no new bitmap, another exit code, a missing editor or a
// bitmap claiming an absurd size place nothing.
TEST_F(PictInsertTest, EditorRunLoadsOnlyABitmapItWrote)
{
    EditorEndAwaiter awaiter;
    struct Case {
        const char* name;
        int exitCode;
        QByteArray bitmap;
        bool oldBitmap;
        DWORD colors;  // 0: no picture
    };
    const Case cases[] = {
        {"1 bit", 0, BitmapFile(9, 3, 1), false, 2},
        {"4 bits", 0, BitmapFile(9, 3, 4), false, 16},
        {"8 bits", 0, BitmapFile(9, 3, 8), true, 256},
        {"old bitmap only", 0, {}, true, 0},
        {"exit 3", 3, BitmapFile(9, 3, 8), false, 0},
        {"huge claim", 0, BitmapFile(100000, 100000, 8, true), false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(CVrdPictInsert::ExchangeBitmapPath());
        if (c.oldBitmap) {
            ASSERT_TRUE(FileSystem::EnsureFolder(FileSystem::Folder(CVrdPictInsert::ExchangeBitmapPath())));
            QFile old(CVrdPictInsert::ExchangeBitmapPath());
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write(BitmapFile(5, 5, 8));
            old.close();
            // Another modification time than the editor's copy can have.
            old.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime);
        }
        WriteEditor(c.exitCode, c.bitmap);
        Run(kImageInsertCommand);
        if (c.colors == 0) {
            EXPECT_TRUE(AtPointSelection());
            continue;
        }
        ASSERT_NE(Tool(), nullptr);
        const CVrdPicture& picture = Tool()->WorkingPicture();
        EXPECT_EQ(Tool()->Step(), CDataInsert::kPlacingStep);
        EXPECT_EQ(picture.GetWidth(), 9);
        EXPECT_EQ(picture.GetUsedColors(), c.colors);
        ASSERT_NE(picture.GetColorTable(), nullptr);
        // Every colour of the file's table (the decoder may order two colours
        // the other way round, and the pixels with them).
        const RGBQUAD* table = picture.GetColorTable();
        for (DWORD i = 0; i < c.colors; ++i) {
            const bool kept = std::any_of(table, table + c.colors, [i](const RGBQUAD& entry) {
                return entry.rgbBlue == static_cast<BYTE>(i) && entry.rgbGreen == static_cast<BYTE>(255 - i);
            });
            EXPECT_TRUE(kept) << i;
        }
        Script({{Act::click, CDPoint(5000, 5000)}});
        EXPECT_EQ(StoredPictures().size(), 1u);
        m_doc.EmptyPictureMap();
    }
    EXPECT_TRUE(m_messages.Requests().isEmpty());
    EXPECT_TRUE(StoredPictures().empty());
}

TEST_F(PictInsertTest, MissingEditorShowsTheReasonAndEndsTheTool)
{
    Run(kImageInsertCommand);
    ASSERT_EQ(m_messages.Requests().size(), 1);
    EXPECT_EQ(m_messages.Requests()[0].caption, QStringLiteral("Error"));
    EXPECT_EQ(m_messages.Requests()[0].icon, Messages::Icon::Information);
    EXPECT_FALSE(m_messages.Requests()[0].text.isEmpty());
    EXPECT_TRUE(AtPointSelection());
}

// While the editor runs the wait box is up; its Cancel stops waiting and
// ends the tool, loading nothing the editor writes later.
TEST_F(PictInsertTest, CancelOfTheWaitEndsTheTool)
{
    ScriptedDialogAnswerer answers;
    answers.Answer<EditorWaitDialog>(IDCANCEL, [](EditorWaitDialog& wait) {
        EXPECT_FALSE(wait.HasEnded());
        EXPECT_EQ(wait.Text(), QStringLiteral("画像編集ソフトの終了を待っています。"));
    });
    WriteEditor(0, BitmapFile(9, 3, 8), 0.5);
    Run(kImageInsertCommand);
    EXPECT_TRUE(answers.Failures().isEmpty()) << answers.Failures().join(u'\n').toStdString();
    EXPECT_TRUE(AtPointSelection());
    EXPECT_TRUE(m_messages.Requests().isEmpty());
}

}  // namespace edittest
