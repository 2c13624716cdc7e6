#include "core/document/CVrdDoc.h"

#include "core/document/CJOleData.h"
#include "core/document/DocumentPainting.h"
#include "core/document/ElementKindTraits.h"
#include "figures/geometry/Tolerance.h"
#include "platform/CDC.h"
#include "platform/OrderedRuns.h"
#include "platform/WorkerPool.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <exception>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

using PaintPass = DocumentPainting::PaintPass;
constexpr UINT kBlackColorCode = DocumentPainting::kBlackColorCode;

template <class T>
constexpr PaintPass PassOf()
{
    return DocumentPainting::PassOf<T>();
}

// How many IDs of the index's answer ahead of the painting their map
// entries are asked for.
constexpr std::size_t kLookAhead = 8;

// About how many elements a run of a walk in runs draws; a store of fewer
// than two runs is walked on the painting thread.
constexpr std::size_t kElementsPerRun = 2048;
std::size_t g_elementsPerRun = kElementsPerRun;

// Kinds whose whole store a paint may walk in runs on several threads: the
// curves. Not the texts: a thread that lays out text keeps the font
// engine's data of its own, about 3 MB a thread (a million elements took
// 274 MB painted instead of 248). The painting thread lays them out while
// another thread draws the curves (RedrawTextsBesideCurves).
template <class T>
constexpr bool WalkedInRuns()
{
    return DocumentPainting::PassOf<T>() == PaintPass::curve && !std::is_same_v<T, CJChar>;
}

// Kinds walked before the texts (the stores are in kind order): those a
// paint draws beside the texts' layout.
template <class T>
constexpr bool WalkedBeforeTexts()
{
    return static_cast<int>(ElementKindTraits<T>::kind) < static_cast<int>(ElementKindTraits<CJChar>::kind);
}

// Compound figures of this type are groups: their members are ordinary elements.
constexpr UINT kGroupFigureType = 3;
// Pen modes: 0 the colour code's colour; the document's selection drawing asks for 2.
constexpr UINT kColorFromCode = 0;
constexpr UINT kSelectionPenMode = 2;

// The measure-mode argument of RedrawFigureData for a kind: dimensions and
// leaders draw their value text as characters and carry no tip marks.
template <class T>
constexpr int MeasureModeOf()
{
    return PassOf<T>() == PaintPass::measure ? 1 : 0;
}

}  // namespace

// --- Whole document ---

void CVrdDoc::SetPaintRunLength(std::size_t elements)
{
    g_elementsPerRun = elements > 0 ? elements : kElementsPerRun;
}

