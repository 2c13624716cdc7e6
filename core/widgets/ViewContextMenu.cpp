/*
 * Builds the view's context menu from a fixed table and leaves showing it to the caller. The
 * entries are connected to nothing here; a command carries its ID as the action's data. A non-null
 * owner deletes the menu with itself.
 */
#include "core/widgets/ViewContextMenu.h"

#include <QMenu>

namespace {

struct MenuRow {
    unsigned id;  // 0: a separator
    const char* label;
    const char* shortcut;
};

// Menu 2020 in order.
constexpr MenuRow kEditMenu[] = {
    {42029, "元に戻す(&U)", "Ctrl+Z"},
    {42030, "やり直し(&R)", "Ctrl+Y"},
    {0, nullptr, nullptr},
    {42101, "削除(&D)", ""},
    {42102, "全て削除(&E)", ""},
    {0, nullptr, nullptr},
    {57635, "切り取り(&T)", "Ctrl+X"},
    {57634, "コピー(&C)", "Ctrl+C"},
    {57637, "貼り付け(&P)", "Ctrl+V"},
    {0, nullptr, nullptr},
    {42125, "属性変更(&A)", ""},
    {42128, "文字再編集(&Z)", ""},
    {0, nullptr, nullptr},
    {42099, "グループ化（&G）", ""},
    {42155, "グループ解除(&Q)", ""},
};

}  // namespace

QMenu* CreateViewContextMenu(QWidget* owner)
{
    auto* menu = new QMenu(owner);
    menu->setTitle(QStringLiteral("編集"));
    for (const MenuRow& row : kEditMenu) {
        // Separator rows must stop here, because their shortcut is null and the test below reads
        // its first character.
        if (row.id == 0) {
            menu->addSeparator();
            continue;
        }
        QString text = QString::fromUtf8(row.label);
        // The shortcut text stands after a tab in the label.
        if (row.shortcut[0] != '\0') {
            // Text after the tab is only displayed; it sets no shortcut on the action.
            text += QLatin1Char('\t') + QString::fromUtf8(row.shortcut);
        }
        QAction* action = menu->addAction(text);
        action->setData(row.id);
    }
    return menu;
}
