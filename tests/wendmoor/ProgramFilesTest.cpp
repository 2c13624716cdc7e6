// The program's main window driven as a user drives it with files: PDF
// import and opening, printing and its preview, failed opens, Save As with
// a filter, the save prompt in Japanese and sending a drawing by mail.

#include "AppTestSupport.h"
#include "app/AppCommandIds.h"
#include "app/CMainFrame.h"
#include "app/CVrdDocManager.h"
#include "core/document/CVrdDoc.h"
#include "core/document/DocCommandIds.h"
#include "core/view/ViewCommandIds.h"
#include "core/widgets/ViewPrintDialogs.h"
#include "figures/elements/CDSline.h"
#include "platform/Messages.h"
#include "platform/widgets/QtMessagePresenter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <functional>

namespace {

const QString kSampleFiles = QStringLiteral(VRD_SAMPLES_DIR);

// The maps hold different element types, so a generic lambda visits them; the sum covers every
// kind of element, not only lines.
qsizetype ElementCount(const CVrdDoc& document)
{
    qsizetype count = 0;
    document.Stores().ForEachMap([&count](const auto& map) { count += map.GetCount(); });
    return count;
}

// Runs `act` on the first modal dialog that shows (polling while the
// caller's own modal loop runs); gives up after about five seconds.
void WhenModal(std::function<void(QWidget*)> act, int triesLeft = 100)
{
    // Call this before the step that opens the window, since that step does not return while the
    // window is up. The lambda is mutable so that `act` can be moved on to the next try. After the
    // first shot and 100 more, 50 ms apart, it stops without calling `act`, and the caller's
    // variables keep their starting values.
    QTimer::singleShot(50, [act = std::move(act), triesLeft]() mutable {
        // Any modal window counts, a message box as well, so each `act` checks the type before it
        // goes on.
        if (QWidget* modal = QApplication::activeModalWidget()) {
            act(modal);
        } else if (triesLeft > 0) {
            WhenModal(std::move(act), triesLeft - 1);
        }
    });
}

// The frame of an A3 landscape sheet and its two diagonals, in drawing
// millimetres at the drawing's scale.
bool WriteFrameDrawing(const QString& path)
{
    CVrdDoc document;
    if (!document.OnNewDocument()) {
        return false;
    }
    // The table below is in paper millimetres and is multiplied by the scale: at a scale of 50 the
    // width of 420 is stored as 21000. Printed at that scale it comes back to 420 on paper.
    const double s = document.DrawScale();
    const double lines[][4] = {{0, 0, 420, 0},   {420, 0, 420, 297}, {420, 297, 0, 297},
                               {0, 297, 0, 0},   {0, 0, 420, 297},   {0, 297, 420, 0}};
    for (const auto& line : lines) {
        // A result of 0 means that the line was not added; the drawing is then not saved at all.
        if (document.AddDrawData(CDSline(line[0] * s, line[1] * s, line[2] * s, line[3] * s, 1, 1, 1, 1, 0)) == 0) {
            return false;
        }
    }
    return document.OnSaveDocument(path) != FALSE;
}

// The limits start inside out, so the first point sets all four. When no point was traced they
// stay at 1e9 and -1e9, far outside what the tests accept.
struct Extent {
    int pages = 0;
    double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;   // millimetres from the page's top left
};

// The stroked points of a PDF file as mutool traces them.
Extent TraceStrokes(const QString& pdf)
{
    QProcess mutool;
    mutool.start(QStringLiteral("mutool"), {QStringLiteral("trace"), pdf});
    Extent extent;
    // When mutool is not installed or takes longer than 30 seconds, the extent is returned with 0
    // pages, and the caller's page check fails.
    if (!mutool.waitForFinished(30000)) {
        return extent;
    }
    QXmlStreamReader xml(mutool.readAllStandardOutput());
    bool inStroke = false;
    // Starts as the identity matrix. A stroke with fewer than six numbers keeps the earlier values
    // in the places it leaves out.
    double m[6] = {1, 0, 0, 1, 0, 0};
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("page")) {
            ++extent.pages;
        } else if (xml.isStartElement() && xml.name() == QLatin1String("stroke_path")) {
            // Only points between the start and the end of a stroke_path are measured; the same
            // elements inside fills or clips are passed over.
            inStroke = true;
            const QStringList parts =
                xml.attributes().value(QLatin1String("transform")).toString().split(QLatin1Char(' '), Qt::SkipEmptyParts);
            for (int i = 0; i < 6 && i < parts.size(); ++i) {
                m[i] = parts[i].toDouble();
            }
        } else if (xml.isEndElement() && xml.name() == QLatin1String("stroke_path")) {
            inStroke = false;
        } else if (inStroke && xml.isStartElement() &&
                   (xml.name() == QLatin1String("moveto") || xml.name() == QLatin1String("lineto"))) {
            const double x = xml.attributes().value(QLatin1String("x")).toDouble();
            const double y = xml.attributes().value(QLatin1String("y")).toDouble();
            // The path's matrix takes the point to the page in points, 72 to the inch, and 25.4 /
            // 72 turns these into millimetres: 1190.55 points are 420 mm, the long side of A3.
            const double px = (m[0] * x + m[2] * y + m[4]) * 25.4 / 72.0;
            const double py = (m[1] * x + m[3] * y + m[5]) * 25.4 / 72.0;
            extent.left = std::min(extent.left, px);
            extent.right = std::max(extent.right, px);
            extent.top = std::min(extent.top, py);
            extent.bottom = std::max(extent.bottom, py);
        }
    }
    return extent;
}

}  // namespace

