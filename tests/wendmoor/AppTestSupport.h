#pragma once
// Shared pieces of the program's tests: a profile folder of its own, frame
// parts that count tool-bar resets, a scripted update client, a launcher
// that records what it was asked to start, and the program started with
// its message boxes recorded.

#include "app/CSelbrookApp.h"
#include "app/DownloaderLauncher.h"
#include "app/StandInFrameParts.h"
#include "app/UpdateClient.h"
#include "core/document/DocumentDialogs.h"
#include "core/document/PrinterInfo.h"
#include "figures/elements/CDSline.h"
#include "pdf/pages/PageSelector.h"
#include "platform/MessageRecorder.h"
#include "update/CVrdAppInfo.h"

#include <QList>
#include <QPair>
#include <QPoint>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Points the profile's INI files into a temporary folder for its lifetime.
class ScopedSettingsFolder {
public:
    ScopedSettingsFolder();
    ~ScopedSettingsFolder();
    QString Path() const { return m_folder.path(); }
    // The text of "Tavrel Inc./<name>.ini"; empty when it does not exist.
    QByteArray IniText(const QString& name) const;

private:
    QTemporaryDir m_folder;
};

class CountingFrameParts : public StandInFrameParts {
public:
    explicit CountingFrameParts(int* resets) : m_resets(resets) {}
    void ResetAllToolbars() override { ++*m_resets; }

private:
    int* m_resets;
};

class ScriptedUpdateClient : public UpdateClient {
public:
    struct Script {
        bool checked = true;        // CheckInternetData's result
        QString product = QStringLiteral("Wendmoor");
        DWORD version = 0;          // 0: incomplete information
        QString clientMessage;      // shown by the client when the check fails
    };
    explicit ScriptedUpdateClient(Script script) : m_script(std::move(script)) {}
    BOOL CheckInternetData(const QString& fileName) override;
    BOOL GetAppInfoData(CVrdAppInfo& appInfo) const override;

private:
    Script m_script;
};

class RecordingLauncher : public DownloaderLauncher {
public:
    explicit RecordingLauncher(bool starts) : m_starts(starts) {}
    bool Start(const QString& absolutePath) override
    {
        m_started.append(absolutePath);
        return m_starts;
    }
    const QStringList& Started() const { return m_started; }

private:
    bool m_starts;
    QStringList m_started;
};

// Packs a version as the update library does: major in the low word,
// minor * 10 + build in the high word.
constexpr DWORD PackedVersion(int major, int second)
{
    return (static_cast<DWORD>(second) << 16) | static_cast<DWORD>(major);
}

// Settings in a folder of their own, the program's message boxes recorded,
// and the application object started on the given files.
class StartedApp {
public:
    explicit StartedApp(QStringList files, int* resets = nullptr)
        : m_app(std::move(files), Services(resets))
    {
    }
    CSelbrookApp& App() { return m_app; }
    CMainFrame& Frame() { return *m_app.MainFrame(); }
    MessageRecorder& Recorder() { return m_recorder; }
    const ScopedSettingsFolder& Settings() const { return m_settings; }

private:
    static CSelbrookApp::Services Services(int* resets)
    {
        CSelbrookApp::Services services;
        if (resets != nullptr) {
            services.makeFrameParts = [resets] { return std::make_unique<CountingFrameParts>(resets); };
        }
        return services;
    }

    ScopedSettingsFolder m_settings;
    MessageRecorder m_recorder;
    CSelbrookApp m_app;
};


// The document's dialogs as a test scripts them: the PDF file to choose and
// how often each dialog was asked for; every other dialog cancels.
class ScriptedDocumentDialogs : public DocumentDialogs {
public:
    bool ChooseScale(const ScaleRequest& request, ScaleChoice&) override
    {
        scaleRequests.push_back(request);
        return false;
    }
    bool ChoosePdfFile(QString& path) override
    {
        path = pdfPath;
        return !pdfPath.isEmpty();
    }
    bool ChoosePrinter(QString&) override { return false; }
    bool EditLayers(CVrdDoc&, const CSize&, UINT&) override
    {
        ++layerDialogs;
        return false;
    }
    bool EditGrid(GridDialogValues&) override { return false; }
    bool EditPaper(PaperDialogValues&) override { return false; }
    bool EditTextStyle(TextStyleValues&) override { return false; }
    bool EditOptions() override { return false; }
    bool EditMeasureStyle() override { return false; }
    void ShowDataStatistics(const DataStatistics&) override {}

