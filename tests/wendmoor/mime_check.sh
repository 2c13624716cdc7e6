#!/bin/sh
# mime_check.sh CMAKE BUILD_DIR PREFIX
# Installs the desktop files into PREFIX and asks xdg-mime for the type of
# a .vrd file with only that prefix's MIME database in view.
cmake="$1"
build="$2"
prefix="$3"
rm -rf "$prefix"
"$cmake" --install "$build" --prefix "$prefix" --component desktop >/dev/null || exit 1
test -f "$prefix/share/mime/packages/wendmoor-orvix.xml" || { echo "MIME package not installed"; exit 1; }
test -f "$prefix/share/applications/wendmoor.desktop" || { echo "desktop entry not installed"; exit 1; }
command -v update-mime-database >/dev/null && update-mime-database "$prefix/share/mime"
printf 'CREATED BY TAVREL_CAD' > "$prefix/plan.vrd"
# A desktop whose type lookup goes through the shared MIME database (gio).
XDG_DATA_HOME="$prefix/share" XDG_DATA_DIRS="$prefix/share" XDG_CURRENT_DESKTOP=GNOME \
  xdg-mime query filetype "$prefix/plan.vrd"
