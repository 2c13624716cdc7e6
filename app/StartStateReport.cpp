/*
 * Sorts the application's top-level widgets into a main-window line, drawing titles and visible
 * boxes, and saves them as text when a single-shot timer fires. The timer's callback runs Write,
 * which calls Lines at that moment, so the report shows the state then, not at arming.
 */
#include "app/StartStateReport.h"

#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QSaveFile>
#include <QTimer>

void StartStateReport::Arm()
{
    const QString path = qEnvironmentVariable(kVariable);
    if (path.isEmpty() || QCoreApplication::instance() == nullptr) {
        return;
    }
    // The application as context object drops the callback if it is destroyed first.
    QTimer::singleShot(kDelayMs, QCoreApplication::instance(), [path] { Write(path); });
}

QStringList StartStateReport::Lines()
{
    QStringList lines;
    QStringList drawings;
    QStringList boxes;
    bool mainShown = false;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* frame = qobject_cast<QMainWindow*>(widget)) {
            mainShown = mainShown || frame->isVisible();
            for (QMdiArea* area : frame->findChildren<QMdiArea*>()) {
                for (QMdiSubWindow* window : area->subWindowList()) {
                    drawings << QStringLiteral("drawing: ") + window->windowTitle();
                }
            }
        } else if (widget->isVisible()) {
            // QMessageBox is itself a QDialog, so it is tested first; otherwise its title would be
            // reported instead of its text.
            if (auto* box = qobject_cast<QMessageBox*>(widget)) {
                // simplified() turns line breaks into spaces, keeping a box on one line.
                boxes << QStringLiteral("message-box: ") + box->text().simplified();
            } else if (qobject_cast<QDialog*>(widget) != nullptr) {
                boxes << QStringLiteral("dialog: ") + widget->windowTitle();
            }
        }
    }
    lines << (mainShown ? QStringLiteral("main-window: shown") : QStringLiteral("main-window: hidden"));
    return lines + drawings + boxes;
}

bool StartStateReport::Write(const QString& path)
{
    // Whole or not at all: the checker reads the file as soon as it exists.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    const QByteArray text = Lines().join(u'\n').toUtf8() + '\n';
    // After a short write commit() is skipped, and an existing report stays untouched.
    return file.write(text) == text.size() && file.commit();
}