void CVrdDoc::RedrawDocData(CDC* pDC, int tipMarkers)
{
    if (!pDC) {
        return;
    }
    // Painting changes no element's presence or rectangle: the stamp the
    // place index was built for stays.
    const StoreStamp stamp = m_stores.Stamp();
    PreparePaintWindow(pDC);
    const ElementPlaceIndex::Candidates* candidates = m_paintCulls ? PaintCandidates() : nullptr;
    // A recorder keeps the logical calls, which a walk in runs does not
    // hand over; printing turns one-pixel pens off element by element.
    const bool inRuns = !pDC->IsPrinting() && pDC->GetRecorder() == nullptr;
    RedrawPictureData(pDC, tipMarkers);
    RedrawOleData(pDC, tipMarkers);
    RedrawHatchingData(pDC, m_stores.Map<CHatchPaint>());
    RedrawHatchingData(pDC, m_stores.Map<CHatchValue>());

    // The stores are walked in kind order: dot markers, the curves and
    // texts, the compound plots, then dimensions and leaders.
    const auto drawKind = [&]<class T>(CDC* dc, ElementMap<T>& map) {
        if constexpr (std::is_same_v<T, CCompFigure>) {
            map.ForEach([&](UINT, CCompFigure& figure) {
                if (figure.DataTypeFlag() != kGroupFigureType && LayerOrDefault(figure.LayerCode()).IsLayerShow()) {
                    RedrawCompPlotData(dc, figure);
                }
            });
        } else if constexpr (PassOf<T>() != PaintPass::none) {
            auto paint = [&](UINT id, T& element) {
                if (!element.IsDataSelect() && MayShow(element)) {
                    RedrawStoredElement(dc, tipMarkers, id, element);
                }
            };
            constexpr int slot = ElementPlaceIndex::KindSlot<T>();
            if constexpr (slot >= 0) {
                if (candidates) {
                    // Only those the index says may reach the area, in the
                    // store's order.
                    // The IDs come in no order the map keeps, so each
                    // lookup would wait for memory twice (its slot, then
                    // its entry): both are asked for a few IDs ahead.
                    const std::vector<UINT>& ids = (*candidates)[slot];
                    const std::size_t count = ids.size();
                    for (std::size_t i = 0; i < count; ++i) {
                        if (i + 2 * kLookAhead < count) {
                            map.PrefetchSlot(ids[i + 2 * kLookAhead]);
                        }
                        if (i + kLookAhead < count) {
                            map.PrefetchEntry(ids[i + kLookAhead]);
                        }
                        if (T* element = map.PLookup(ids[i])) {
                            paint(ids[i], *element);
                        }
                    }
                    return;
                }
            }
            if constexpr (WalkedInRuns<T>()) {
                if (inRuns && RedrawInRuns(dc, tipMarkers, map)) {
                    return;
                }
            }
            map.ForEach(paint);
        }
    };
    m_textsLastPaintedBeside = false;
    // The kinds up to the texts are drawn together when the texts are laid
    // out beside the curves.
    const bool textsDrawn = inRuns && !candidates && RedrawTextsBesideCurves(pDC, tipMarkers, drawKind);
    m_stores.ForEachMap([&]<class T>(ElementMap<T>& map) {
        if constexpr (WalkedBeforeTexts<T>() || std::is_same_v<T, CJChar>) {
            if (textsDrawn) {
                return;
            }
        }
        drawKind(pDC, map);
    });

    // The selection again, in the selection colour on screen. The kinds
    // without a pass (compound figures, hatchings, pictures, OLE elements)
    // are not drawn again.
    m_selection.ForEach([&](UINT id, UINT) {
        m_stores.AnyMap([&]<class T>(ElementMap<T>& map) {
            if constexpr (PassOf<T>() == PaintPass::none) {
                return false;
            } else {
                T* element = map.PLookup(id);
                if (!element) {
                    return false;
                }
                if (MayShow(*element)) {
                    RedrawStoredElement(pDC, tipMarkers, id, *element);
                }
                return true;
            }
        });
    });
    // What the runs kept is let go; their places stay for the next paint.
    ReleaseRunPlaces();
    m_stores.KeepStamp(stamp);
}

// A context and pen slots for each run being drawn and not yet handed
// over. Kept with the painting thread from one paint to the next, with the
// storage of what their contexts keep: made afresh for every paint, the
// first touches of that memory on the runs' threads cost more than their
// drawing.
struct CVrdDoc::RunPlace {
    CDC dc;
    DrawPenSlots pens{};
};

std::vector<std::unique_ptr<CVrdDoc::RunPlace>>& CVrdDoc::KeptRunPlaces()
{
    thread_local std::vector<std::unique_ptr<RunPlace>> places;
    return places;
}

void CVrdDoc::ReleaseRunPlaces()
{
    for (const std::unique_ptr<RunPlace>& place : KeptRunPlaces()) {
        place->dc.ReleaseDeferred();
    }
}

// The context the painting thread lays the texts out through while the
// curves are drawn beside them, and its pen slots; kept with the thread as
// the runs' places are.
struct CVrdDoc::TextPlace {
    CDC dc;
    DrawPenSlots pens{};
    DrawPenSlots curvePens{};
};

