/*
 * Draws one layer onto an image in two mapping steps and then by element kind. Paint turns the
 * paper size into logical units at the layer's truncated scale, PreparePictDC sets the units per
 * inch, and SetOffsetPictOrg centres and zooms that mapping, so the two must run in this order. If
 * either returns FALSE, the image keeps only its background. The helpers then walk the document's
 * maps, pick the elements of the layer code, and draw later kinds over earlier ones.
 */
#include "core/dialogs/LayerPreviewPainter.h"

#include "core/document/CJOleData.h"
#include "core/document/CVrdDoc.h"
#include "core/document/DocumentPainting.h"
#include "platform/CDC.h"
#include "platform/CPen.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

constexpr UINT kWindowScale = CVrdDoc::kWindowScale;
constexpr qint64 kIntMax = std::numeric_limits<int>::max();
// Pen mode of SelectDrawPen that takes the colour code's colour.
constexpr UINT kColorFromCode = 0;

// Draws a copy of a curve, text, dimension or leader of the layer, built
// at the layer's scale, in its own colour (a selected element too).
template <class T>
void PaintCopy(CVrdDoc& doc, CDC& dc, const T& stored, const CDrawLayer& layer, UINT scale, int measureMode)
{
    // The copy takes the deselection, the colour change and the layer scale, so the stored element
    // keeps its own state. The colour must be settled before the pen is chosen, because
    // SelectDrawPen is given the copy's colour code.
    T copy(stored);
    if (copy.IsDataSelect()) {
        copy.ChangeSelectState(0);
    }
    const UINT shown = DocumentPainting::ShownColorCode(copy.ColorCode(), doc.PaperColor(), false);
    copy.ChangeColorCode(shown);
    copy.InitializeDrawElements(kWindowScale, scale, layer);
    CPen* pen = doc.SelectDrawPen(copy.ColorCode(), kColorFromCode, copy.TypeCode(), copy.WidthCode(), FALSE, 0);
    CPen* previous = pen ? dc.SelectObject(pen) : nullptr;
    UINT windowScale = kWindowScale;
    UINT drawScale = scale;
    UINT layerScale = scale;
    copy.DrawShape(&dc, windowScale, drawScale, layerScale, 0, 0, measureMode, 0);
    if (previous) {
        dc.SelectObject(previous);
    }
}

template <class T>
void PaintKind(CVrdDoc& doc, CDC& dc, UINT code, const CDrawLayer& layer, UINT scale, int measureMode = 0)
{
    // Each call walks the whole map of its type, so the cost grows with the document and not with
    // the layer.
    doc.DrawDataMap<T>().ForEach([&](UINT, const T& element) {
        if (element.LayerCode() == code) {
            PaintCopy(doc, dc, element, layer, scale, measureMode);
        }
    });
}

// Hatchings are clipped to their outlines; a black one on black paper is
// drawn inverted, so it shows.
template <class Hatch>
void PaintHatchings(CVrdDoc& doc, CDC& dc, UINT code, UINT scale, int paintFlag)
{
    const ElementMap<CCompoundCurve>& outlines = doc.DrawDataMap<CCompoundCurve>();
    // The lookup refers to the document's own outline map, so a hatching finds its curves by ID
    // whatever layer they are on.
    const CHatching::CurveLookup findOutline = [&outlines](UINT id) { return outlines.PLookup(id); };
    doc.DrawDataMap<Hatch>().ForEach([&](UINT, const Hatch& stored) {
        if (stored.LayerCode() != code) {
            return;
        }
        Hatch copy(stored);
        if (copy.IsDataSelect()) {
            copy.ChangeSelectState(0);
        }
        // The raster mode is saved for each hatching and restored even when no frame could be
        // made, so the inversion doesn't reach the next element.
        const int previousRop = dc.GetROP2();
        if (doc.PaperColor() == 0 && copy.ColorCode() == DocumentPainting::kBlackColorCode) {
            dc.SetROP2(R2_NOTCOPYPEN);
        }
        UINT windowScale = kWindowScale;
        UINT drawScale = scale;
        UINT layerScale = scale;
        if (copy.CreateHatchingFrame(&dc, windowScale, 1.0, findOutline)) {
            copy.DrawShape(&dc, windowScale, drawScale, layerScale, 0, 0, paintFlag, 0);
        }
        dc.SetROP2(previousRop);
    });
}

