#include "core/document/CVrdDoc.h"

#include <cmath>

namespace {

// Whether an element takes part in a text scaling.
struct TextScaleFilter {
    UINT layerCode;
    BOOL selectedOnly;

    bool TakesPart(const CFigureData& element) const
    {
        return (!selectedOnly || element.IsDataSelect() != 0) && (layerCode == 0 || element.LayerCode() == layerCode);
    }
};

// A copy of the text scaled about its own text point: the point stays,
// height, width and spacing follow the ratio.
CJChar ScaledAboutItsPoint(const CJChar& text, double ratio)
{
    CJChar scaled(text);
    scaled.ModifySize(scaled.PtText(), ratio);
    return scaled;
}

// The value text of every dimension of the kind that takes part is scaled;
// the dimension refuses an empty text or one of zero size and then stays.
template <class Measure>
void ScaleMeasureValues(ElementMap<Measure>& map, const TextScaleFilter& filter, double ratio)
{
    map.ForEach([&](UINT, Measure& measure) {
        if (filter.TakesPart(measure)) {
            measure.ChangeMeasureValue(ScaledAboutItsPoint(measure.MeasureValue(), ratio));
        }
    });
}

}  // namespace

void CVrdDoc::ChangeJCharSize(double ratio, UINT layerCode, BOOL selectedOnly)
{
    // Zero, negative or not-a-number sizes would leave texts that can be
    // neither seen nor scaled back.
    if (!std::isfinite(ratio) || !(ratio > 0.0)) {
        return;
    }
    const TextScaleFilter filter{layerCode, selectedOnly};
    m_stores.Map<CJChar>().ForEach([&](UINT, CJChar& text) {
        if (filter.TakesPart(text)) {
            text.ModifySize(text.PtText(), ratio);
        }
    });
    ScaleMeasureValues(m_stores.Map<CLineMeasure>(), filter, ratio);
    ScaleMeasureValues(m_stores.Map<CAngleMeasure>(), filter, ratio);
    ScaleMeasureValues(m_stores.Map<CRadiusMeasure>(), filter, ratio);
    ScaleMeasureValues(m_stores.Map<CDiametMeasure>(), filter, ratio);
    m_stores.Map<CDrawerLine>().ForEach([&](UINT, CDrawerLine& leader) {
        if (filter.TakesPart(leader)) {
            leader.ChangeDrawerValue(ScaledAboutItsPoint(leader.DrawerValue(), ratio));
        }
    });
}
