#pragma once
// The layer lists of the attribute dialogs: the names of a document's
// layers, codes 1 to 256 in order (a name used twice is listed twice), the
// entry that shows a layer code, and the code an entry's name stands for
// (the document's first layer of that name). Without a document the lists
// are empty and every name gives 0.

#include "platform/WinTypes.h"

#include <QString>
#include <QStringList>

class CVrdDoc;

namespace LayerChoice {

QStringList Names(const CVrdDoc* doc);
// The entry of the layer's name; 0 when the code or its name is missing.
int IndexOf(const CVrdDoc* doc, UINT code);
UINT CodeNamed(const CVrdDoc* doc, const QString& name);

}  // namespace LayerChoice
