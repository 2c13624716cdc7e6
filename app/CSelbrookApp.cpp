#include "app/CSelbrookApp.h"

#include "app/AppCommandIds.h"
#include "app/CAboutDlg.h"
#include "app/CMainFrame.h"
#include "app/CVrdDocManager.h"
#include "app/DownloaderLauncher.h"
#include "app/UpdateCheck.h"
#include "core/dialogs/COneElement.h"
#include "core/dialogs/widgets/ProgramDocumentDialogs.h"
#include "core/dialogs/widgets/ToolDialogWindows.h"
#include "core/document/BuiltInConverters.h"
#include "core/document/CVrdDoc.h"
#include "core/document/QtPrinterInfo.h"
#include "core/document/StartupTables.h"
#include "core/document/WaitCursor.h"
#include "core/view/ViewPanes.h"
#include "figures/codes/CDrawCode.h"
#include "pdf/dialogs/DialogPageSelector.h"
#include "pdf/reader/CPagoraert.h"
#include "platform/Messages.h"
#include "platform/Profile.h"
#include "platform/widgets/QtMessagePresenter.h"
#include "update/CVrdActivation.h"
#include "update/CVrdAppInfo.h"

#include <QApplication>
#include <QCoreApplication>

#include <clocale>

const QString CSelbrookApp::kRegistryKey = QStringLiteral("Tavrel Inc.");
const QString CSelbrookApp::kProfileName = QLatin1String(CVrdActivation::kProfileApplicationName);

CSelbrookApp::CSelbrookApp(QStringList arguments, Services services)
    : m_arguments(std::move(arguments)), m_services(std::move(services))
{
    // QApplication took the whole locale from the environment; under a
    // comma-decimal locale "%.6f" and number parsing would write and expect
    // ','. Text goes through iconv CP932, so no other category matters.
    std::setlocale(LC_NUMERIC, "C");
}

CSelbrookApp::~CSelbrookApp()
{
    ExitInstance();
}

BOOL CSelbrookApp::FormatVersionText(DWORD version, QString& text)
{
    if (version == 0) {
        return FALSE;
    }
    const int major = static_cast<int16_t>(version & 0xFFFFu);
    const int minor = static_cast<int16_t>((version >> 16) & 0xFFFFu);
    text = QStringLiteral("%1.%2").arg(major).arg(minor);
    return TRUE;
}

BOOL CSelbrookApp::InitInstance()
{
    // The profile's name is fixed before anything reads the profile.
    Profile::SetApplicationName(kProfileName);
    QCoreApplication::setOrganizationName(kRegistryKey);
    QCoreApplication::setApplicationName(kProfileName);
    m_recentFiles.ReadList();

    ReadOwnVersion();

    // Message boxes and printers before the first document; a presenter
    // already installed (a test's recorder) stays.
    if (Messages::Installed() == nullptr) {
        m_presenter = std::make_unique<QtMessagePresenter>();
        Messages::Install(m_presenter.get());
    }
    if (CVrdDoc::InstalledPrinterInfo() == nullptr) {
        m_printers = std::make_unique<QtPrinterInfo>();
        CVrdDoc::InstallPrinterInfo(m_printers.get());
    }
    BuiltInConverters::Register();
    // A PDF import asks for its pages in the selector dialog; converters show
    // the wait cursor while they work.
    if (CPagoraert::InstalledPageSelector() == nullptr) {
        m_pageSelector = std::make_unique<DialogPageSelector>();
        CPagoraert::InstallPageSelector(m_pageSelector.get());
    }
    // The tools' dialogs and the document's settings dialogs; presenters a
    // test installed stay.
    if (ModalDialog::InstalledPresenter(COneElement::IDD) == nullptr) {
        m_toolDialogs = std::make_unique<ToolDialogWindows>();
    }
    if (CVrdDoc::InstalledDocumentDialogs() == nullptr) {
        m_documentDialogs = std::make_unique<ProgramDocumentDialogs>();
        CVrdDoc::InstallDocumentDialogs(m_documentDialogs.get());
    }
    WaitCursor::Install([](bool busy) {
        if (busy) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
        } else {
            QApplication::restoreOverrideCursor();
        }
    });
    m_waitCursorInstalled = true;

    m_docManager = std::make_unique<CVrdDocManager>();

    // The code tables, in this order, before the frame and the first document.
    StartupTables::InitializeCodeTables();

    m_mainFrame = std::make_unique<CMainFrame>(m_services.makeFrameParts ? m_services.makeFrameParts()
                                                                         : MakeMainFrameParts());
    if (!m_mainFrame->OnCreate()) {
        m_mainFrame.reset();
        return FALSE;
    }
    CMainFrame& frame = *m_mainFrame;
    m_docManager->SetDocumentSetup([&frame](CVrdDoc& document) { document.SetPropertyPane(frame.PropertyPane()); });
    m_docManager->SetWindowOpener([&frame](CVrdDoc& document) { return frame.OpenDrawingWindow(document); });
    frame.SetDocManager(m_docManager.get());
    frame.SetRecentFiles(&m_recentFiles);
    frame.SetOpenFileHandler([this](const QString& path) { OpenDocumentFile(path); });
    frame.SetCommandHandler(AppCommand::kFileNew, [this] { OnFileNew(); });
    frame.SetCommandHandler(AppCommand::kFileOpen, [this] { OnFileOpen(); });
    frame.SetCommandHandler(AppCommand::kAppAbout, [this] { OnAppAbout(); });
    frame.SetCommandHandler(AppCommand::kCheckUpdate, [this] { OnCheckUpdate(); });

    InitFontCodeTable();

    BOOL opened = FALSE;
    ProcessCommandLine(opened);
    if (!opened) {
        return FALSE;
    }
    frame.showMaximized();
    frame.OnIdleUpdate();
    return TRUE;
}

