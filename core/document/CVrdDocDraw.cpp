#include "core/document/CVrdDoc.h"

#include "core/document/StoreHolds.h"
#include "figures/elements/CDotMarker.h"
#include "figures/elements/CJChar.h"
#include "figures/geometry/CGeometry.h"
#include "platform/CDC.h"

#include <algorithm>
#include <limits>

namespace {

// Colour code drawn in place of code 1 (black) on black paper on screen.
constexpr UINT kBlackPaperColor = 8;
constexpr UINT kBlackColorCode = 1;
// Compound figures of this type are groups: their members are ordinary elements.
constexpr UINT kGroupFigureType = 3;
// Pen modes: 0 the colour code's colour; the document's selection drawing asks for 2.
constexpr UINT kColorFromCode = 0;
constexpr UINT kSelectionPenMode = 2;
constexpr UINT kCircleArrow[] = {3, 4, 7};
constexpr UINT kIntegralArrow = 8;
// Distance of the helper point that gives an elliptic arc's tangent direction.
constexpr double kTangentReach = 1000.0;

// A layer scale as the elements' drawing takes it: truncated, kept within
// UINT (a scale read from a file may be huge or not a number).
UINT TruncatedLayerScale(double scale)
{
    if (!(scale > 0.0)) {
        return 0;
    }
    if (scale >= static_cast<double>(std::numeric_limits<UINT>::max())) {
        return std::numeric_limits<UINT>::max();
    }
    return static_cast<UINT>(scale);
}

// The outlines a hatching names, in the map type the hatching reads.
template <class Hatch>
CCompoundCurveMap OutlinesOf(const Hatch& hatch, const ElementMap<CCompoundCurve>& outlines)
{
    CCompoundCurveMap named;
    for (UINT id : HatchKindTraits::OutlineIds(hatch)) {
        if (const CCompoundCurve* outline = outlines.PLookup(id)) {
            named[id] = *outline;
        }
    }
    return named;
}

}  // namespace

// --- Whole document ---