TEST(ProgramFiles, ImportPdfAddsThePagesElementsInOneUndoStep)
{
    WiredApp wired({ProbeFile("across.vrd")});
    ASSERT_TRUE(wired.App().InitInstance());
    CMainFrame& frame = wired.Frame();
    CVrdDoc* document = frame.ActiveDocument();
    ASSERT_NE(document, nullptr);
    // across.vrd has elements of its own, so the import is measured against the counts before it.
    const qsizetype before = ElementCount(*document);
    const qsizetype linesBefore = document->DrawDataMap<CDSline>().GetCount();
    // The import command takes its file from the wired dialogs, so the path must be set before the
    // trigger.
    wired.Dialogs().pdfPath = kSampleFiles + QStringLiteral("/pdf/pdfjs_AutoCad_Simple.pdf");
    QMenu* file = VisibleMenu(frame, QStringLiteral("ファイル(&F)"));
    ASSERT_NE(file, nullptr);
    QAction* import = FindMenuCommand(*file, DocCommandIds::kFileImportPdf);
    ASSERT_NE(import, nullptr);
    import->trigger();
    EXPECT_TRUE(wired.Recorder().Requests().isEmpty()) << wired.Recorder().Texts().join(QLatin1Char('|')).toStdString();
    // As drawing-probe counts the file: four lines and one text.
    EXPECT_EQ(document->DrawDataMap<CDSline>().GetCount(), linesBefore + 4);
    EXPECT_EQ(document->DrawDataMap<CJChar>().GetCount(), 1);
    // Four lines and one text make five, so the import added no element of another kind.
    EXPECT_EQ(ElementCount(*document), before + 5);
    // An import adds to the open drawing, which keeps its own path.
    EXPECT_EQ(document->GetPathName(), ProbeFile("across.vrd"));
    // One undo takes the whole import back.
    frame.Commands().Execute(ViewCommandIds::kEditDrawUndo);
    // A single undo has to remove all five elements; with a step for each of them, four would be
    // left.
    EXPECT_EQ(ElementCount(*document), before);
}

