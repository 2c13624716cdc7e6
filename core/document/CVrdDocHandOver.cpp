#include "core/document/CVrdDoc.h"

#include "core/draw_tools/CHatchSeparate.h"
#include "platform/Numbers.h"

#include <cmath>
#include <vector>

namespace {

const QString kJwwPaperName = QStringLiteral("Jw_cad 図面");
const QString kPdfPaperName = QStringLiteral("PDF 図面");
// The paper a converter leaves unnamed: A3 landscape.
constexpr UINT kFallbackPaperType = 3;
constexpr UINT kLandscape = 1;

// The scale list of the scale index (index 0 to 13).
constexpr double kListedDenominators[] = {10000, 5000, 2500, 1000, 500, 250, 200, 125, 100, 50, 30, 20, 10, 1};

// Turns one element of a rotated PDF page back about the origin and moves
// it onto the paper, the paper shift taken in its layer's millimetres.
template <class T>
void PlaceOnPaper(T& element, double rotation, const CDSize& shift, double layerScale)
{
    element.RotatePoint(CDPoint(0.0, 0.0), -rotation);
    element += CDSize(shift.CX() * layerScale, shift.CY() * layerScale);
}

}  // namespace

void CVrdDoc::TakeOverJwwContent(DrawingContent& content)
{
    if (content.paper.IsDrawingPaperEmpty()) {
        m_paper.SetDrawingPaper(kJwwPaperName, kFallbackPaperType, kLandscape);
    } else {
        m_paper = content.paper;
    }
    if (content.layers.IsEmpty()) {
        CDrawCode::c_pCode->LayerTable(m_layers);
    } else {
        m_layers = content.layers;
        // The drawing scale is the current layer's, its fraction cut off; a
        // scale below 1 (a damaged file) cannot be a denominator and is left.
        if (const CDrawLayer* layer = FindLayer(m_layerCode)) {
            const LONG scale = Numbers::SaturateToLong(layer->LayerScale());
            if (scale >= 1 && scale != m_drawScale) {
                InitializeDrawPen();
                m_drawScale = scale;
            }
        }
    }
    // The fonts the file uses join the drawing's and the process-wide table.
    if (!content.fonts.IsEmpty()) {
        m_fonts = content.fonts;
        UpdateFontsTableDocToGlobal();
    }
    MergeContent(content);
}

void CVrdDoc::TakeOverSxfContent(DrawingContent& content)
{
    m_paper = content.paper;
    // An SXF drawing is read at 1/1 unless the converter names a scale; every
    // layer takes the same scale, the layer table itself stays.
    const int scale = content.hasScaleDenominator && content.scaleDenominator >= 1 ? content.scaleDenominator : 1;
    if (scale != m_drawScale) {
        InitializeDrawPen();
        m_drawScale = scale;
    }
    m_layers.ForEach([scale](UINT, CDrawLayer& layer) { layer.ChangeLayerScale(scale); });
    MergeContent(content);
}

void CVrdDoc::TakeOverPdfContent(DrawingContent& content)
{
    if (content.paper.IsDrawingPaperEmpty()) {
        m_paper.SetDrawingPaper(kPdfPaperName, kFallbackPaperType, kLandscape);
    } else {
        m_paper = content.paper;
    }
    // The page selection chose the layers, their scales and the current layer.
    if (!content.layers.IsEmpty()) {
        m_layers = content.layers;
    }
    if (content.layerCode != 0 && FindLayer(content.layerCode)) {
        m_layerCode = content.layerCode;
    }
    if (!content.fonts.IsEmpty()) {
        m_fonts = content.fonts;
        UpdateFontsTableDocToGlobal();
    }

    const double rotation = content.pageRotation;
    const CSize paperMm = m_paper.PaperSize();
    CDSize shift;
    switch (content.pageRotation) {
    case 90:
        shift = CDSize(0.0, paperMm.cy);
        break;
    case 180:
        shift = CDSize(paperMm.cx, paperMm.cy);
        break;
    case 270:
        shift = CDSize(paperMm.cx, 0.0);
        break;
    default:
        break;
    }
    if (content.pageRotation == 90 || content.pageRotation == 180 || content.pageRotation == 270) {
        // An element on a layer the table lacks takes the previous element's
        // layer scale (1 for the first).
        double layerScale = CDrawLayer().LayerScale();
        auto place = [&]<class T>(ElementMap<T>& map) {
            map.ForEach([&](UINT, T& element) {
                if (const CDrawLayer* layer = FindLayer(element.LayerCode())) {
                    layerScale = layer->LayerScale();
                }
                PlaceOnPaper(element, rotation, shift, layerScale);
            });
        };
        // Fills are not moved: their frames and islands are these outlines.
        place(content.stores.Map<CCompoundCurve>());
        place(content.stores.Map<CDSline>());
        place(content.stores.Map<CDSpline>());
        place(content.stores.Map<CJChar>());
    }
    MergeContent(content);

    UpdateLayerData();
    // The drawing scale follows the current layer; every element gets its
    // draw elements at that scale. The layer-group pane selects the layer.
    SetLayerCode(m_layerCode);
    UpdateAllViews(nullptr, kHintCurrentLayer);
}