void CVrdDoc::RedrawDocData(CDC* pDC, int tipMarkers)
{
    if (!pDC) {
        return;
    }
    const bool printing = pDC->IsPrinting() != FALSE;
    const UINT windowScale = kWindowScale;
    const UINT drawScale = static_cast<UINT>(std::max(m_drawScale, 0));

    // Fills, then hatchings: clipped to their outlines; a missing layer
    // draws as a shown layer of scale 1.
    auto drawHatchings = [&]<class Hatch>(ElementMap<Hatch>& map) {
        map.ForEach([&](UINT, Hatch& hatch) {
            const CDrawLayer layer = LayerOrDefault(hatch.LayerCode());
            if (!layer.IsLayerShow()) {
                return;
            }
            const bool selected = hatch.IsDataSelect() != 0;
            const int previousRop = pDC->GetROP2();
            if (!printing && !selected && m_colorPaper == 0 && hatch.ColorCode() == kBlackColorCode) {
                pDC->SetROP2(R2_NOTCOPYPEN);
            }
            const double layerScale = layer.LayerScale() > 0.0 ? layer.LayerScale() : 1.0;
            const UINT truncated = TruncatedLayerScale(layer.LayerScale());
            const COLORREF color = selected && !printing ? m_colorSelection : 0;
            if (hatch.CreateHatchingFrame(pDC, windowScale, drawScale / layerScale,
                                          OutlinesOf(hatch, m_stores.Map<CCompoundCurve>()))) {
                hatch.DrawShape(pDC, windowScale, drawScale, truncated, 0, color, 0, 0);
            }
            pDC->SetROP2(previousRop);
        });
    };
    drawHatchings(m_stores.Map<CHatchPaint>());
    drawHatchings(m_stores.Map<CHatchValue>());

    // Dot markers are stored at paper size: scaled to the drawing for the
    // length of their drawing.
    auto drawMarker = [&](CFigureData& marker) {
        const double layerScale = LayerOrDefault(marker.LayerCode()).LayerScale();
        const double ratio = layerScale > 0.0 ? drawScale / layerScale : 1.0;
        if (!(ratio > 0.0)) {
            return;
        }
        const CDPoint origin(0.0, 0.0);
        marker.ModifySize(origin, ratio);
        RedrawFigureData(pDC, tipMarkers, &marker, 0, 0);
        marker.ModifySize(origin, 1.0 / ratio);
    };
    WithStore<CDotMarker>(m_stores, [&](auto& map) {
        map.ForEach([&](UINT, auto& marker) {
            if (!marker.IsDataSelect()) {
                drawMarker(marker);
            }
        });
    });

    auto drawUnselected = [&]<class T>(ElementMap<T>& map) {
        map.ForEach([&](UINT id, T& element) {
            if (element.IsDataSelect()) {
                return;
            }
            RedrawFigureData(pDC, tipMarkers, &element, 0, 0);
            if constexpr (ElementKindTraits<T>::carriesArrows) {
                RedrawArrowData(pDC, id);
            }
        });
    };
    drawUnselected(m_stores.Map<CDSline>());
    drawUnselected(m_stores.Map<CDCline>());
    drawUnselected(m_stores.Map<CDCircle>());
    drawUnselected(m_stores.Map<CDArc>());
    drawUnselected(m_stores.Map<CDEllipse>());
    drawUnselected(m_stores.Map<CDEllipseArc>());
    drawUnselected(m_stores.Map<CDSpline>());
    WithStore<CJChar>(m_stores, drawUnselected);

    m_stores.Map<CCompFigure>().ForEach([&](UINT, CCompFigure& figure) {
        if (figure.DataTypeFlag() != kGroupFigureType && LayerOrDefault(figure.LayerCode()).IsLayerShow()) {
            RedrawCompPlotData(pDC, figure);
        }
    });

    // The selection again, in the selection colour on screen.
    m_selection.ForEach([&](UINT id, UINT) {
        bool drawn = false;
        WithStore<CDotMarker>(m_stores, [&](auto& map) {
            if (auto* marker = map.PLookup(id)) {
                drawn = true;
                drawMarker(*marker);
            }
        });
        auto drawSelected = [&]<class T>(ElementMap<T>& map) {
            T* element = drawn ? nullptr : map.PLookup(id);
            if (!element) {
                return;
            }
            drawn = true;
            RedrawFigureData(pDC, tipMarkers, element, 0, 0);
            if constexpr (ElementKindTraits<T>::carriesArrows) {
                RedrawArrowData(pDC, id);
            }
        };
        drawSelected(m_stores.Map<CDSline>());
        drawSelected(m_stores.Map<CDCline>());
        drawSelected(m_stores.Map<CDCircle>());
        drawSelected(m_stores.Map<CDArc>());
        drawSelected(m_stores.Map<CDEllipse>());
        drawSelected(m_stores.Map<CDEllipseArc>());
        drawSelected(m_stores.Map<CDSpline>());
        WithStore<CJChar>(m_stores, drawSelected);
    });
}

// --- One element ---

void CVrdDoc::RedrawFigureData(CDC* pDC, int tipMarkers, CFigureData* element, int measureMode, int geometric)
{
    if (!pDC || !element) {
        return;
    }
    const CDrawLayer* layer = FindLayer(element->LayerCode());
    if (!layer || !layer->IsLayerShow()) {
        return;
    }
    UINT layerScale = TruncatedLayerScale(layer->LayerScale());
    const bool printing = pDC->IsPrinting() != FALSE;
    const BOOL onePixel = m_alwaysOnePixel;
    if (printing) {
        m_alwaysOnePixel = FALSE;
    } else if (m_alwaysOnePixel) {
        geometric = 0;
    }

    COLORREF overrideColor = 0;
    CPen* pen = nullptr;
    const UINT ownColor = element->ColorCode();
    bool recoloured = false;
    if (element->IsDataSelect() && !printing) {
        pen = SelectDrawPen(0, kSelectionPenMode, element->TypeCode(), element->WidthCode(), geometric,
                            m_colorSelection);
        overrideColor = m_colorSelection;
    } else {
        if (!printing && m_colorPaper == 0 && ownColor == kBlackColorCode) {
            element->ChangeColorCode(kBlackPaperColor);
            recoloured = true;
        }
        pen = SelectDrawPen(element->ColorCode(), kColorFromCode, element->TypeCode(), element->WidthCode(),
                            geometric, 0);
    }
    CPen* previousPen = pen ? pDC->SelectObject(pen) : nullptr;
    UINT windowScale = kWindowScale;
    UINT drawScale = static_cast<UINT>(std::max(m_drawScale, 0));
    if (measureMode == 0) {
        element->DrawShape(pDC, windowScale, drawScale, layerScale, tipMarkers, overrideColor, 0, 0);
    } else {
        element->DrawShape(pDC, windowScale, drawScale, layerScale, 0, overrideColor, 1, 0);
    }
    if (previousPen) {
        pDC->SelectObject(previousPen);
    }
    if (recoloured) {
        element->ChangeColorCode(ownColor);
    }
    m_alwaysOnePixel = onePixel;
}