// A frame drawn exactly on the edges of an A3 sheet is printed to a PDF file, and the strokes are
// measured there. A shift by the printer's margins or a wrong scale moves the measured edges away
// from the paper's.
TEST(ProgramFiles, PrintingTheSheetToAPdfFilePutsTheFrameWhereThePaperIs)
{
    QTemporaryDir folder;
    const QString drawing = folder.filePath(QStringLiteral("frame.vrd"));
    WiredApp wired({drawing});
    // The file has to be written before InitInstance, which opens it.
    ASSERT_TRUE(WriteFrameDrawing(drawing));
    ASSERT_TRUE(wired.App().InitInstance());
    CMainFrame& frame = wired.Frame();
    // Makes sure that the frame drawing was opened and not an empty new one, which would print
    // without strokes.
    ASSERT_EQ(frame.ActiveDocument()->GetPathName(), drawing);
    const QString pdf = folder.filePath(QStringLiteral("printed.pdf"));
    const ViewPrintDialogs::PrinterChooser before =
        ViewPrintDialogs::InstallPrinterChooser([pdf](QPrinter& printer, QWidget*) {
            // The chooser takes the place of the print dialog: it sets the printer up and returns
            // true as if the user had pressed OK. The sheet must be the one the frame was drawn
            // for, A3 landscape, 420 by 297.
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            printer.setPageSize(QPageSize(QPageSize::A3));
            printer.setPageOrientation(QPageLayout::Landscape);
            return true;
        });
    // Ctrl+P's command from the standard tool bar's button.
    frame.Action(AppCommand::kFilePrint)->trigger();
    // The former chooser is put back at once, so the preview below and later tests do not print to
    // this file.
    ViewPrintDialogs::InstallPrinterChooser(before);

    const Extent extent = TraceStrokes(pdf);
    EXPECT_EQ(extent.pages, 1);
    EXPECT_NEAR(extent.left, 0.0, 1.0);
    EXPECT_NEAR(extent.top, 0.0, 1.0);
    EXPECT_NEAR(extent.right, 420.0, 1.0);
    EXPECT_NEAR(extent.bottom, 297.0, 1.0);

    // The preview shows the one page, on the drawing's sheet when no printer
    // gives its settings.
    int pages = -1;
    bool landscape = false;
    // Queued before the preview command, which returns only when the dialog is closed. The
    // variables captured by reference are therefore still there.
    WhenModal([&pages, &landscape](QWidget* modal) {
        auto* dialog = qobject_cast<QPrintPreviewDialog*>(modal);
        // Another window is closed so that the command can return; pages then stays -1 and the
        // check below fails.
        if (dialog == nullptr) {
            modal->close();
            return;
        }
        landscape = dialog->printer()->pageLayout().orientation() == QPageLayout::Landscape;
        dialog->resize(1000, 760);
        SettleEvents();
        if (auto* preview = dialog->findChild<QPrintPreviewWidget*>()) {
            // The pages are laid out afresh before they are counted.
            preview->updatePreview();
            pages = preview->pageCount();
            preview->fitInView();
        }
        SettleEvents();
        dialog->grab().toImage().save(QStringLiteral(VRD_TEST_OUTPUT_DIR "/print-preview.png"));
        // Closing the dialog ends its modal loop, and Execute returns.
        dialog->reject();
    });
    frame.Commands().Execute(ViewCommandIds::kFilePrintPreview);
    EXPECT_EQ(pages, 1);
    EXPECT_TRUE(landscape);
    EXPECT_TRUE(wired.Recorder().Requests().isEmpty()) << wired.Recorder().Texts().join(QLatin1Char('|')).toStdString();
}

