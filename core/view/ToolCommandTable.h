#pragma once
// The commands that make one interactive tool current: for each, the tool's
// family and type, the prompt shown before the start and what else the
// command does. The view's command handlers run from this table.

#include "platform/WinTypes.h"

#include <span>

enum class ToolFamily { draw, edit, insert };

enum class ToolStart {
    plain,
    // The cross cursor on after the start; editing tools also take the
    // view's grid adherence and repaint.
    crossCursor,
    // After the start the tool opens its dialog.
    dialog,
    // After the start the tool's dialog does the work; then the default command.
    dialogThenDefault,
    // With a selection: cross cursor, grid adherence and "base point" prompt
    // after the start; without: the "select, end with right click" prompt.
    selectionDependent,
};

enum class ToolUpdate {
    // Checked while the family's current type is the command's type.
    checkType,
    // Always enabled, never checked.
    none,
    // Enabled only while the selection set is not empty, never checked.
    selection,
};

struct ToolCommand {
    UINT id;
    ToolFamily family;
    int type;
    // The prompt string before the start (0 for none) and its two inserts.
    UINT promptId;
    const char16_t* name;
    const char16_t* second;
    ToolStart start;
    ToolUpdate update;
};

namespace ToolCommandTable {

std::span<const ToolCommand> Rows();
// The row of the command; null when it starts no tool.
const ToolCommand* Find(UINT id);

}  // namespace ToolCommandTable
