#pragma once
// The colours in which the drawing view paints eight parts of the screen,
// kept in the profile section "WindowColor" in three sets (themes): each
// part's key is its key word followed by the theme number ("Background0"),
// the value an integer holding the COLORREF; "ThemeNumber" names the theme
// in force. The document reads them and the window colour page edits them,
// both through these names and defaults.

#include "platform/WinTypes.h"

#include <QString>

#include <array>

namespace WindowColorProfile {

// The parts in the order of the page's list and of the colour array.
enum Part : int {
    background,
    paper,
    paperShadow,
    paperFrame,
    gridLine,
    crossCursor,
    rubberBand,
    selection,
};
inline constexpr int kPartCount = 8;
inline constexpr int kThemeCount = 3;

using Colors = std::array<COLORREF, kPartCount>;

QString Section();                 // "WindowColor"
QString ThemeNumberKey();          // "ThemeNumber"
// The key word of a part ("PaperShdow" is spelt so in every profile).
QString KeyWord(int part);
// The key of a part in a theme: "Background0".
QString Key(int part, int theme);
// The part's colour when its key is absent (every theme has the same).
COLORREF DefaultColor(int part);
// The list texts of the parts and the names of the themes.
QString PartName(int part);
QString ThemeName(int theme);

// "ThemeNumber", 0 when absent.
int ReadThemeNumber();
// The eight colours of a theme, each its default when absent.
Colors ReadColors(int theme);
// "ThemeNumber" and the eight colours of that theme.
void Write(int theme, const Colors& colors);

}  // namespace WindowColorProfile
