#include "app/CSelbrookApp.h"

#include "app/AppCommandIds.h"
#include "app/CAboutDlg.h"
#include "app/CMainFrame.h"
#include "app/CVrdDocManager.h"
#include "app/DownloaderLauncher.h"
#include "app/MailAttachment.h"
#include "app/UpdateCheck.h"
#include "core/dialogs/COneElement.h"
#include "core/dialogs/widgets/CTransparencyDlg.h"
#include "core/dialogs/widgets/ProgramDocumentDialogs.h"
#include "core/dialogs/widgets/ToolDialogWindows.h"
#include "core/document/BuiltInConverters.h"
#include "core/document/CVrdDoc.h"
#include "core/document/DocCommandIds.h"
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
#include <QFileInfo>
#include <QLibraryInfo>
#include <QMdiSubWindow>
#include <QTranslator>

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

    // Qt's message-box buttons and file dialogs speak the users' language.
    auto translator = std::make_unique<QTranslator>();
    if (translator->load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
        QCoreApplication::installTranslator(translator.get())) {
        m_qtTranslator = std::move(translator);
    }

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
    // The picture transparency dialog; a dialog a test installed stays.
    if (TransparencyDialog::Factory previous = TransparencyDialog::Install(
            [] { return std::make_unique<CTransparencyDlg>(QApplication::activeWindow()); })) {
        TransparencyDialog::Install(std::move(previous));
    } else {
        m_transparencyInstalled = true;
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
    // The file and printer dialogs open over the main window.
    if (m_documentDialogs != nullptr) {
        m_documentDialogs->SetParent(&frame);
    }
    m_docManager->SetDocumentSetup([&frame](CVrdDoc& document) { document.SetPropertyPane(frame.PropertyPane()); });
    m_docManager->SetWindowOpener([&frame](CVrdDoc& document) { return frame.OpenDrawingWindow(document); });
    frame.SetDocManager(m_docManager.get());
    frame.SetRecentFiles(&m_recentFiles);
    frame.SetOpenFileHandler([this](const QString& path) { OpenDocumentFile(path); });
    frame.SetCommandHandler(AppCommand::kFileNew, [this] { OnFileNew(); });
    frame.SetCommandHandler(AppCommand::kFileOpen, [this] { OnFileOpen(); });
    frame.SetCommandHandler(AppCommand::kAppAbout, [this] { OnAppAbout(); });
    frame.SetCommandHandler(AppCommand::kCheckUpdate, [this] { OnCheckUpdate(); });
    frame.SetCommandHandler(DocCommandIds::kFileSendMail, [this] { OnFileSendMail(); });
    frame.FrameCommandTarget().MapUpdate(DocCommandIds::kFileSendMail, [&frame](UINT, CCmdUI& cmdUI) {
        cmdUI.Enable(frame.ActiveDocument() != nullptr && !MailAttachment::MailProgram().isEmpty() ? TRUE : FALSE);
    });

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
    // Every file named opens; when none did (each has told why) the program
    // starts on a new drawing instead of ending.
    for (const QString& path : m_arguments) {
        if (OpenDocumentFile(path) != nullptr) {
            opened = TRUE;
        }
    }
    if (!opened) {
        opened = m_docManager->OnFileNew() != nullptr;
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
    if (m_transparencyInstalled) {
        TransparencyDialog::Install({});
        m_transparencyInstalled = false;
    }
    if (m_qtTranslator != nullptr) {
        QCoreApplication::removeTranslator(m_qtTranslator.get());
        m_qtTranslator.reset();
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

namespace {

// The files whose drawing scale the user is asked after they open: the
// exchange formats, whose files carry no scale of ours.
bool AsksScaleAfterOpen(const QString& path)
{
    const QString extension = QFileInfo(path).suffix().toLower();
    return extension == QLatin1String("dxf") || extension == QLatin1String("jww") ||
           extension == QLatin1String("p21") || extension == QLatin1String("sfc") ||
           extension == QLatin1String("pdf");
}

}  // namespace

CVrdDoc* CSelbrookApp::OpenDocumentFile(const QString& path)
{
    if (m_docManager == nullptr) {
        return nullptr;
    }
    CVrdDoc* document = nullptr;
    {
        // The windows under a dialog or menu that just closed are painted
        // before the open keeps the program busy.
        if (m_mainFrame != nullptr && m_mainFrame->isVisible()) {
            m_mainFrame->repaint();
        }
        WaitCursor::Scope busy;
        document = m_docManager->OpenDocumentFile(path);
        if (document != nullptr && m_mainFrame != nullptr) {
            if (QMdiSubWindow* window = m_mainFrame->ActiveDrawingWindow()) {
                window->repaint();
            }
        }
    }
    if (document == nullptr) {
        m_recentFiles.Remove(path);
        return nullptr;
    }
    // A PDF file's drawing has no file of its own yet: the PDF file stands for it.
    const QString opened = document->GetPathName().isEmpty() ? path : document->GetPathName();
    m_recentFiles.Add(opened);
    if (AsksScaleAfterOpen(opened)) {
        if (DocumentDialogs* dialogs = CVrdDoc::InstalledDocumentDialogs()) {
            document->StartOpenMessage(*dialogs);
        }
    }
    return document;
}

void CSelbrookApp::OnFileSendMail()
{
    CMainFrame* frame = m_mainFrame.get();
    CVrdDoc* document = frame != nullptr ? frame->ActiveDocument() : nullptr;
    if (document == nullptr) {
        return;
    }
    // The mail carries the file as it is on disk: a drawing without one is
    // saved first.
    if (document->GetPathName().isEmpty()) {
        if (!m_docManager->DoSave(*document, false, frame)) {
            return;
        }
        m_recentFiles.Add(document->GetPathName());
        if (QMdiSubWindow* window = frame->ActiveDrawingWindow()) {
            window->setWindowTitle(document->GetTitle());
        }
    }
    if (!MailAttachment::SendFile(document->GetPathName())) {
        Messages::ShowMessage(QStringLiteral("メール プログラムを起動できません。"), Messages::Icon::Error);
    }
}
