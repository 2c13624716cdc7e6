#pragma once
// Widgets need an application object; the tests run on the offscreen platform.

#include <QApplication>

namespace widgettest {

inline void EnsureApplication()
{
    if (QCoreApplication::instance() == nullptr) {
        static int argc = 1;
        static char name[] = "test_figbase";
        static char* argv[] = {name, nullptr};
        static QApplication* application = new QApplication(argc, argv);
        (void)application;
    }
}

// A first base or member of a fixture, so that the application exists
// before the fixture's widgets are made.
struct ApplicationScope {
    ApplicationScope() { EnsureApplication(); }
};

}  // namespace widgettest
