#pragma once
// Opening a file in the program the desktop associates with it. The file
// goes to the desktop as a file URL (QDesktopServices::openUrl), never as a
// command line, so no part of its name is run. Tests install an opener of
// their own that records the URL instead.

#include <QUrl>

#include <functional>

namespace DesktopOpen {

// Answers whether the associated program could be started.
using Opener = std::function<bool(const QUrl& url)>;

// Installs the opener; an empty one restores the desktop's. Returns the
// previously installed opener (empty for the desktop's).
Opener Install(Opener opener);

// Opens a local file; false for an empty path or when nothing could start.
bool OpenLocalFile(const QString& path);

}  // namespace DesktopOpen
