#pragma once
// The application object of the program: it wires the libraries together at
// start-up (profile, version, message boxes, printers, converters, code
// tables, main frame, command line), owns the document manager and the main
// frame, and answers the About and update-check commands. It works with the
// process's QApplication, which must exist first; main() runs the event loop.

#include "app/MainFrameParts.h"
#include "app/RecentFileList.h"
#include "app/UpdateClient.h"
#include "platform/WinTypes.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class CMainFrame;
class PageSelector;
class ProgramDocumentDialogs;
class ToolDialogWindows;
class CVrdDoc;
class CVrdDocManager;
class DownloaderLauncher;
class PrinterInfo;
class QTranslator;
class QtMessagePresenter;

// What the application's start-up and commands use of the outside; the
// program takes the defaults, tests replace them.
struct AppServices {
    // The file whose stamped version information is the program's own;
    // empty: the running program.
    QString programPath;
    UpdateClientFactory makeUpdateClient;            // empty: the update library's client
    DownloaderLauncher* launcher = nullptr;          // null: a detached process
    std::function<std::unique_ptr<MainFrameParts>()> makeFrameParts;   // empty: MakeMainFrameParts
};

class CSelbrookApp {
public:
    // The profile's company key and application name.
    static const QString kRegistryKey;      // "Tavrel Inc."
    static const QString kProfileName;      // "Selbrook"
    static constexpr int kRecentFiles = 4;

    // What start-up and the commands use of the outside.
    using Services = AppServices;

    // `arguments` are the files of the command line. Puts the numeric
    // locale back to "C" (QApplication took it from the environment).
    explicit CSelbrookApp(QStringList arguments, Services services = {});
    ~CSelbrookApp();
    CSelbrookApp(const CSelbrookApp&) = delete;
    CSelbrookApp& operator=(const CSelbrookApp&) = delete;

    // The start-up sequence; FALSE ends the program.
    BOOL InitInstance();
    // Closes every drawing and the frame; the exit code.
    int ExitInstance();

    // "%d.%d" of the low and high word as signed 16-bit values; FALSE and
    // `text` unchanged for version 0 (2.1.0.1 gives "2.10").
    static BOOL FormatVersionText(DWORD version, QString& text);

    // --- Commands ---
    void OnAppAbout();
    void OnCheckUpdate();
    void OnFileNew();
    void OnFileOpen();
    // Opens the file with the wait cursor up until its window is painted;
    // a drawing from an exchange file is then asked its scale.
    CVrdDoc* OpenDocumentFile(const QString& path);
    // Saves the active drawing when it has no file yet, then hands its file
    // to the desktop's mail program.
    void OnFileSendMail();

    // --- State ---
    const QString& ProductName() const { return m_strProductName; }
    DWORD ProductVersion() const { return m_dwProductVersion; }
    DWORD LatestVersion() const { return m_dwLatestVersion; }
    const RecentFileList& RecentFiles() const { return m_recentFiles; }
    CMainFrame* MainFrame() const { return m_mainFrame.get(); }
    CVrdDocManager* DocManager() const { return m_docManager.get(); }
    // The About box's version text.
    QString AboutVersionText() const;

private:
    void ReadOwnVersion();
    void ProcessCommandLine(BOOL& opened);

    QStringList m_arguments;
    Services m_services;
    QString m_strProductName;
    DWORD m_dwProductVersion = 0;
    DWORD m_dwLatestVersion = 0;
    RecentFileList m_recentFiles{kRecentFiles};

    std::unique_ptr<QtMessagePresenter> m_presenter;
    // Qt's own texts (buttons, file dialog) in Japanese, while installed.
    std::unique_ptr<QTranslator> m_qtTranslator;
    std::unique_ptr<PrinterInfo> m_printers;
    // The page selection dialog of PDF imports, while installed by this object.
    std::unique_ptr<PageSelector> m_pageSelector;
    // The windows of the tool dialogs and the document's settings dialogs,
    // while installed by this object.
    std::unique_ptr<ToolDialogWindows> m_toolDialogs;
    std::unique_ptr<ProgramDocumentDialogs> m_documentDialogs;
    bool m_waitCursorInstalled = false;
    // The picture transparency dialog is this object's.
    bool m_transparencyInstalled = false;
    std::unique_ptr<DownloaderLauncher> m_ownLauncher;
    std::unique_ptr<CVrdDocManager> m_docManager;
    std::unique_ptr<CMainFrame> m_mainFrame;
};
