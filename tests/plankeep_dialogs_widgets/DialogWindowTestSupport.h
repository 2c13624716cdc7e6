#pragma once
// What the dialog window tests share: the application on the offscreen
// platform, a way to act on the modal window a click opens, controls found
// by their control ID, and grabs of what the user sees (saved to the folder
// named by VRD_GRAB_DIR when it is set, for a person to look at).

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace dialogtest {

inline void EnsureApplication()
{
    if (QCoreApplication::instance() == nullptr) {
        static int argc = 1;
        static char name[] = "test_plankeep_dialogs_widgets";
        static char* argv[] = {name, nullptr};
        static QApplication* application = new QApplication(argc, argv);
        (void)application;
    }
}

struct ApplicationScope {
    ApplicationScope() { EnsureApplication(); }
};

template <class Control = QWidget>
Control* Find(const QWidget* window, int id)
{
    return window->findChild<Control*>(QString::number(id));
}

inline void Click(const QWidget* window, int id)
{
    QAbstractButton* button = Find<QAbstractButton>(window, id);
    if (button != nullptr) {
        QTest::mouseClick(button, Qt::LeftButton);
    }
}

// Acts on the next modal window of the kind once it is shown (from inside
// its run).
template <class Window>
void OnNextModal(std::function<void(Window*)> act, int triesLeft = 300)
{
    QTimer::singleShot(10, [act, triesLeft] {
        auto* modal = dynamic_cast<Window*>(QApplication::activeModalWidget());
        if (modal != nullptr && modal->isVisible()) {
            act(modal);
        } else if (triesLeft > 0) {
            OnNextModal<Window>(act, triesLeft - 1);
        }
    });
}

inline void ShowActive(QWidget* window)
{
    window->show();
    window->activateWindow();
    (void)QTest::qWaitForWindowActive(window);
}

inline QImage Grab(QWidget* window, const char* name)
{
    const QImage image = window->grab().toImage();
    const QByteArray folder = qgetenv("VRD_GRAB_DIR");
    if (!folder.isEmpty()) {
        image.save(QDir(QString::fromLocal8Bit(folder)).filePath(QString::fromLatin1(name) + QStringLiteral(".png")));
    }
    return image;
}

}  // namespace dialogtest
