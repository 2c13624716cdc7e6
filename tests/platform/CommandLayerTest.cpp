#include "platform/CommandLayer.h"

#include "platform/MenuResources.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTest>
#include <QTimerEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>

namespace {

// A target that records which of the route's members ran a command.
struct RecordingTarget : CommandTarget {
    RecordingTarget(std::string* log, const char* name) : log(log), name(name) {}
    void Handle(UINT id)
    {
        MapCommand(id, [this](UINT ran) { *log += name + ":" + std::to_string(ran) + " "; });
    }
    std::string* log;
    std::string name;
};

}  // namespace

// The first target of view, document, frame, main frame and application that
// handles a command runs it; nobody else does.
TEST(CommandLayerTest, CommandsGoAlongTheRouteToTheFirstHandler)
{
    std::string log;
    RecordingTarget view(&log, "view"), document(&log, "doc"), frame(&log, "frame"), application(&log, "app");
    view.Handle(1);
    document.Handle(1);
    document.Handle(2);
    frame.Handle(3);
    application.Handle(4);
    CommandLayer commands;
    commands.SetRouteSource([&] { return CommandRoute{&view, &document, &frame, nullptr, &application}; });

    struct Case {
        UINT id;
        BOOL handled;
        std::string log;
    };
    const Case cases[] = {
        {1, TRUE, "view:1 "}, {2, TRUE, "doc:2 "}, {3, TRUE, "frame:3 "}, {4, TRUE, "app:4 "}, {5, FALSE, ""},
    };
    for (const Case& c : cases) {
        log.clear();
        EXPECT_EQ(commands.Execute(c.id), c.handled) << c.id;
        EXPECT_EQ(log, c.log) << c.id;
    }
}

// An update handler decides; without one along the whole route a command is
// enabled exactly when some target handles it.
TEST(CommandLayerTest, UpdateHandlersDecideAndOtherwiseAHandlerEnables)
{
    CommandTarget view, document;
    view.MapCommandRange(10, 19, [](UINT) {}, [](UINT id, CCmdUI& cmdUI) { cmdUI.SetCheck(id == 12 ? 1 : 0); });
    view.MapUpdate(30, [](UINT, CCmdUI& cmdUI) { cmdUI.Enable(FALSE); });
    document.MapCommand(30, [](UINT) {});
    document.MapCommand(31, [](UINT) {});
    CommandLayer commands;
    commands.SetRouteSource([&] { return CommandRoute{&view, &document}; });

    struct Case {
        UINT id;
        BOOL enabled;
        int check;
    };
    const Case cases[] = {{11, TRUE, 0}, {12, TRUE, 1}, {30, FALSE, 0}, {31, TRUE, 0}, {32, FALSE, 0}};
    for (const Case& c : cases) {
        CCmdUI cmdUI;
        commands.Update(c.id, cmdUI);
        EXPECT_EQ(cmdUI.IsEnabled(), c.enabled) << c.id;
        EXPECT_EQ(cmdUI.Check(), c.check) << c.id;
    }
}

// A button made while nothing handles its command starts disabled; once a
// view that handles it joins the route, an update handler that only sets
// the check mark leaves it enabled.
TEST(CommandLayerTest, ACheckOnlyUpdateEnablesACommandOnceItIsHandled)
{
    CommandTarget view;
    view.MapCommand(42, [](UINT) {}, [](UINT, CCmdUI& cmdUI) { cmdUI.SetCheck(1); });
    bool viewShown = false;
    CommandLayer commands;
    commands.SetRouteSource([&] { return CommandRoute{viewShown ? &view : nullptr}; });
    QAction* button = commands.Action(42);
    EXPECT_FALSE(button->isEnabled());
    viewShown = true;
    commands.RunIdlePass();
    EXPECT_TRUE(button->isEnabled());
    EXPECT_TRUE(button->isChecked());
    viewShown = false;
    commands.RunIdlePass();
    EXPECT_FALSE(button->isEnabled());
}

