#pragma once
// The process-wide code tables as the program's start leaves them: the
// eight table initialisations in their order, then the font scan that puts
// the standard faces and the user's default text face into the font table.
// Drivers that paint without the program (drawing-probe, benchmarks) call
// the same, so their texts find the fonts the program's texts find.

#include <QString>

class CDrawFont;

// Adds to the global font table, in this order and each only when the face
// is available: "ＭＳ ゴシック", "ＭＳ 明朝", "@ＭＳ ゴシック", "@ＭＳ 明朝",
// then the profile's default text face (section "String Style": "Direct" 1
// as it is, 2 with "@" in front; "FontFaceName", default "ＭＳ ゴシック").
// A face is available when it, or the installed font that stands in for it,
// is installed. A face already listed or a 1025th face is refused.
void InitFontCodeTable();

namespace StartupTables {

// The code tables in the order the program fills them at start: groups,
// layers, colours, pen types, pen widths, fonts (emptied), dot shapes and
// arrows.
void InitializeCodeTables();

// The code tables, then InitFontCodeTable.
void Initialize();

// The font record of a face when it is available (see InitFontCodeTable):
// its character sets those of the installed family behind it; FALSE when
// no installed family stands behind the face.
bool AvailableFace(const QString& faceName, CDrawFont& font);

}  // namespace StartupTables