CVrdDoc::TextPlace& CVrdDoc::KeptTextPlace()
{
    thread_local std::unique_ptr<TextPlace> place;
    if (!place) {
        place = std::make_unique<TextPlace>();
    }
    return *place;
}

template <class DrawKind>
bool CVrdDoc::RedrawTextsBesideCurves(CDC* pDC, int tipMarkers, DrawKind& drawKind)
{
    ElementMap<CJChar>& texts = m_stores.Map<CJChar>();
    const std::size_t least = 2 * g_elementsPerRun;
    std::size_t curves = 0;
    std::as_const(m_stores).ForEachMap([&]<class T>(const ElementMap<T>& map) {
        if constexpr (WalkedBeforeTexts<T>()) {
            curves += static_cast<std::size_t>(map.GetCount());
        }
    });
    WorkerPool& pool = WorkerPool::Beside();
    if (pool.Workers() == 0 || static_cast<std::size_t>(texts.GetCount()) < least || curves < least
        || !pDC->TakesPlacedGlyphs()) {
        return false;
    }
    // A text that clips its background out of what follows changes the
    // clip of every text after it: what they drew beside the curves would
    // be drawn again.
    bool clipsBackground = false;
    texts.ForEach([&](UINT, const CJChar& text) {
        clipsBackground = clipsBackground || (text.IsBkClip() && !text.IsDataSelect());
    });
    if (clipsBackground) {
        return false;
    }
    // The curves go to pDC on the pool's thread while this thread lays out
    // the texts and places their glyphs through a context of its own,
    // attached to pDC as it is now. Both take the document's pens under its
    // lock, through slots of their own.
    TextPlace& place = KeptTextPlace();
    place.pens.fill({});
    place.curvePens.fill({});
    place.dc.AttachDeferredBeside(*pDC);
    // What the texts kept and the masks it holds go when this ends, after
    // pDC has taken the glyphs (and with them the hold on their masks).
    struct ReleaseTexts {
        CDC& dc;
        ~ReleaseTexts() { dc.ReleaseDeferred(); }
    } releaseTexts{place.dc};
    std::exception_ptr curveFailure;
    const auto drawCurves = [&] {
        try {
            const DrawPenRunSlots pens(place.curvePens);
            m_stores.ForEachMap([&]<class T>(ElementMap<T>& map) {
                if constexpr (WalkedBeforeTexts<T>()) {
                    drawKind(pDC, map);
                }
            });
            // The places of this thread's runs, all handed over now.
            ReleaseRunPlaces();
        } catch (...) {
            curveFailure = std::current_exception();
        }
    };
    // The curves end before anything leaves, however this ends.
    struct JoinCurves {
        WorkerPool::JobHandle job;
        ~JoinCurves()
        {
            if (job) {
                job->Join();
            }
        }
    } curvesJob{pool.Submit(drawCurves)};
    {
        const DrawPenRunSlots pens(place.pens);
        CDC* textDc = &place.dc;
        texts.ForEach([&](UINT id, CJChar& text) {
            // Once the texts cannot be followed (a text could not be kept,
            // or changed the clip), they are all drawn after the curves.
            if (textDc->DeferredFollowable() && !text.IsDataSelect() && MayShow(text)) {
                RedrawStoredElement(textDc, tipMarkers, id, text);
            }
        });
    }
    curvesJob.job->Join();
    curvesJob.job = nullptr;
    if (curveFailure) {
        std::rethrow_exception(curveFailure);
    }
    m_textsLastPaintedBeside = pDC->FollowDeferredBeside(place.dc);
    if (!m_textsLastPaintedBeside) {
        // What the texts drew would not be what they draw after the curves
        // (they changed the clip, or read what the curves changed): they
        // are drawn here, after the curves.
        texts.ForEach([&](UINT id, CJChar& text) {
            if (!text.IsDataSelect() && MayShow(text)) {
                RedrawStoredElement(pDC, tipMarkers, id, text);
            }
        });
    }
    return true;
}

