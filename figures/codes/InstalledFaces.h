#pragma once
// Whether a font face is installed, and the face record that the font table
// takes for it, without a widget: the installed fonts are collected once
// per process into the faces of both writing modes (FontFaceCollector), and
// every later question is answered from those lists. A face name with "@"
// in front is sought among the vertical faces.
//
// The Japanese faces that drawings name (the MS Gothic and Mincho families
// and their "@" forms) are drawn with the fonts FontMapper puts in their
// place; they count as installed under their own names, with character set
// 128, although no font on the system carries those names.
//
// Used on the user-interface thread only.

#include "figures/codes/CDrawFont.h"
#include "figures/codes/FontFaceCollector.h"

#include <QString>

#include <vector>

class InstalledFaces {
public:
    using Source = std::vector<EnumeratedFont> (*)();

    // The face record of an installed face; FALSE for an empty name or a
    // face that is not installed, the record then untouched.
    static BOOL FindFace(const QString& faceName, CDrawFont& record);
    // The enumeration the lists are built from (InstalledFonts::Enumerate
    // when null, or without a GUI application object nothing); the lists are
    // built anew at the next question.
    static void SetSource(Source source);
};