    QString pdfPath;
    std::vector<ScaleRequest> scaleRequests;
    int layerDialogs = 0;
};

// A machine without printers: no names, papers or default settings.
class NoPrinters : public PrinterInfo {
public:
    bool Papers(const QString&, std::vector<PrinterPaper>&) const override { return false; }
    bool DefaultSettings(PrinterPaperSettings&) const override { return false; }
    void SetDefaultSettings(const PrinterPaperSettings&) override {}
};

// The program as a test drives it: settings in a folder of their own, no printers,
// message boxes recorded, scripted document dialogs, every PDF page taken
// without the page dialog, and the application object (not yet started).
class WiredApp {
public:
    explicit WiredApp(QStringList files);
    ~WiredApp();
    CSelbrookApp& App() { return m_app; }
    CMainFrame& Frame() { return *m_app.MainFrame(); }
    MessageRecorder& Recorder() { return m_recorder; }
    ScriptedDocumentDialogs& Dialogs() { return m_dialogs; }
    const ScopedSettingsFolder& Settings() const { return m_settings; }

private:
    ScopedSettingsFolder m_settings;
    MessageRecorder m_recorder;
    ScriptedDocumentDialogs m_dialogs;
    DefaultPageSelector m_pages;
    NoPrinters m_printers;
    DocumentDialogs* m_previousDialogs = nullptr;
    PageSelector* m_previousPages = nullptr;
    PrinterInfo* m_previousPrinters = nullptr;
    CSelbrookApp m_app;
};

// Lets deferred closes, idle passes and repaints run.
void SettleEvents();
// The action at a path of menu texts in the frame's menu bar, or null. Where
// several menus carry a text (the frame's and the drawing's edit menus), the
// one that holds the rest of the path counts, the last such one first; each
// menu looked into is told it is about to show, as menus fill their items'
// states then.
QAction* MenuActionAtPath(CMainFrame& frame, const QStringList& path);
// The first entry under the visible menus of the frame's menu bar that sends
// the command (the drawing's edit menu comes before the program's own), each
// menu told it is about to show; null when none does.
QAction* FrameMenuCommand(CMainFrame& frame, UINT id);
// The visible drawing window of the frame (the last one found), or null.
class VrdViewWidget;
VrdViewWidget* VisibleDrawingWindow(CMainFrame& frame);
// The first action under the menu (its sub-menus included) that sends the
// command; null when none does.
QAction* FindMenuCommand(const QMenu& menu, UINT id);
// The visible top-level menu of the frame's menu bar with the title; null when none.
QMenu* VisibleMenu(const CMainFrame& frame, const QString& title);

// Types the value into the next modal value window once it shows and
// presses its OK button; the text of the window's title is kept.
void AnswerValueWindow(const QString& value, QString* title);
// The same for a window of several fields, each named by its control ID.
void AnswerFieldsWindow(const QList<QPair<int, QString>>& fields, QString* title);

// Moves the mouse to the pixel of the window and clicks the left button there.
void ClickAt(QWidget* window, const QPoint& point);

// A drawing the probe tools wrote for the tests ("across.vrd", "two-lines.vrd").
inline QString ProbeFile(const char* name)
{
    return QStringLiteral(VRD_PROBE_DRAWINGS_DIR "/") + QString::fromLatin1(name);
}

// The program started on an empty drawing in a frame sized for the tool
// tests, its active document and visible drawing window at hand; the drawing
// is marked unmodified at the end, so the frame closes without asking.
class MainWindowToolTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QAction* MenuCommand(UINT id) const { return FrameMenuCommand(*m_frame, id); }
    // The pixel of the drawing window that shows the drawing point.
    QPoint Pixel(const CDPoint& point) const;
    // Clicks the pixel (the drawing point) and lets the events it posted run.
    void ClickPixel(const QPoint& pixel) const;
    void Click(const CDPoint& point) const { ClickPixel(Pixel(point)); }
    // Adds the line to the drawing, selected and shown.
    UINT AddSelectedLine(const CDSline& line);
    CDSline LineOf(UINT id) const;
    qsizetype LineCount() const;
    QString Status() const;

    ScopedSettingsFolder m_settings;
    MessageRecorder m_recorder;
    CSelbrookApp m_app{QStringList{}};
    CMainFrame* m_frame = nullptr;
    CVrdDoc* m_doc = nullptr;
    VrdViewWidget* m_window = nullptr;
};