std::vector<std::unique_ptr<CVrdDoc::RunPlace>>& CVrdDoc::RunPlaces(std::size_t count)
{
    std::vector<std::unique_ptr<RunPlace>>& places = KeptRunPlaces();
    while (places.size() < count) {
        places.push_back(std::make_unique<RunPlace>());
    }
    // The pens found by an earlier paint may be gone.
    for (const std::unique_ptr<RunPlace>& place : places) {
        place->pens.fill({});
    }
    return places;
}

template <class T>
bool CVrdDoc::RedrawInRuns(CDC* pDC, int tipMarkers, ElementMap<T>& map)
{
    WorkerPool& pool = WorkerPool::Runs();
    const std::size_t runLength = g_elementsPerRun;
    if (pool.Workers() == 0 || static_cast<std::size_t>(map.GetCount()) < 2 * runLength) {
        return false;
    }
    const std::vector<const typename ElementMap<T>::CAssoc*> starts = map.RunStarts(runLength);
    const std::size_t runs = starts.size();
    // Each run draws a stretch of the map's entries, in the map's order, through a context of its own that keeps what it draws;
    // the painting thread hands the runs to its own context in order, so
    // the surface gets the calls of the walk on this thread, one by one.
    // Twice as many places as threads: the runs ahead are drawn while the
    // painting thread hands one over.
    const std::size_t placeCount = std::min(runs, 2 * static_cast<std::size_t>(pool.Workers() + 1));
    std::vector<std::unique_ptr<RunPlace>>& places = RunPlaces(placeCount);
    const auto endOf = [&starts](std::size_t run) { return run + 1 < starts.size() ? starts[run + 1] : nullptr; };
    const auto paintOn = [this, tipMarkers](CDC* dc) {
        return [this, tipMarkers, dc](UINT id, T& element) {
            if (!element.IsDataSelect() && MayShow(element)) {
                RedrawStoredElement(dc, tipMarkers, id, element);
            }
        };
    };
    const std::size_t taken = OrderedRuns::Run(
        pool, runs, placeCount,
        // Attached here: the view's context changes as runs are handed over.
        [&](std::size_t slot, std::size_t) { places[slot]->dc.AttachDeferred(*pDC); },
        [&](std::size_t slot, std::size_t run) {
            RunPlace& place = *places[slot];
            const DrawPenRunSlots pens(place.pens);
            map.ForEachBetween(starts[run], endOf(run), paintOn(&place.dc));
        },
        [&](std::size_t slot, std::size_t) { return pDC->FollowDeferred(places[slot]->dc); });
    // A run that would not have drawn so here (it changed the clip or left
    // another object selected, drew what cannot be kept, or read what the
    // runs before it changed) is drawn here with the rest of the store, one
    // element after the other.
    if (taken < runs) {
        map.ForEachBetween(starts[taken], nullptr, paintOn(pDC));
    }
    return true;
}

ElementPlaceIndex::LayerFactors CVrdDoc::PaintLayerFactors() const
{
    // As MayShow scales a rectangle: the drawing scale over the layer's.
    ElementPlaceIndex::LayerFactors factors;
    factors.reserve(static_cast<std::size_t>(m_layers.GetCount()));
    const double drawScale = DocumentPainting::DeviceDrawScale(m_drawScale);
    m_layers.ForEach([&](UINT code, const CDrawLayer& layer) {
        const double layerScale = layer.LayerScale();
        const double factor = std::isfinite(layerScale) && !Geo::IsZero(layerScale) && layerScale > 0.0
                                  ? drawScale / layerScale
                                  : 1.0;
        factors.emplace_back(code, factor);
    });
    std::sort(factors.begin(), factors.end());
    return factors;
}

