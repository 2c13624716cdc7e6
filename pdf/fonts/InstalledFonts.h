#pragma once
// The installed fonts by name: PDF fonts name their typeface by PostScript
// name, the drawing by the family name the system offers. The scan reads the
// naming table of every font file in the fonts folders and maps each
// PostScript name to its family name (the Japanese one when the font has it).

#include "platform/CMap.h"

#include <QString>
#include <QStringList>

class CQztFontInfo;

using FontNameMap = CMap<QString, const QString&, QString, const QString&>;

// Every existing folder of the system's font locations, the user's first
// (~/.local/share/fonts, ..., /usr/share/fonts).
QStringList SystemFontFolders();

// Appends the path of every file with the extension ttf, ttc or otf (in any
// case) below the folders, walked recursively in name order. Each real folder
// and each real file is visited once, so links among folders never loop.
void ListFontFiles(QStringList& files, const QStringList& folders = SystemFontFolders());

// Adds the names of every font the reader holds: for records of platform 3,
// family (name 1) in language 1033, then 1041, and PostScript name (name 6)
// in 1033 or 1041. A font with both names maps PostScript name to family,
// replacing an entry of an earlier font. Nothing when not every font has a
// naming table.
void CollectFontNames(const CQztFontInfo& info, FontNameMap& map);

// Reads the files one at a time and collects their names into the map.
// Returns the number of fonts read from files whose fonts all have a
// naming table.
int ReadFontNames(const QStringList& files, FontNameMap& map);

// The map of the installed fonts, scanned on first use and kept for the
// process: the scan reads every font file (about 0.1 s with a few dozen
// families) and the installed fonts do not change under a running import.
const FontNameMap& InstalledFontNames();