// One file does not exist, the other exists but is a DXF in binary form; both must end in the same
// way, with one message.
TEST(ProgramFiles, AFileThatCannotBeOpenedIsNamedOnceAndTheProgramGoesOn)
{
    const struct {
        QString path;
        QString name;
    } cases[] = {
        {QDir::temp().filePath(QStringLiteral("no-such-plan.dxf")), QStringLiteral("no-such-plan.dxf")},
        {kSampleFiles + QStringLiteral("/dxf/ezdxf_bin_dxf_r12.dxf"), QStringLiteral("ezdxf_bin_dxf_r12.dxf")},
    };
    for (const auto& c : cases) {
        // Each case gets a program of its own, so the messages and dialogs counted below belong to
        // that file alone.
        WiredApp wired({c.path});
        ASSERT_TRUE(wired.App().InitInstance()) << c.name.toStdString();
        // Exactly one message, and asserted, because front() below needs it.
        ASSERT_EQ(wired.Recorder().Requests().size(), 1) << wired.Recorder().Texts().join(QLatin1Char('|')).toStdString();
        const Messages::Request& shown = wired.Recorder().Requests().front();
        // The file may be named inside the text or be the whole caption.
        EXPECT_TRUE(shown.text.contains(c.name) || shown.caption == c.name) << shown.text.toStdString();
        // The program keeps running on a new drawing.
        EXPECT_EQ(wired.App().DocManager()->Documents().size(), 1u);
        // A file that failed to open must not lead on to the question about its scale.
        EXPECT_TRUE(wired.Dialogs().scaleRequests.empty());
    }
}

TEST(ProgramFiles, ExchangeFilesOpenAndAskTheirScaleOnce)
{
    const struct {
        QString path;
        qsizetype elements;
    } cases[] = {
        {kSampleFiles + QStringLiteral("/pdf/pdfjs_AutoCad_Simple.pdf"), 5},
        {kSampleFiles + QStringLiteral("/dxf/ezdxf_AC1003_LINE_Example.dxf"), 22},
    };
    for (const auto& c : cases) {
        WiredApp wired({c.path});
        ASSERT_TRUE(wired.App().InitInstance());
        EXPECT_TRUE(wired.Recorder().Requests().isEmpty()) << wired.Recorder().Texts().join(QLatin1Char('|')).toStdString();
        ASSERT_EQ(wired.App().DocManager()->Documents().size(), 1u);
        // The PDF gives the same five elements here as it does through the import command.
        EXPECT_EQ(ElementCount(*wired.App().DocManager()->Documents().front()), c.elements) << c.path.toStdString();
        // One request for each file, and asserted because front() is read next.
        ASSERT_EQ(wired.Dialogs().scaleRequests.size(), 1u) << c.path.toStdString();
        EXPECT_EQ(wired.Dialogs().scaleRequests.front().form, ScaleDialogForm::afterOpen);
    }
}

TEST(ProgramFiles, SaveAsWithTheDxfFilterWritesANameTypedWithoutExtensionAsDxf)
{
    QTemporaryDir folder;
    WiredApp wired({ProbeFile("across.vrd")});
    ASSERT_TRUE(wired.App().InitInstance());
    CMainFrame& frame = wired.Frame();
    bool answered = false;
    // Queued before Save As is triggered, as the file dialog holds the trigger until it is closed.
    WhenModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (dialog == nullptr) {
            modal->close();
            return;
        }
        dialog->setDirectory(folder.path());
        auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        // These are the object names inside Qt's own file dialog. Without them the dialog is
        // rejected, answered stays false and the test stops at the ASSERT below.
        if (types == nullptr || name == nullptr) {
            dialog->reject();
            return;
        }
        // The user picks the DXF filter (the second) and types "plan".
        types->setFocus();
        QTest::keyClick(types, Qt::Key_Down);
        name->setText(QStringLiteral("plan"));
        answered = true;
        // accept() is protected in QFileDialog, so it is called by name through the meta-object.
        QMetaObject::invokeMethod(dialog, "accept");
    });
    frame.Action(AppCommand::kFileSaveAs)->trigger();
    ASSERT_TRUE(answered);
    // The name was typed without an extension, so .dxf can only come from the chosen filter. The
    // checks below make sure that no .vrd was written as well and that the document now carries
    // the new path.
    EXPECT_TRUE(QFileInfo::exists(folder.filePath(QStringLiteral("plan.dxf"))));
    EXPECT_FALSE(QFileInfo::exists(folder.filePath(QStringLiteral("plan.vrd"))));
    EXPECT_EQ(frame.ActiveDocument()->GetPathName(), folder.filePath(QStringLiteral("plan.dxf")));
}