const ElementPlaceIndex::Candidates* CVrdDoc::PaintCandidates()
{
    // A window over the whole sheet shows about every element: the stores
    // are walked whole, and the index is not built for it (a drawing just
    // opened is first shown whole).
    const CSize paper = DrawingPaperSize();
    const double scale = DocumentPainting::DeviceDrawScale(m_drawScale);
    if (m_paintWindow.Left() <= 0.0 && m_paintWindow.Top() <= 0.0 && m_paintWindow.Right() >= paper.cx * scale
        && m_paintWindow.Bottom() >= paper.cy * scale) {
        return nullptr;
    }
    ElementPlaceIndex::LayerFactors factors = PaintLayerFactors();
    if (!m_placeIndex.IsCurrent(m_stores.Stamp(), factors)) {
        m_placeIndex.Rebuild(m_stores, std::move(factors), m_stores.Stamp());
    }
    return m_placeIndex.Query(m_paintWindow, m_paintCandidates) ? &m_paintCandidates : nullptr;
}

void CVrdDoc::PreparePaintWindow(CDC* pDC)
{
    m_paintCulls = !m_viewRect.IsDRectNull();
    if (!m_paintCulls) {
        return;
    }
    // Strokes reach beyond an element's rectangle by half their width, tip
    // marks and round ends by a few pixels: the window is widened by the
    // widest pen of the table and by 8 pixels of the context.
    double widestMm = 0.0;
    m_penWidths.ForEach([&](UINT, const CDrawPenWidth& width) {
        if (std::isfinite(width.PenWidth())) {
            widestMm = std::max(widestMm, width.PenWidth());
        }
    });
    CSize pixels(8, 8);
    pDC->DPtoLP(&pixels);
    const double scale = DocumentPainting::DeviceDrawScale(m_drawScale);
    const double marginX = widestMm * scale + std::abs(static_cast<double>(pixels.cx)) / kWindowScale;
    const double marginY = widestMm * scale + std::abs(static_cast<double>(pixels.cy)) / kWindowScale;
    m_paintWindow = m_viewRect;
    m_paintWindow.NormalizeDRect();
    m_paintWindow.InflateDRect(marginX, marginY);
}

template <class T>
bool CVrdDoc::MayShow(const T& element) const
{
    // Dimensions and leaders have no rectangle of their own; dot markers
    // are stored at paper size and drawn at a size of their own.
    if constexpr (PassOf<T>() != PaintPass::curve) {
        return true;
    } else {
        if (!m_paintCulls) {
            return true;
        }
        const CDRect& circum = element.GetCircumRect();
        // A rectangle not laid out yet says nothing.
        if (circum.IsDRectNull()) {
            return true;
        }
        const CDrawLayer* layer = FindLayer(element.LayerCode());
        if (!layer) {
            return true;
        }
        // The element's rectangle at the drawing scale, as its device
        // points are built: about the origin by the drawing scale over the
        // layer's.
        const double layerScale = layer->LayerScale();
        const double factor = std::isfinite(layerScale) && !Geo::IsZero(layerScale) && layerScale > 0.0
                                  ? DocumentPainting::DeviceDrawScale(m_drawScale) / layerScale
                                  : 1.0;
        const double left = std::min(circum.Left(), circum.Right()) * factor;
        const double right = std::max(circum.Left(), circum.Right()) * factor;
        const double top = std::min(circum.Top(), circum.Bottom()) * factor;
        const double bottom = std::max(circum.Top(), circum.Bottom()) * factor;
        return !(right < m_paintWindow.Left() || left > m_paintWindow.Right() || bottom < m_paintWindow.Top()
                 || top > m_paintWindow.Bottom());
    }
}

template <class T>
void CVrdDoc::RedrawStoredElement(CDC* pDC, int tipMarkers, UINT id, T& element)
{
    if constexpr (PassOf<T>() == PaintPass::marker) {
        RedrawDotMarker(pDC, tipMarkers, element);
    } else if constexpr (PassOf<T>() == PaintPass::measure) {
        RedrawFigureData(pDC, 0, &element, 1, 0);
    } else {
        RedrawFigureData(pDC, tipMarkers, &element, 0, 0);
        if constexpr (ElementKindTraits<T>::carriesArrows) {
            RedrawArrowData(pDC, id);
        }
    }
}

