#pragma once
// How the tool bars reach the commands: the command layer's shared action
// of a command, with the command's image, and a button's tool tip (the
// tool-bar name of the command) and prompt.

#include "platform/WinTypes.h"

#include <QString>

class CommandLayer;
class QAction;

namespace ToolBarCommands {

// The shared action of the command; its icon is the command's image.
QAction* Action(CommandLayer* commands, UINT commandId);
// The command's name on a tool bar; empty for an unknown command.
QString ToolTip(UINT commandId);
// The prompt the status bar shows while the pointer is on the button; empty
// when the command has none of its own.
QString Prompt(UINT commandId);

}  // namespace ToolBarCommands