void PaintPicturesAndOle(CVrdDoc& doc, CDC& dc, UINT code, UINT scale)
{
    UINT windowScale = kWindowScale;
    UINT drawScale = scale;
    UINT layerScale = scale;
    // Pictures and OLE objects are drawn directly, not from copies as the other kinds are, and
    // null entries are skipped.
    doc.PictureMap().ForEach([&](UINT, CVrdPicture* picture) {
        if (picture && picture->LayerCode() == code) {
            picture->DrawShape(&dc, windowScale, drawScale, layerScale, 0, 0, 0, 0);
        }
    });
    for (qsizetype i = 0; i < doc.OleDataIds().GetSize(); ++i) {
        CJOleData* element = doc.OleData(i);
        if (element && element->LayerCode() == code) {
            element->DrawShape(&dc, windowScale, drawScale, layerScale, 0, 0, 0, 0);
        }
    }
}

}  // namespace

BOOL LayerPreviewPainter::PreparePictDC(CDC* dc, UINT scale)
{
    // Logical units on one inch: with a window scale of 100 and a scale of 50, 100 * 25.4 * 50 =
    // 127000. A scale of 0 gives 0 and is refused below, before the context is touched.
    const double extent = std::trunc(static_cast<double>(kWindowScale) * 25.4 * scale);
    if (!dc || !(extent >= 1.0) || extent > static_cast<double>(kIntMax)) {
        return FALSE;
    }
    dc->SetMapMode(MM_ANISOTROPIC);
    dc->SetViewportExt(dc->GetDeviceCaps(LOGPIXELSX), dc->GetDeviceCaps(LOGPIXELSY));
    const int units = static_cast<int>(extent);
    dc->SetWindowExt(units, -units);
    return TRUE;
}

BOOL LayerPreviewPainter::SetOffsetPictOrg(CDC* dc, const CRect& previewRect, const CRect& paperRect)
{
    if (!dc) {
        return FALSE;
    }
    CRect preview = previewRect;
    CRect paper = paperRect;
    preview.NormalizeRect();
    paper.NormalizeRect();
    // The paper less one pixel on each side.
    CSize reduced(paper.Width(), paper.Height());
    dc->LPtoDP(&reduced);
    reduced.cx = std::abs(reduced.cx);
    reduced.cy = std::abs(reduced.cy);
    if (reduced.cx > 2 && reduced.cy > 2) {
        reduced.cx -= 2;
        reduced.cy -= 2;
    }
    dc->DPtoLP(&reduced);
    reduced.cx = std::abs(reduced.cx);
    reduced.cy = std::abs(reduced.cy);
    const double ratioX = reduced.cx != 0 ? static_cast<double>(preview.Width()) / reduced.cx : 0.0;
    const double ratioY = reduced.cy != 0 ? static_cast<double>(preview.Height()) / reduced.cy : 0.0;
    // Whole percent, rounded to the nearest: a tighter ratio of 0.456 gives 46. A missing width or
    // height has ratio 0, so the zoom is 0 and the call ends before the mapping changes.
    const qint64 zoom = static_cast<qint64>(std::floor(std::min(ratioX, ratioY) * 100.0 + 0.5));
    if (zoom <= 0) {
        return FALSE;
    }
    const CSize extent = dc->GetWindowExt();
    // A larger window extent shrinks the drawing: 127000 at zoom 46 becomes 12700000 / 46 =
    // 276086. Small zooms multiply the extent up to a hundredfold, hence the 64-bit arithmetic and
    // the range check.
    const qint64 scaledX = static_cast<qint64>(extent.cx) * 100 / zoom;
    const qint64 scaledY = static_cast<qint64>(extent.cy) * 100 / zoom;
    if (scaledX == 0 || scaledY == 0 || std::llabs(scaledX) > kIntMax || std::llabs(scaledY) > kIntMax) {
        return FALSE;
    }
    // The centre must be converted while the old mapping still holds; the calls below move the
    // origins and change the extent.
    CPoint centre = preview.CenterPoint();
    dc->LPtoDP(&centre);
    dc->OffsetViewportOrg(centre.x, centre.y);
    // Half the size is used, not the rectangle's own corner, so the paper is expected to start at
    // 0,0 as Paint passes it.
    dc->OffsetWindowOrg(reduced.cx / 2, reduced.cy / 2);
    dc->SetWindowExt(static_cast<int>(scaledX), static_cast<int>(scaledY));
    return TRUE;
}

