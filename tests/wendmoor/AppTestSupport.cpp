#include "AppTestSupport.h"

#include "app/CMainFrame.h"
#include "core/document/CVrdDoc.h"
#include "core/view/CVrdView.h"
#include "core/view/ViewInputDriver.h"
#include "core/widgets/VrdViewWidget.h"
#include "pdf/reader/CPagoraert.h"
#include "platform/Messages.h"
#include "platform/Profile.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QTest>
#include <QTimer>

ScopedSettingsFolder::ScopedSettingsFolder()
{
    // QSettings objects that already exist keep their old path, so this has to run before the
    // application creates its own.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_folder.path());
    Profile::Install(nullptr);
}

// The body runs before m_folder is destroyed, so the path moves away while the folder still
// exists.
ScopedSettingsFolder::~ScopedSettingsFolder()
{
    // Later writes go below the build folder, never into the user's own
    // configuration or a folder that is gone.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                       QStringLiteral(VRD_TEST_OUTPUT_DIR "/settings"));
}

QByteArray ScopedSettingsFolder::IniText(const QString& name) const
{
    QFile ini(m_folder.path() + QStringLiteral("/Tavrel Inc./") + name + QStringLiteral(".ini"));
    return ini.open(QIODevice::ReadOnly) ? ini.readAll() : QByteArray();
}

BOOL ScriptedUpdateClient::CheckInternetData(const QString& fileName)
{
    if (!m_script.checked) {
        Messages::ShowMessage(m_script.clientMessage, Messages::Icon::Warning, Messages::Buttons::Ok);
        return FALSE;
    }
    // Any other file name fails too, but without a message.
    return fileName == QStringLiteral("appZrInfo2.dat") ? TRUE : FALSE;
}

BOOL ScriptedUpdateClient::GetAppInfoData(CVrdAppInfo& appInfo) const
{
    if (m_script.version == 0) {
        return FALSE;
    }
    appInfo.SetVrdAppInformation(QStringLiteral("Tavrel"), m_script.product, QStringLiteral("wendmoor"),
                                 m_script.version, m_script.version);
    return TRUE;
}

WiredApp::WiredApp(QStringList files)
    : m_previousDialogs(CVrdDoc::InstallDocumentDialogs(&m_dialogs)),
      m_previousPages(CPagoraert::InstallPageSelector(&m_pages)),
      m_previousPrinters(CVrdDoc::InstallPrinterInfo(&m_printers)),
      m_app(std::move(files))
{
}

WiredApp::~WiredApp()
{
    m_app.ExitInstance();
    CVrdDoc::InstallDocumentDialogs(m_previousDialogs);
    CPagoraert::InstallPageSelector(m_previousPages);
    CVrdDoc::InstallPrinterInfo(m_previousPrinters);
}

void SettleEvents()
{
    // Handling one event may post another, so a single pass is not enough; the fixed count keeps
    // the wait bounded.
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
    }
}

QAction* FindMenuCommand(const QMenu& menu, UINT id)
{
    for (QAction* action : menu.actions()) {
        if (action->menu() != nullptr) {
            if (QAction* found = FindMenuCommand(*action->menu(), id)) {
                // An action without data would convert to 0, so validity is checked first to keep
                // it from matching an ID of 0.
                return found;
            }
        } else if (!action->isSeparator() && action->data().isValid() && action->data().toUInt() == id) {
            return action;
        }
    }
    return nullptr;
}

QMenu* VisibleMenu(const CMainFrame& frame, const QString& title)
{
    for (QAction* action : frame.menuBar()->actions()) {
        if (action->isVisible() && action->menu() != nullptr && action->text() == title) {
            return action->menu();
        }
    }
    return nullptr;
}

namespace {

// The action at the rest of the path below the actions, trying the last of
// several with the same text first.
QAction* ActionAtPathBelow(const QList<QAction*>& actions, const QStringList& path, qsizetype at)
{
    for (auto it = actions.crbegin(); it != actions.crend(); ++it) {
        QAction* action = *it;
        if (action->text() != path[at]) {
            continue;
        }
        if (at + 1 == path.size()) {
            return action;
        }
        if (QMenu* menu = action->menu()) {
            // Sent before the actions are read, since a menu may fill itself in response.
            emit menu->aboutToShow();
            // A menu without the rest of the path doesn't end the search: with two "Edit" menus,
            // the earlier one is tried when the last lacks the entry.
            if (QAction* found = ActionAtPathBelow(menu->actions(), path, at + 1)) {
                return found;
            }
        }
    }
    return nullptr;
}

}  // namespace

