#pragma once
// The names of the files in an update cabinet, checked before anything is
// written: a name must stay inside the extraction folder. Both '\' and '/'
// separate folders; a name may not be absolute, start with a drive, hold an
// empty, "." or ".." part or a control character, and its UTF-8 form may
// not pass kMaxPartBytes per part or kMaxPathBytes in all.

#include <QByteArray>
#include <QString>

namespace CabinetEntryNames {

inline constexpr qsizetype kMaxPartBytes = 255;
inline constexpr qsizetype kMaxPathBytes = 4096;

enum class Encoding { utf8, cp932 };

// The name as a relative path with '/' separators, or an empty string when
// the name is refused. UTF-8 names that do not decode are refused.
QString ConfinedPath(const QByteArray& rawName, Encoding encoding);

}  // namespace CabinetEntryNames