// Pictures are never drawn in the selection colour; their layer-scale
// argument is the drawing scale.
void CVrdDoc::RedrawPictureData(CDC* pDC, int tipMarkers)
{
    UINT windowScale = kWindowScale;
    UINT drawScale = DocumentPainting::DeviceDrawScale(m_drawScale);
    m_pictures.Raw().ForEach([&](UINT, CVrdPicture* picture) {
        const CDrawLayer* layer = picture ? FindLayer(picture->LayerCode()) : nullptr;
        if (layer && layer->IsLayerShow()) {
            picture->DrawShape(pDC, windowScale, drawScale, drawScale, tipMarkers, 0, 0, 0);
        }
    });
}

// Selected OLE elements keep the selection colour, on paper too.
void CVrdDoc::RedrawOleData(CDC* pDC, int tipMarkers)
{
    UINT windowScale = kWindowScale;
    UINT drawScale = DocumentPainting::DeviceDrawScale(m_drawScale);
    const qsizetype count = std::min(m_oleIds.GetSize(), m_oleElements.GetSize());
    for (qsizetype i = 0; i < count; ++i) {
        CJOleData* element = m_oleElements[i];
        const CDrawLayer* layer = element ? FindLayer(element->LayerCode()) : nullptr;
        if (!layer || !layer->IsLayerShow()) {
            continue;
        }
        const COLORREF color = element->IsDataSelect() ? m_colorSelection : 0;
        element->DrawShape(pDC, windowScale, drawScale, drawScale, tipMarkers, color, 0, 0);
    }
}

// Fills and hatchings are clipped to their outlines, read straight from the
// outline store; a missing layer draws as a shown layer of scale 1.
template <class Hatch>
void CVrdDoc::RedrawHatchingData(CDC* pDC, ElementMap<Hatch>& hatchings)
{
    const bool printing = pDC->IsPrinting() != FALSE;
    UINT windowScale = kWindowScale;
    UINT drawScale = DocumentPainting::DeviceDrawScale(m_drawScale);
    const ElementMap<CCompoundCurve>& outlines = m_stores.Map<CCompoundCurve>();
    const CHatching::CurveLookup findOutline = [&outlines](UINT id) { return outlines.PLookup(id); };
    hatchings.ForEach([&](UINT, Hatch& hatch) {
        const CDrawLayer layer = LayerOrDefault(hatch.LayerCode());
        if (!layer.IsLayerShow()) {
            return;
        }
        const bool selected = hatch.IsDataSelect() != 0;
        const int previousRop = pDC->GetROP2();
        const UINT ownColor = hatch.ColorCode();
        bool recoloured = false;
        if (!printing && !selected && m_colorPaper == 0 && ownColor == kBlackColorCode) {
            pDC->SetROP2(R2_NOTCOPYPEN);
        } else if (!(selected && !printing)) {
            const UINT shown = DocumentPainting::ShownColorCode(ownColor, m_colorPaper, printing);
            if (shown != ownColor) {
                hatch.ChangeColorCode(shown);
                recoloured = true;
            }
        }
        const double layerScale = layer.LayerScale() > 0.0 ? layer.LayerScale() : 1.0;
        UINT truncated = DocumentPainting::TruncatedLayerScale(layer.LayerScale());
        const COLORREF color = selected && !printing ? m_colorSelection : 0;
        if (hatch.CreateHatchingFrame(pDC, windowScale, drawScale / layerScale, findOutline)) {
            hatch.DrawShape(pDC, windowScale, drawScale, truncated, 0, color, 0, 0);
        }
        if (recoloured) {
            hatch.ChangeColorCode(ownColor);
        }
        pDC->SetROP2(previousRop);
    });
}

