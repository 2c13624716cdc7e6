#pragma once
// The drawing view's context menu "編集" (menu 2020): undo and redo,
// delete, the clipboard, attributes and text, grouping. Each action carries
// its command id as data; choosing one sends nothing. The window uses it
// while no command layer with the registered menu is at hand.

class QMenu;
class QWidget;

// A new menu owned by `owner`; the caller shows it and lets it delete itself.
QMenu* CreateViewContextMenu(QWidget* owner);