// Update handlers run in an idle pass after input, once for many events, and
// never after a timer event; the shared actions take their verdict.
TEST(CommandLayerTest, IdlePassFollowsInputButNotTimers)
{
    int updates = 0;
    bool enabled = true;
    CommandTarget view;
    view.MapCommand(
        40, [](UINT) {},
        [&](UINT, CCmdUI& cmdUI) {
            ++updates;
            cmdUI.Enable(enabled ? TRUE : FALSE);
        });
    CommandLayer commands;
    commands.SetRouteSource([&] { return CommandRoute{&view}; });
    QAction* action = commands.Action(40);
    QCoreApplication::processEvents();
    QWidget window;

    updates = 0;
    enabled = false;
    QTimerEvent timer(1);
    QCoreApplication::sendEvent(&window, &timer);
    QCoreApplication::processEvents();
    EXPECT_EQ(updates, 0);
    EXPECT_TRUE(action->isEnabled());

    QTest::mouseClick(&window, Qt::LeftButton);
    QTest::keyClick(&window, Qt::Key_A);
    EXPECT_EQ(updates, 0);  // the pass waits until the queued events are handled
    QCoreApplication::processEvents();
    EXPECT_EQ(updates, 1);
    EXPECT_FALSE(action->isEnabled());
}

// The shared action of a command carries the text of its menu item and runs
// the command.
TEST(CommandLayerTest, SharedActionTakesItsMenuTextAndRunsTheCommand)
{
    const MenuResources::Registration menu(990100, {{u"編集(&E)", {{990101, u"元に戻す(&U)\tCtrl+Z"}}}});
    int runs = 0;
    CommandTarget view;
    view.MapCommand(990101, [&](UINT) { ++runs; });
    CommandLayer commands;
    commands.SetRouteSource([&] { return CommandRoute{&view}; });
    QAction* action = commands.Action(990101);
    EXPECT_EQ(action, commands.Action(990101));
    EXPECT_EQ(action->text(), QStringLiteral("元に戻す(&U)\tCtrl+Z"));
    action->trigger();
    EXPECT_EQ(runs, 1);
}

// The keys of an accelerator table act on the drawing window only: a plain
// key typed into a field beside it sends no command, and a disabled
// command's key does nothing.
TEST(CommandLayerTest, AcceleratorsActOnlyWhileTheDrawingWindowHasTheFocus)
{
    constexpr UINT kTable = 990200;
    const CommandLayer::AcceleratorRegistration keys(
        kTable, {{Qt::Key_D, 990201}, {Qt::CTRL | Qt::Key_Z, 990202}, {Qt::Key_G, 990203}});
    EXPECT_EQ(CommandLayer::FindAccelerator(kTable, Qt::CTRL | Qt::Key_Z), 990202u);
    EXPECT_EQ(CommandLayer::FindAccelerator(kTable, QKeyCombination(Qt::Key_Z)), 0u);

    std::string log;
    RecordingTarget view(&log, "view");
    view.Handle(990201);
    view.Handle(990202);
    view.Handle(990203);
    view.MapUpdate(990203, [](UINT, CCmdUI& cmdUI) { cmdUI.Enable(FALSE); });
    CommandLayer commands;
    commands.SetRouteSource([&] { return CommandRoute{&view}; });

    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    auto* drawing = new QWidget;
    drawing->setFocusPolicy(Qt::StrongFocus);
    auto* field = new QLineEdit;
    layout->addWidget(drawing);
    layout->addWidget(field);
    drawing->addActions(commands.CreateAccelerators(kTable, drawing));
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    field->setFocus();
    QTest::keyClick(field, Qt::Key_D);
    EXPECT_EQ(log, "");
    EXPECT_EQ(field->text(), QStringLiteral("d"));

    drawing->setFocus();
    QTest::keyClick(drawing, Qt::Key_D);
    QTest::keyClick(drawing, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(drawing, Qt::Key_G);
    EXPECT_EQ(log, "view:990201 view:990202 ");
}