void LayerPreviewPainter::Paint(CVrdDoc& doc, UINT code, const CSize& paperMm, QImage& image)
{
    const COLORREF background = doc.BkGndColor();
    image.fill(QColor(GetRValue(background), GetGValue(background), GetBValue(background)));
    CDrawLayer layer;
    if (image.isNull() || !doc.SearchLayerData(code, layer)) {
        return;
    }
    const UINT scale = DocumentPainting::TruncatedLayerScale(layer.LayerScale());
    const qint64 unitsPerMm = static_cast<qint64>(kWindowScale) * scale;
    // A 420 mm side at window scale 100 and layer scale 100 is 4200000 units; at layer scale
    // 100000 it is 4200000000, beyond a 32-bit int, and nothing is painted over the background.
    const qint64 paperX = paperMm.cx * unitsPerMm;
    const qint64 paperY = paperMm.cy * unitsPerMm;
    if (paperX <= 0 || paperY <= 0 || paperX > kIntMax || paperY > kIntMax) {
        return;
    }
    CDC dc;
    if (!dc.AttachImage(&image)) {
        return;
    }
    if (PreparePictDC(&dc, scale)) {
        CRect preview(0, 0, image.width(), image.height());
        dc.DPtoLP(&preview);
        preview.NormalizeRect();
        const CRect paper(0, 0, static_cast<int>(paperX), static_cast<int>(paperY));
        if (SetOffsetPictOrg(&dc, preview, paper)) {
            dc.FillSolidRect(&paper, doc.PaperColor());
            PaintPicturesAndOle(doc, dc, code, scale);
            PaintKind<CDotMarker>(doc, dc, code, layer, scale);
            PaintKind<CDSline>(doc, dc, code, layer, scale);
            PaintKind<CDCline>(doc, dc, code, layer, scale);
            PaintKind<CDCircle>(doc, dc, code, layer, scale);
            PaintKind<CDArc>(doc, dc, code, layer, scale);
            PaintKind<CDEllipse>(doc, dc, code, layer, scale);
            PaintKind<CDEllipseArc>(doc, dc, code, layer, scale);
            PaintKind<CDSpline>(doc, dc, code, layer, scale);
            PaintKind<CJChar>(doc, dc, code, layer, scale);
            PaintKind<CLineMeasure>(doc, dc, code, layer, scale, 1);
            PaintKind<CAngleMeasure>(doc, dc, code, layer, scale, 1);
            PaintKind<CRadiusMeasure>(doc, dc, code, layer, scale, 1);
            PaintKind<CDiametMeasure>(doc, dc, code, layer, scale, 1);
            PaintKind<CDrawerLine>(doc, dc, code, layer, scale, 1);
            PaintHatchings<CHatchPaint>(doc, dc, code, scale, 0);
            PaintHatchings<CHatchValue>(doc, dc, code, scale, 1);
        }
    }
    dc.Flush();
    dc.DeleteDC();
}
