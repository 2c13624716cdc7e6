#pragma once
// The user's default text style, kept in the profile section "String
// Style": sizes as "%.6f" text, the three styles as "ON"/"OFF", direction,
// base point and character set as integers, the font by its face name and
// the colour by its shown name, both turned into codes of the process-wide
// tables (0 for a name they lack) when read and back into names when written.

#include "core/document/DocumentDialogs.h"

#include <QString>

namespace StringStyleProfile {

// Whether a vertical style's face is looked up with "@" in front (the text
// input dialog) or by the name as stored (the text-style command).
enum class VerticalFace { asStored, withAtSign };

TextStyleValues Read(VerticalFace verticalFace);
void Write(const TextStyleValues& values);
// "FirstString": the string a new text offers.
QString FirstString();

}  // namespace StringStyleProfile