TEST(ProgramFiles, TheSavePromptSpeaksJapanese)
{
    WiredApp wired({ProbeFile("across.vrd")});
    ASSERT_TRUE(wired.App().InitInstance());
    CMainFrame& frame = wired.Frame();
    // Only a changed drawing asks before it closes.
    frame.ActiveDocument()->SetModifiedFlag(TRUE);
    QtMessagePresenter presenter;
    // The real presenter takes the recorder's place so that a true message box shows. Install
    // returns the one it replaces, which is kept for putting back.
    Messages::Presenter* recorder = Messages::Install(&presenter);
    QStringList buttons;
    WhenModal([&buttons](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (box == nullptr) {
            modal->close();
            return;
        }
        for (QAbstractButton* button : box->buttons()) {
            buttons.append(button->text());
        }
        box->button(QMessageBox::Cancel)->click();
    });
    // The prompt runs inside close(), and the queued `act` answers it from there.
    frame.MdiArea()->subWindowList().front()->close();
    // Has to come before the end of the test: the presenter is a local object and must not stay
    // installed once it is gone.
    Messages::Install(recorder);
    SettleEvents();
    // Cancel keeps the drawing open.
    EXPECT_EQ(wired.App().DocManager()->Documents().size(), 1u);
    ASSERT_EQ(buttons.size(), 3);
    // The texts are joined, so the check does not depend on the order of the buttons, which
    // differs between styles.
    const QString all = buttons.join(QLatin1Char('|'));
    EXPECT_TRUE(all.contains(QStringLiteral("はい")) && all.contains(QStringLiteral("いいえ")) &&
                all.contains(QStringLiteral("キャンセル")))
        << all.toStdString();
}

// A script named xdg-email stands first in the PATH and writes down its arguments, one to a line,
// so the test sees what the mail program would be given and no mail is sent.
TEST(ProgramFiles, SendHandsTheDrawingsFileToTheMailProgram)
{
    QTemporaryDir folder;
    const QString received = folder.filePath(QStringLiteral("arguments.txt"));
    const QString standIn = folder.filePath(QStringLiteral("xdg-email"));
    {
        // The block closes the file, so the script is complete on the disk before it is started.
        QFile script(standIn);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // The arguments go to a .part file that is renamed at the end, so arguments.txt is
        // complete as soon as it exists. The wait below relies on that.
        script.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"%1.part\"\nmv \"%1.part\" \"%1\"\n")
                         .arg(received)
                         .toUtf8());
        // Without the right to execute it the script would not be found as a program in the PATH.
        script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    const QByteArray path = qgetenv("PATH");
    // The folder goes in front, so the script is found before an installed xdg-email; the rest of
    // the PATH stays, since the script needs mv.
    qputenv("PATH", QFile::encodeName(folder.path()) + ':' + path);
    WiredApp wired({ProbeFile("across.vrd")});
    ASSERT_TRUE(wired.App().InitInstance());
    QMenu* file = VisibleMenu(wired.Frame(), QStringLiteral("ファイル(&F)"));
    ASSERT_NE(file, nullptr);
    QAction* send = FindMenuCommand(*file, DocCommandIds::kFileSendMail);
    ASSERT_NE(send, nullptr);
    // Brings the entry's enabled state up to date, as opening the menu would.
    emit file->aboutToShow();
    EXPECT_TRUE(send->isEnabled());
    send->trigger();
    // The mail program runs as a process of its own, so its file is waited for, up to 100 times 50
    // ms, about five seconds.
    for (int i = 0; i < 100 && !QFileInfo::exists(received); ++i) {
        QTest::qWait(50);
    }
    // Restored before the ASSERT below, which could leave the test early and pass the changed PATH
    // on to later tests.
    qputenv("PATH", path);
    QFile arguments(received);
    ASSERT_TRUE(arguments.open(QIODevice::ReadOnly));
    // Exactly two arguments, the option and the drawing's full path; a third would add a line and
    // fail the comparison.
    EXPECT_EQ(QString::fromUtf8(arguments.readAll()), QStringLiteral("--attach\n") + ProbeFile("across.vrd") + '\n');
}
