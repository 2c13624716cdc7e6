#include "figures/elements/PartFigureKinds.h"

#include "figures/elements/CAngleMeasure.h"
#include "figures/elements/CCompoundCurve.h"
#include "figures/elements/CDArc.h"
#include "figures/elements/CDCircle.h"
#include "figures/elements/CDCline.h"
#include "figures/elements/CDEllipse.h"
#include "figures/elements/CDEllipseArc.h"
#include "figures/elements/CDSline.h"
#include "figures/elements/CDSpline.h"
#include "figures/elements/CDiametMeasure.h"
#include "figures/elements/CDrawerLine.h"
#include "figures/elements/CDotMarker.h"
#include "figures/elements/CHatchPaint.h"
#include "figures/elements/CHatchValue.h"
#include "figures/elements/CJChar.h"
#include "figures/elements/CLineMeasure.h"
#include "figures/elements/CRadiusMeasure.h"

#include <vector>

namespace {

// Rows are few (one per element kind) and registered before any lookup.
std::vector<PartFigureKind>& Rows()
{
    static std::vector<PartFigureKind> rows;
    return rows;
}

// The kinds of this library that a part copies by their own copy, typed
// equality and move. Rounded polylines are not part material and have no row.
const PartFigureRegistration s_line(PartFigureKinds::Standard<CDSline>());
const PartFigureRegistration s_polyline(PartFigureKinds::Standard<CDCline>());
const PartFigureRegistration s_circle(PartFigureKinds::Standard<CDCircle>());
const PartFigureRegistration s_arc(PartFigureKinds::Standard<CDArc>());
const PartFigureRegistration s_ellipse(PartFigureKinds::Standard<CDEllipse>());
const PartFigureRegistration s_ellipticArc(PartFigureKinds::Standard<CDEllipseArc>());
const PartFigureRegistration s_spline(PartFigureKinds::Standard<CDSpline>());
const PartFigureRegistration s_dotMarker(PartFigureKinds::Standard<CDotMarker>());
// Outlines and the hatches that name them by position, and dimensions.
const PartFigureRegistration s_outline(PartFigureKinds::Standard<CCompoundCurve>());
const PartFigureRegistration s_lineHatch(PartFigureKinds::Standard<CHatchValue>());
const PartFigureRegistration s_lineMeasure(PartFigureKinds::Standard<CLineMeasure>());
const PartFigureRegistration s_angleMeasure(PartFigureKinds::Standard<CAngleMeasure>());
const PartFigureRegistration s_radiusMeasure(PartFigureKinds::Standard<CRadiusMeasure>());
const PartFigureRegistration s_diameterMeasure(PartFigureKinds::Standard<CDiametMeasure>());
const PartFigureRegistration s_leader(PartFigureKinds::Standard<CDrawerLine>());

// A solid fill has no place of its own: it fills its outlines wherever
// they are, so moving the part moves only them.
PartFigureKind SolidFillKind()
{
    PartFigureKind kind;
    kind.runtimeClass = RuntimeClassOf<CHatchPaint>();
    kind.clone = [](const CFigureData& figure) -> CFigureData* {
        return new CHatchPaint(static_cast<const CHatchPaint&>(figure));
    };
    kind.equals = [](const CFigureData& a, const CFigureData& b) -> BOOL {
        return static_cast<const CHatchPaint&>(a).Equals(static_cast<const CHatchPaint&>(b));
    };
    return kind;
}
const PartFigureRegistration s_solidFill(SolidFillKind());

// A text is placed by its text point and, when a part is inserted at another
// scale, keeps that point while its sizes change.
PartFigureKind TextKind()
{
    PartFigureKind kind = PartFigureKinds::Standard<CJChar>();
    kind.textPoint = [](const CFigureData& figure) { return static_cast<const CJChar&>(figure).PtText(); };
    kind.scaleTexts = [](CFigureData& figure, double ratio) {
        CJChar& text = static_cast<CJChar&>(figure);
        text.ModifySize(text.PtText(), ratio);
    };
    return kind;
}
const PartFigureRegistration s_text(TextKind());

}  // namespace

void PartFigureKinds::Register(const PartFigureKind& kind)
{
    for (PartFigureKind& row : Rows()) {
        if (row.runtimeClass == kind.runtimeClass) {
            row = kind;
            return;
        }
    }
    Rows().push_back(kind);
}

const PartFigureKind* PartFigureKinds::Find(const CFigureData* figure)
{
    if (figure == nullptr) {
        return nullptr;
    }
    const CRuntimeClass* rtc = figure->GetRuntimeClass();
    for (const PartFigureKind& row : Rows()) {
        if (row.runtimeClass == rtc) {
            return &row;
        }
    }
    return nullptr;
}
