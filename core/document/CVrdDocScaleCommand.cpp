/*
 * Applies a scale chosen by the user to the drawing and to all layers or a range of them.
 * SetupScale describes the current state in a request, checks the answer and passes each affected
 * layer to ApplyLayerScale. The draw elements are prepared anew and the views updated only at the
 * end, because layout depends on both the drawing scale and the layer scales.
 */
#include "core/document/CVrdDoc.h"

#include "core/document/DocumentDialogs.h"
#include "platform/Numbers.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

// Static, so the choice is shared by all documents, whereas m_allLayersScale belongs to one.
BOOL CVrdDoc::c_textProportional = TRUE;

void CVrdDoc::OnSetupScale()
{
    if (DocumentDialogs* dialogs = InstalledDocumentDialogs()) {
        SetupScale(*dialogs);
    }
}

void CVrdDoc::SetupScale(ScaleChooser& chooser)
{
    ScaleRequest request;
    request.form = ScaleDialogForm::command;
    request.allLayers = m_allLayersScale;
    // The proposed range is the current layer alone.
    request.layerFrom = m_layerCode;
    request.layerTo = m_layerCode;
    request.textProportional = c_textProportional;
    request.proposedScale = m_drawScale;
    m_layers.ForEach([&request](UINT code, const CDrawLayer& layer) {
        request.layers.push_back(ScaleLayer{code, layer.LayerName()});
    });
    // Sorted by code so that the chooser's list does not depend on the order in which the map is
    // walked.
    std::sort(request.layers.begin(), request.layers.end(),
              [](const ScaleLayer& a, const ScaleLayer& b) { return a.code < b.code; });
    ScaleChoice choice;
    // No member has been changed up to here, so a cancelled dialog leaves the document as it was.
    if (!chooser.ChooseScale(request, choice)) {
        return;
    }
    const double value = choice.scaleValue;
    // NaN, infinity and values too large for int are refused because the scale is rounded to int
    // below. Zero and negative values pass this test and become 1.
    if (!std::isfinite(value) || value >= static_cast<double>(std::numeric_limits<int>::max()) ||
        choice.scaleIndex > ScaleChooser::kLastScaleIndex) {
        return;
    }
    m_scaleIndex = choice.scaleIndex;
    m_allLayersScale = choice.allLayers;
    c_textProportional = choice.textProportional;
    // An enlargement is drawn at 1/1; the index keeps its code.
    const double scale = value < 1.0 ? 1.0 : value;

    if (choice.allLayers) {
        // The drawing scale is a whole number while layers keep the fraction: 2.5 gives 3 here and
        // 2.5 in each layer.
        ChangeDrawScale(Numbers::RoundHalfUp(scale));
        std::vector<UINT> codes;
        m_layers.ForEach([&codes](UINT code, const CDrawLayer&) { codes.push_back(code); });
        for (UINT code : codes) {
            ApplyLayerScale(code, scale, choice.textProportional);
        }
    } else {
        // The range may be given from its upper end; only layers of the
        // table are visited, whatever the ends.
        const UINT low = std::min(choice.layerFrom, choice.layerTo);
        // Ends given as 7 and 3 become the range 3 to 7.
        const UINT high = std::max(choice.layerFrom, choice.layerTo);
        // The drawing scale follows the current layer, so it stays unchanged when that layer lies
        // outside the range.
        if (m_layerCode >= low && m_layerCode <= high) {
            ChangeDrawScale(Numbers::RoundHalfUp(scale));
        }
        std::vector<UINT> codes;
        m_layers.ForEach([&](UINT code, const CDrawLayer&) {
            if (code >= low && code <= high) {
                codes.push_back(code);
            }
        });
        std::sort(codes.begin(), codes.end());
        for (UINT code : codes) {
            ApplyLayerScale(code, scale, choice.textProportional);
        }
    }
    InitDrawDataElements();
    UpdateAllViews(nullptr);
}

void CVrdDoc::ApplyLayerScale(UINT code, double scale, BOOL textProportional)
{
    CDrawLayer* layer = m_layers.PLookup(code);
    if (!layer) {
        return;
    }
    // Read before the change, since the text factor needs both scales.
    const double oldScale = layer->LayerScale();
    layer->ChangeLayerScale(scale);
    // The shared code table receives the same record, to keep it in step with the document's
    // layer.
    CDrawCode::c_pCode->ChangeLayerData(code, *layer);
    // Scales within 0.0001 count as equal.
    if (textProportional && std::fabs(oldScale - scale) >= 0.0001) {
        // Going from 100 to 50 gives the factor 2. SetupScale passes no scale below 1, so the
        // division cannot meet a zero.
        ChangeJCharSize(oldScale / scale, code, FALSE);
    }
}

void CVrdDoc::ChangeDrawScale(int scale)
{
    if (scale != m_drawScale) {
        // Pen widths on the device follow the scale.
        InitializeDrawPen();
    }
    m_drawScale = scale;
}
