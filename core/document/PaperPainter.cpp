#include "core/document/PaperPainter.h"

#include "core/document/CVrdDoc.h"
#include "platform/CDC.h"

#include <algorithm>
#include <cmath>
#include <limits>

QImage PaperPainter::Paint(CVrdDoc& doc, int dpi)
{
    const CDrawingPaper& paper = doc.DrawingPaper();
    if (paper.IsDrawingPaperEmpty() || dpi < 1 || dpi > kMaxDpi) {
        return QImage();
    }
    const CSize sizeMm = paper.PaperSize();
    const qint64 width = std::llround(static_cast<double>(sizeMm.cx) * dpi / 25.4);
    const qint64 height = std::llround(static_cast<double>(sizeMm.cy) * dpi / 25.4);
    if (width < 1 || height < 1 || width > kMaxPixels / height) {
        return QImage();
    }
    // One paper millimetre is window scale x drawing scale logical units.
    const qint64 unitsPerMm = static_cast<qint64>(CVrdDoc::kWindowScale) * std::max(doc.DrawScale(), 1);
    const qint64 extentX = sizeMm.cx * unitsPerMm;
    const qint64 extentY = sizeMm.cy * unitsPerMm;
    if (extentX > std::numeric_limits<int>::max() || extentY > std::numeric_limits<int>::max()) {
        return QImage();
    }
    QImage image(static_cast<int>(width), static_cast<int>(height), QImage::Format_ARGB32);
    // The sheet in the document's paper colour, as the screen shows it: on
    // black paper colour 1 is drawn as colour 8 (white), which a white
    // sheet would hide.
    const COLORREF paperColor = doc.PaperColor();
    image.fill(QColor(GetRValue(paperColor), GetGValue(paperColor), GetBValue(paperColor)));
    CDC dc;
    if (!dc.AttachImage(&image)) {
        return QImage();
    }
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(static_cast<int>(extentX), static_cast<int>(extentY));
    dc.SetViewportExt(static_cast<int>(width), -static_cast<int>(height));
    dc.SetViewportOrg(0, static_cast<int>(height));
    // The whole sheet is painted: the area a view painted last must not
    // leave elements out.
    const CRect sheet(0, 0, static_cast<int>(extentX), static_cast<int>(extentY));
    doc.SetViewRect(&sheet, CVrdDoc::kWindowScale);
    doc.RedrawDocData(&dc, 0);
    dc.Flush();
    dc.DeleteDC();
    return image;
}