// --- Compound figures ---

void CVrdDoc::RedrawCompoundData(CDC* pDC, int tipMarkers, const CCompFigure& figure)
{
    CUIntArray ids;
    figure.ElementDataID(ids);
    for (qsizetype i = 0; i < ids.GetSize(); ++i) {
        const UINT id = ids[i];
        bool drawn = false;
        auto drawMember = [&](auto& map) {
            auto* member = drawn ? nullptr : map.PLookup(id);
            if (member) {
                drawn = true;
                RedrawFigureData(pDC, tipMarkers, member, 0, 0);
            }
        };
        WithStore<CDotMarker>(m_stores, drawMember);
        WithStore<CDSline>(m_stores, drawMember);
        WithStore<CDCline>(m_stores, drawMember);
        WithStore<CDCircle>(m_stores, drawMember);
        WithStore<CDArc>(m_stores, drawMember);
        WithStore<CDEllipse>(m_stores, drawMember);
        WithStore<CDEllipseArc>(m_stores, drawMember);
        WithStore<CDSpline>(m_stores, drawMember);
        WithStore<CJChar>(m_stores, drawMember);
    }
}

void CVrdDoc::RedrawCompPlotData(CDC* pDC, const CCompFigure& figure)
{
    if (figure.DataTypeFlag() == kGroupFigureType) {
        return;
    }
    const CDPoint plot = figure.PlotPoint();
    const CDSize offset(plot.X(), plot.Y());
    const double ratioX = figure.RatioX();
    const double ratioY = figure.RatioY();
    const UINT layerCode = figure.LayerCode();
    const CDrawLayer* layer = FindLayer(layerCode);
    const UINT drawScale = static_cast<UINT>(std::max(m_drawScale, 0));

    CUIntArray ids;
    figure.ElementDataID(ids);
    for (qsizetype i = 0; i < ids.GetSize(); ++i) {
        const UINT id = ids[i];
        bool drawn = false;
        auto drawMember = [&]<class T>(const ElementMap<T>& map) {
            const T* member = drawn ? nullptr : map.PLookup(id);
            if (!member) {
                return;
            }
            drawn = true;
            T copy = *member + offset;
            copy.ChangeLayerCode(layerCode);
            if constexpr (std::is_same_v<T, CCompFigure>) {
                RedrawCompoundData(pDC, 0, copy);
            } else {
                copy.Resize(plot, ratioX, ratioY);
                // The copy's device polylines must follow its new place: the
                // stored member's are those of its stored position.
                if (layer) {
                    copy.InitializeDrawElements(kWindowScale, drawScale, *layer, nullptr);
                }
                RedrawFigureData(pDC, 0, &copy, 0, 0);
            }
        };
        const ElementStores& stores = m_stores;
        WithStore<CDotMarker>(stores, drawMember);
        WithStore<CDSline>(stores, drawMember);
        WithStore<CDCline>(stores, drawMember);
        WithStore<CDCircle>(stores, drawMember);
        WithStore<CDArc>(stores, drawMember);
        WithStore<CDEllipse>(stores, drawMember);
        WithStore<CDEllipseArc>(stores, drawMember);
        WithStore<CDSpline>(stores, drawMember);
        WithStore<CJChar>(stores, drawMember);
        WithStore<CCompFigure>(stores, drawMember);
    }
}

// --- Arrows ---

