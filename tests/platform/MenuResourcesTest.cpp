/*
 * Registers menus under numeric IDs and checks what can be looked up, shown and run from them. A
 * Registration object keeps its menu known for as long as it lives, and QtMenus builds QMenus and
 * menu bars from the registered items. Their actions go through a CommandLayer, which asks its
 * route source for the targets that update and run a command. The registry is shared by the tests,
 * so each uses its own menu ID.
 */
#include "platform/MenuResources.h"

#include "platform/CommandLayer.h"
#include "platform/widgets/QtMenus.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <gtest/gtest.h>

#include <optional>

// Menus live while their library's registration does; a later registration
// of the same ID wins until it ends.
TEST(MenuResourcesTest, RegistrationsComeAndGo)
{
    constexpr UINT kMenu = 990300;
    EXPECT_EQ(MenuResources::Find(kMenu), nullptr);
    {
        const MenuResources::Registration first(kMenu, {{990301, u"最初(&F)"}});
        ASSERT_NE(MenuResources::Find(kMenu), nullptr);
        // Optional, so that the later registration can be ended by reset() while the first one
        // lives on.
        std::optional<MenuResources::Registration> second;
        second.emplace(kMenu, std::initializer_list<MenuItem>{{990302, u"後(&L)"}});
        EXPECT_EQ(MenuResources::Find(kMenu)->front().id, 990302u);
        // While the first menu is covered, its items cannot be found by command ID either.
        EXPECT_TRUE(MenuResources::CommandText(990301).isEmpty());
        second.reset();
        EXPECT_EQ(MenuResources::CommandText(990301), QStringLiteral("最初(&F)"));
    }
    EXPECT_EQ(MenuResources::Find(kMenu), nullptr);
    EXPECT_TRUE(MenuResources::CommandText(990301).isEmpty());
}

// A registered menu becomes QMenus with the same items, separators and
// sub-menus; showing a menu runs its items' update handlers, choosing an
// item runs its command.
TEST(MenuResourcesTest, PopupMenuHoldsTheItemsAndUpdatesThemBeforeShowing)
{
    constexpr UINT kMenu = 990400;
    const MenuResources::Registration menu(
        kMenu, {{u"表示(&V)", {{990401, u"全体表示(&A)"}}},
                {u"右クリック",
                 {{990402, u"元に戻す(&U)\tCtrl+Z"},
                  MenuItem::Separator(),
                  {u"要素選択(&I)", {{990403, u"矩形選択(&R)"}}},
                  {990404, u"グループ解除(&Q)"}}}});
    UINT ran = 0;
    CommandTarget view;
    view.MapCommand(990402, [&](UINT id) { ran = id; }, [](UINT, CCmdUI& cmdUI) { cmdUI.SetCheck(); });
    view.MapCommand(990403, [&](UINT id) { ran = id; });
    CommandLayer commands;
    // The lambda and the route refer to `view`, so it must outlive the menus. The popup belongs to
    // `owner`, which is declared later and so is destroyed first.
    commands.SetRouteSource([&] { return CommandRoute{&view}; });

    // The index picks a top-level entry counted from 0. The menu has two, so 2 is past the end and
    // gives null.
    EXPECT_EQ(QtMenus::CreatePopup(kMenu, 2, commands, nullptr), nullptr);
    QWidget owner;
    QMenu* popup = QtMenus::CreatePopup(kMenu, 1, commands, &owner);
    ASSERT_NE(popup, nullptr);
    const QList<QAction*> items = popup->actions();
    ASSERT_EQ(items.size(), 4);
    EXPECT_EQ(items[0]->text(), QStringLiteral("元に戻す(&U)\tCtrl+Z"));
    // The part after the tab is text for the eye; no shortcut is set on the action.
    EXPECT_TRUE(items[0]->shortcut().isEmpty());
    EXPECT_TRUE(items[1]->isSeparator());
    ASSERT_NE(items[2]->menu(), nullptr);
    EXPECT_EQ(items[2]->menu()->actions().at(0)->text(), QStringLiteral("矩形選択(&R)"));
    EXPECT_EQ(items[3]->text(), QStringLiteral("グループ解除(&Q)"));

    // Emitted by hand, which runs the update handlers without opening a window.
    emit popup->aboutToShow();
    EXPECT_TRUE(items[0]->isChecked());
    EXPECT_TRUE(items[0]->isEnabled());
    EXPECT_FALSE(items[3]->isEnabled());  // no target handles it

    items[2]->menu()->actions().at(0)->trigger();
    EXPECT_EQ(ran, 990403u);

    QMenuBar bar;
    QtMenus::FillMenuBar(bar, kMenu, commands);
    // The menu bar takes both top-level entries, where a popup takes the items of one.
    ASSERT_EQ(bar.actions().size(), 2);
    EXPECT_EQ(bar.actions().at(0)->text(), QStringLiteral("表示(&V)"));
}
