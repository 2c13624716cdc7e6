/*
 * Runs one blocking piece of work inside a modal dialog and turns its answer into the dialog's
 * result. Showing the window queues the work, and the working flag decides whether a reject closes
 * the dialog or just records a wish to cancel, which the work has to poll.
 */
#include "fetchmere/CFetchmereDlg.h"

#include "fetchmere/CAboutDlg.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

CFetchmereDlg::CFetchmereDlg(std::function<bool()> work, QWidget* parent)
    : QDialog(parent), m_work(std::move(work))
{
    setWindowTitle(QStringLiteral("Fetchmere"));
    setWindowIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    m_ctrlProgress = new QProgressBar(this);
    m_ctrlProgress->setRange(0, 100);
    m_ctrlProgress->setValue(0);
    m_ctrlProgress->setTextVisible(false);
    m_cancel = new QPushButton(QStringLiteral("キャンセル"), this);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_ctrlProgress);
    layout->addLayout(buttons);
    setMinimumWidth(360);

    auto* about = new QAction(QStringLiteral("バージョン情報 Fetchmere(&A)..."), this);
    connect(about, &QAction::triggered, this, &CFetchmereDlg::ShowAbout);
    addAction(about);
    setContextMenuPolicy(Qt::ActionsContextMenu);
}

void CFetchmereDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A window can be shown more than once, for instance after being hidden; the flag keeps the
    // work to one run.
    if (!m_started) {
        m_started = true;
        // After the window has appeared: the work blocks until it ends.
        QTimer::singleShot(0, this, &CFetchmereDlg::RunWork);
    }
}

void CFetchmereDlg::RunWork()
{
    m_working = true;
    // Without a work function the dialog ends as rejected.
    const bool started = m_work ? m_work() : false;
    m_working = false;
    done(started ? QDialog::Accepted : QDialog::Rejected);
}

void CFetchmereDlg::reject()
{
    // Closing now would end the dialog while RunWork is still on the call stack. The button is
    // disabled as the one visible sign that the request was taken.
    if (m_working) {
        // The work ends the dialog once it has stopped and cleaned up.
        m_cancelRequested = true;
        m_cancel->setEnabled(false);
        return;
    }
    QDialog::reject();
}

void CFetchmereDlg::ShowAbout()
{
    CAboutDlg about(this);
    about.exec();
}