void CVrdDoc::RedrawArrowData(CDC* pDC, UINT id)
{
    if (!pDC) {
        return;
    }
    CGeometry geometry;
    const bool printing = pDC->IsPrinting() != FALSE;
    for (int end = kStartArrow; end <= kEndArrow; ++end) {
        const UINT code = m_arrows.Get(id, end);
        if (code == 0 || code == kNoArrow) {
            continue;
        }
        const bool atStart = end == kStartArrow;
        const CFigureData* element = nullptr;
        CDPoint tip;
        CDPoint direction;
        bool found = false;
        if (const CDSline* line = m_stores.Map<CDSline>().PLookup(id)) {
            element = line;
            tip = atStart ? line->StartPt() : line->EndPt();
            direction = atStart ? line->EndPt() : line->StartPt();
            found = true;
        } else if (const CDCline* polyline = m_stores.Map<CDCline>().PLookup(id)) {
            element = polyline;
            CDSlineArray segments;
            if (polyline->ElementSlines(segments) && segments.GetSize() > 0) {
                const CDSline& segment = atStart ? segments[0] : segments[segments.GetSize() - 1];
                tip = atStart ? segment.StartPt() : segment.EndPt();
                direction = atStart ? segment.EndPt() : segment.StartPt();
                found = true;
            }
        } else if (const CDArc* arc = m_stores.Map<CDArc>().PLookup(id)) {
            element = arc;
            tip = atStart ? arc->StartPt() : arc->EndPt();
            direction = arc->CenterPt();
            geometry.RotatePoint(atStart ? -90.0 : 90.0, tip, direction);
            found = true;
        } else if (const CDEllipseArc* ellipseArc = m_stores.Map<CDEllipseArc>().PLookup(id)) {
            element = ellipseArc;
            tip = atStart ? ellipseArc->StartPt() : ellipseArc->EndPt();
            direction = CDPoint(tip.X() + (atStart ? -kTangentReach : kTangentReach), tip.Y());
            geometry.RotatePoint(ellipseArc->TangentAngle(tip), tip, direction);
            found = true;
        } else if (const CDSpline* spline = m_stores.Map<CDSpline>().PLookup(id)) {
            element = spline;
            CDPointArray points;
            if (spline->LinePts(points) && points.GetSize() >= 2) {
                const qsizetype last = points.GetSize() - 1;
                tip = atStart ? points[0] : points[last];
                direction = atStart ? points[1] : points[last - 1];
                found = true;
            }
        }
        if (!element) {
            return;
        }
        const CDrawLayer* layer = FindLayer(element->LayerCode());
        if (!layer || !layer->IsLayerShow()) {
            return;
        }
        if (!found) {
            continue;
        }
        COLORREF color = 0;
        if (element->IsDataSelect()) {
            color = m_colorSelection;
        } else if (!printing && m_colorPaper == 0 && element->ColorCode() == kBlackColorCode) {
            color = RGB(255, 255, 255);
        } else {
            CDrawColor tableColor;
            if (CDrawCode::c_pCode->SearchColorData(element->ColorCode(), tableColor)) {
                color = tableColor.GetColor();
            }
        }
        CArrowShape arrow;
        if (!CDrawCode::c_pCode->SearchArrowData(code, arrow)) {
            return;
        }
        arrow.SetDrawArrowAttribute(element->ColorCode(), element->TypeCode(), element->WidthCode());
        const UINT windowScale = kWindowScale;
        const UINT drawScale = static_cast<UINT>(std::max(m_drawScale, 0));
        const double magnification = m_arrowMagnification;
        const double angle = geometry.GetLineAngle(tip, direction);
        if (std::find(std::begin(kCircleArrow), std::end(kCircleArrow), code) != std::end(kCircleArrow)) {
            arrow.DrawArrowCircle(pDC, windowScale, drawScale, tip, magnification, color, *layer);
        } else if (code == kIntegralArrow) {
            arrow.DrawArrowIntegral(pDC, windowScale, drawScale, tip, magnification, angle, color, *layer);
        } else {
            const double turned = angle + 180.0;
            arrow.DrawArrowPolyline(pDC, windowScale, drawScale, tip, magnification, turned, color, *layer);
        }
    }
}

void CVrdDoc::RedrawTipPoint(CDC* pDC, const CPoint& point, int isStart)
{
    if (!pDC) {
        return;
    }
    CPoint device = point;
    pDC->LPtoDP(&device);
    CRect square(device.x - 3, device.y - 3, device.x + 3, device.y + 3);
    pDC->DPtoLP(&square);
    const COLORREF color = isStart ? RGB(255, 0, 0) : RGB(0, 255, 0);
    CPen pen(PS_SOLID, 1, color);
    CBrush brush;
    brush.CreateSolidBrush(color);
    CPen* previousPen = pDC->SelectObject(&pen);
    CBrush* previousBrush = pDC->SelectObject(&brush);
    pDC->Rectangle(&square);
    if (previousBrush) {
        pDC->SelectObject(previousBrush);
    }
    if (previousPen) {
        pDC->SelectObject(previousPen);
    }
}

// --- Compound names ---

void CVrdDoc::RenameCompoundData()
{
    m_stores.Map<CCompFigure>().ForEach([](UINT id, CCompFigure& figure) {
        const QString suffix = QStringLiteral("_%1").arg(id);
        if (!figure.CompoundDataName().contains(suffix)) {
            figure.RenameCompoundName(figure.CompoundDataName() + suffix);
        }
    });
}
