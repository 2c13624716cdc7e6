#pragma once
// The visual styles 42000 to 42010 as Qt styles and palettes. Every style is
// Qt's Fusion style; the ids differ in their palette: the basic, native and
// Windows 7 looks keep Fusion's own light palette, the others tint it after
// the look they are named for (blue, black, silver, aqua, ...). An id
// outside the range gets the aqua palette, as the newest tinted look.

#include "platform/WinTypes.h"

#include <QPalette>

namespace VisualStyles {

// The menu texts of the styles the visual-theme menu offers (42006 to
// 42009); empty for the others.
QString MenuText(UINT id);
// The palette of a style id.
QPalette Palette(UINT id);
// Installs the style and palette for the whole application.
void Apply(UINT id);

}  // namespace VisualStyles