void CSelbrookApp::ReadOwnVersion()
{
    const QString path =
        m_services.programPath.isEmpty() ? QCoreApplication::applicationFilePath() : m_services.programPath;
    CVrdAppInfo info;
    if (info.ReadVrdAppInformation(path)) {
        m_strProductName = info.GetProductName();
        m_dwProductVersion = info.GetProductVersion();
    }
}

void CSelbrookApp::ProcessCommandLine(BOOL& opened)
{
    if (m_arguments.isEmpty()) {
        opened = m_docManager->OnFileNew() != nullptr;
        return;
    }
    // Every file named opens; start-up fails only when none did.
    for (const QString& path : m_arguments) {
        if (OpenDocumentFile(path) != nullptr) {
            opened = TRUE;
        }
    }
}

int CSelbrookApp::ExitInstance()
{
    // Windows (and their views) go before the documents they show.
    m_mainFrame.reset();
    if (m_docManager != nullptr) {
        m_docManager->CloseAllDocuments();
    }
    m_docManager.reset();
    if (m_printers != nullptr && CVrdDoc::InstalledPrinterInfo() == m_printers.get()) {
        CVrdDoc::InstallPrinterInfo(nullptr);
    }
    m_printers.reset();
    if (m_presenter != nullptr && Messages::Installed() == m_presenter.get()) {
        Messages::Install(nullptr);
    }
    m_presenter.reset();
    if (m_pageSelector != nullptr && CPagoraert::InstalledPageSelector() == m_pageSelector.get()) {
        CPagoraert::InstallPageSelector(nullptr);
    }
    m_pageSelector.reset();
    if (m_documentDialogs != nullptr && CVrdDoc::InstalledDocumentDialogs() == m_documentDialogs.get()) {
        CVrdDoc::InstallDocumentDialogs(nullptr);
    }
    m_documentDialogs.reset();
    // Gives the presenters installed before back.
    m_toolDialogs.reset();
    if (m_waitCursorInstalled) {
        WaitCursor::Install({});
        m_waitCursorInstalled = false;
    }
    return 0;
}

QString CSelbrookApp::AboutVersionText() const
{
    QString text;
    FormatVersionText(m_dwProductVersion, text);
    return text;
}

void CSelbrookApp::OnAppAbout()
{
    CAboutDlg dialog(AboutVersionText(), m_mainFrame.get());
    dialog.exec();
}

void CSelbrookApp::OnCheckUpdate()
{
    if (m_ownLauncher == nullptr) {
        m_ownLauncher = std::make_unique<DetachedDownloaderLauncher>();
    }
    DownloaderLauncher& launcher = m_services.launcher != nullptr ? *m_services.launcher : *m_ownLauncher;
    UpdateClientFactory makeClient = m_services.makeUpdateClient;
    if (!makeClient) {
        makeClient = [] { return std::make_unique<ActivationUpdateClient>(); };
    }
    CMainFrame* frame = m_mainFrame.get();
    UpdateCheck check(m_strProductName, m_dwProductVersion, std::move(makeClient), launcher, [frame] {
        if (frame != nullptr) {
            frame->close();
        }
    });
    check.Run();
    if (check.LatestVersion() != 0) {
        m_dwLatestVersion = check.LatestVersion();
    }
}

void CSelbrookApp::OnFileNew()
{
    m_docManager->OnFileNew();
}

void CSelbrookApp::OnFileOpen()
{
    QString path;
    if (m_docManager->DoPromptFileName(path, QStringLiteral("開く"), CVrdDocManager::DialogMode::open,
                                       m_mainFrame.get())) {
        OpenDocumentFile(path);
    }
}

CVrdDoc* CSelbrookApp::OpenDocumentFile(const QString& path)
{
    if (m_docManager == nullptr) {
        return nullptr;
    }
    CVrdDoc* document = m_docManager->OpenDocumentFile(path);
    if (document != nullptr) {
        m_recentFiles.Add(document->GetPathName());
    } else {
        m_recentFiles.Remove(path);
    }
    return document;
}
