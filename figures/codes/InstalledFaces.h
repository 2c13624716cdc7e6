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
// The JWW import asks by exact name, the PDF import by the beginning of a
// name; both share the one collection.

#include "figures/codes/CDrawFont.h"
#include "figures/codes/FontFaceCollector.h"

#include <QString>

#include <functional>
#include <vector>

class InstalledFaces {
public:
    using Source = std::function<std::vector<EnumeratedFont>()>;

    // The face record of an installed face; FALSE for an empty name or a
    // face that is not installed, the record then untouched.
    static BOOL FindFace(const QString& faceName, CDrawFont& record);
    // The first horizontal face, in the order the font picker lists them
    // (sorted with case ignored), whose name begins with `prefix` (case
    // ignored); FALSE when none does.
    static BOOL FindByPrefix(const QString& prefix, CDrawFont& record);
    // The enumeration the lists are built from (InstalledFonts::Enumerate
    // when empty, or without a GUI application object nothing); the lists are
    // built anew at the next question. Returns the source set before.
    static Source SetSource(Source source);
};