QAction* MenuActionAtPath(CMainFrame& frame, const QStringList& path)
{
    // The search reads path[0] at once, so an empty path must stop here.
    return path.isEmpty() ? nullptr : ActionAtPathBelow(frame.menuBar()->actions(), path, 0);
}

QAction* FrameMenuCommand(CMainFrame& frame, UINT id)
{
    for (QAction* top : frame.menuBar()->actions()) {
        QMenu* menu = top->menu();
        if (!top->isVisible() || menu == nullptr) {
            continue;
        }
        // Only the top-level menu gets the signal; FindMenuCommand searches sub-menus as they
        // stand.
        emit menu->aboutToShow();
        if (QAction* found = FindMenuCommand(*menu, id)) {
            return found;
        }
    }
    return nullptr;
}

VrdViewWidget* VisibleDrawingWindow(CMainFrame& frame)
{
    VrdViewWidget* window = nullptr;
    for (VrdViewWidget* candidate : frame.MdiArea()->findChildren<VrdViewWidget*>()) {
        if (candidate->isVisible()) {
            window = candidate;
        }
    }
    return window;
}

void AnswerValueWindow(const QString& value, QString* title)
{
    AnswerFieldsWindow({{5131, value}}, title);
}

void AnswerFieldsWindow(const QList<QPair<int, QString>>& fields, QString* title)
{
    // Call this before opening the window: the shot fires inside the modal window's own event
    // loop, while the opening call is still blocked. If events run earlier, it finds no window and
    // is spent. The fields are copied, but title must outlive the shot.
    QTimer::singleShot(0, [fields, title] {
        QWidget* window = QApplication::activeModalWidget();
        if (window == nullptr) {
            return;
        }
        *title = window->windowTitle();
        for (const auto& [id, value] : fields) {
            // Controls are found by object name, the ID in decimal, so 5131 is looked up as
            // "5131". A field that isn't found is skipped.
            if (auto* field = window->findChild<QLineEdit*>(QString::number(id))) {
                field->setText(value);
            }
        }
        if (auto* ok = window->findChild<QAbstractButton*>(QStringLiteral("1"))) {
            ok->click();
        }
    });
}

void ClickAt(QWidget* window, const QPoint& point)
{
    QTest::mouseMove(window, point);
    QTest::mouseClick(window, Qt::LeftButton, {}, point);
}

void MainWindowToolTest::SetUp()
{
    ASSERT_TRUE(m_app.InitInstance());
    m_frame = m_app.MainFrame();
    // Sized and settled before the drawing window is looked up, so pixel positions are computed on
    // the final layout.
    m_frame->resize(1280, 900);
    SettleEvents();
    m_doc = m_frame->ActiveDocument();
    ASSERT_NE(m_doc, nullptr);
    m_window = VisibleDrawingWindow(*m_frame);
    ASSERT_NE(m_window, nullptr);
}

void MainWindowToolTest::TearDown()
{
    // Still null when SetUp stopped at an early assertion, as TearDown runs even then.
    if (m_doc) {
        m_doc->SetModifiedFlag(FALSE);
    }
}

QPoint MainWindowToolTest::Pixel(const CDPoint& point) const
{
    const CPoint device = ViewInputDriver(m_window->View()).DevicePoint(point);
    return QPoint(device.x, device.y);
}

void MainWindowToolTest::ClickPixel(const QPoint& pixel) const
{
    ClickAt(m_window, pixel);
    SettleEvents();
}

UINT MainWindowToolTest::AddSelectedLine(const CDSline& line)
{
    const UINT id = m_doc->AddDrawData(line);
    m_doc->SetSelectDataID(id);
    m_window->View().Invalidate();
    return id;
}

CDSline MainWindowToolTest::LineOf(UINT id) const
{
    CDSline line;
    // ASSERT macros work only in functions returning void, so an unknown ID records a failure and
    // the line is still returned.
    EXPECT_TRUE(m_doc->GetDrawData(id, line));
    return line;
}

qsizetype MainWindowToolTest::LineCount() const
{
    return m_doc->DrawDataMap<CDSline>().GetCount();
}

QString MainWindowToolTest::Status() const
{
    return m_window->View().StatusText();
}
