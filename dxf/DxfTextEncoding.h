#pragma once
// Which encoding the text of a DXF file uses: files of version AC1021 and
// later are UTF-8 whatever their $DWGCODEPAGE says; older files use the code
// page that $DWGCODEPAGE names, and code page 932 when it is missing or
// unknown (Japanese files without a header are the common case).

#include <QByteArray>
#include <QString>

namespace DxfTextEncoding {

// The iconv name for a drawing's $ACADVER and $DWGCODEPAGE values.
QByteArray ForDrawing(const QString& acadVersion, const QString& dwgCodePage);

}  // namespace DxfTextEncoding