// Dot markers are stored at paper size: a copy scaled to the drawing is
// drawn, so that painting never moves the stored marker (scaling it there
// and back would let rounding creep into its position paint by paint).
void CVrdDoc::RedrawDotMarker(CDC* pDC, int tipMarkers, const CDotMarker& marker)
{
    const double layerScale = LayerOrDefault(marker.LayerCode()).LayerScale();
    const double ratio = layerScale > 0.0 ? DocumentPainting::DeviceDrawScale(m_drawScale) / layerScale : 1.0;
    if (!(ratio > 0.0)) {
        return;
    }
    CDotMarker scaled(marker);
    scaled.ModifySize(CDPoint(0.0, 0.0), ratio);
    RedrawFigureData(pDC, tipMarkers, &scaled, 0, 0);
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
    UINT layerScale = DocumentPainting::TruncatedLayerScale(layer->LayerScale());
    const bool printing = pDC->IsPrinting() != FALSE;
    // Printing turns one-pixel pens off for the element; a paint on screen
    // leaves the flag alone, as the threads of a walk in runs read it.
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
        const UINT shown = DocumentPainting::ShownColorCode(ownColor, m_colorPaper, printing);
        if (shown != ownColor) {
            element->ChangeColorCode(shown);
            recoloured = true;
        }
        pen = SelectDrawPen(element->ColorCode(), kColorFromCode, element->TypeCode(), element->WidthCode(),
                            geometric, 0);
    }
    CPen* previousPen = pen ? pDC->SelectObject(pen) : nullptr;
    UINT windowScale = kWindowScale;
    UINT drawScale = DocumentPainting::DeviceDrawScale(m_drawScale);
    element->EnsureDrawElements(windowScale, drawScale, *layer);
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
    if (printing) {
        m_alwaysOnePixel = onePixel;
    }
}

// --- Compound figures ---

void CVrdDoc::RedrawCompoundData(CDC* pDC, int tipMarkers, const CCompFigure& figure)
{
    CUIntArray ids;
    figure.ElementDataID(ids);
    for (qsizetype i = 0; i < ids.GetSize(); ++i) {
        const UINT id = ids[i];
        m_stores.AnyMap([&]<class T>(ElementMap<T>& map) {
            if constexpr (PassOf<T>() == PaintPass::none) {
                return false;
            } else {
                T* member = map.PLookup(id);
                if (!member) {
                    return false;
                }
                RedrawFigureData(pDC, tipMarkers, member, MeasureModeOf<T>(), 0);
                return true;
            }
        });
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
    const UINT drawScale = DocumentPainting::DeviceDrawScale(m_drawScale);

    CUIntArray ids;
    figure.ElementDataID(ids);
    const ElementStores& stores = m_stores;
    for (qsizetype i = 0; i < ids.GetSize(); ++i) {
        const UINT id = ids[i];
        stores.AnyMap([&]<class T>(const ElementMap<T>& map) {
            if constexpr (std::is_same_v<T, CCompFigure>) {
                const CCompFigure* inner = map.PLookup(id);
                if (!inner) {
                    return false;
                }
                CCompFigure copy = *inner + offset;
                copy.ChangeLayerCode(layerCode);
                RedrawCompoundData(pDC, 0, copy);
                return true;
            } else if constexpr (PassOf<T>() == PaintPass::none) {
                return false;
            } else {
                const T* member = map.PLookup(id);
                if (!member) {
                    return false;
                }
                T copy = *member + offset;
                copy.Resize(plot, ratioX, ratioY);
                copy.ChangeLayerCode(layerCode);
                // The copy's device polylines must follow its new place: the
                // stored member's are those of its stored position.
                if (layer) {
                    copy.InitializeDrawElements(kWindowScale, drawScale, *layer, nullptr);
                }
                RedrawFigureData(pDC, 0, &copy, MeasureModeOf<T>(), 0);
                return true;
            }
        });
    }
}

// --- Compound names ---