void CVrdDoc::SeparateHatchValue(ElementMap<CDSline>& lines) const
{
    lines.RemoveAll();
    m_stores.Map<CDSline>().ForEach([&lines](UINT id, const CDSline& line) { lines.SetAt(id, line); });
    UINT next = m_nextDataId;
    m_stores.Map<CHatchValue>().ForEach([&](UINT, const CHatchValue& hatching) {
        CHatchSeparate separate;
        separate.SeparateHatchValue(*this, hatching);
        CDSlineArray pieces;
        if (!separate.GetHatchLines(pieces)) {
            return;
        }
        for (qsizetype i = 0; i < pieces.GetSize(); ++i) {
            CDSline piece = pieces[i];
            const CDrawLayer* layer = FindLayer(piece.LayerCode());
            // The IDs end at the counter's limit: a key past it would wrap
            // onto a stored line.
            if (piece.IsSlineEmpty() || !layer || next == 0) {
                continue;
            }
            BuildDrawElements(piece, *layer);
            lines.SetAt(next, piece);
            ++next;
        }
    });
}

void CVrdDoc::SeparateHatchValue()
{
    if (!IsSelectedHatchValue()) {
        return;
    }
    SetUndoList();
    std::vector<std::pair<UINT, CHatchValue>> selected;
    m_stores.Map<CHatchValue>().ForEach([&](UINT id, const CHatchValue& hatching) {
        if (IsDataSelected(id)) {
            selected.emplace_back(id, hatching);
        }
    });
    std::vector<UINT> exploded;
    for (const auto& [id, hatching] : selected) {
        CHatchSeparate separate;
        separate.SeparateHatchValue(*this, hatching);
        CDSlineArray pieces;
        // A hatching whose region yields no line stays, selected.
        if (!separate.GetHatchLines(pieces)) {
            continue;
        }
        for (qsizetype i = 0; i < pieces.GetSize(); ++i) {
            AddDrawData(pieces[i]);
        }
        DelSelectDataID(hatching.GetFrameShapeID());
        CUIntArray islands;
        if (hatching.GetHollowOutShapeID(islands)) {
            for (qsizetype i = 0; i < islands.GetSize(); ++i) {
                DelSelectDataID(islands[i]);
            }
        }
        DelSelectDataID(id);
        exploded.push_back(id);
    }
    // Deleting a hatching takes its frame and islands along.
    for (UINT id : exploded) {
        DelDrawData(id);
    }
}

double CVrdDoc::SetupDrawScale()
{
    const CSize paperMm = m_paper.PaperSize();
    if (paperMm.cx <= 0 || paperMm.cy <= 0) {
        return 0.0;
    }
    const double ratioX = m_extentRect.Width() / paperMm.cx;
    const double ratioY = m_extentRect.Height() / paperMm.cy;
    const double ratio = ratioX > ratioY ? ratioX : ratioY;
    if (!std::isfinite(ratio)) {
        return 0.0;
    }
    double rounded = 0.0;
    if (ratio < 7.5) {
        rounded = std::floor(ratio + 0.5);
    } else if (ratio < 97.5) {
        rounded = std::floor(ratio / 10.0 + 0.5) * 10.0;
    } else if (ratio < 997.5) {
        rounded = std::floor(ratio / 100.0 + 0.5) * 100.0;
    } else if (ratio < 9997.5) {
        rounded = std::floor(ratio / 1000.0 + 0.5) * 1000.0;
    } else {
        rounded = std::floor(ratio / 10000.0 + 0.5) * 10000.0;
    }
    for (UINT index = 0; index < std::size(kListedDenominators); ++index) {
        if (kListedDenominators[index] == rounded) {
            m_scaleIndex = index;
        }
    }
    return rounded;
}
