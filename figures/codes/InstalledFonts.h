#pragma once
// The installed fonts as a font enumeration: one entry per family and
// character set (from the writing systems the family supports), families
// in the font database's order. Needs a GUI application object.

#include "figures/codes/FontFaceCollector.h"

#include <vector>

class InstalledFonts {
public:
    static std::vector<EnumeratedFont> Enumerate();
};
