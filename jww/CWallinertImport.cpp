/*
 * Applies the file's layer states to the layer map, then walks the record list and stores the
 * resulting elements, each in the map for its own element type. A dispatcher finds the concrete
 * kind of a record by dynamic_cast and hands it to an overload that fills one figure. Those
 * overloads are const, store nothing and report a refusal by returning FALSE. Storing belongs to
 * ConvertInto and StoreElement, which draw IDs from one counter shared by all the maps and, when
 * given an offset, resize and shift the figure. An ID of 0 means that nothing was stored.
 */
#include "jww/CWallinert.h"

#include "jww/CMojiConvEx.h"
#include "jww/records/CDataBlock.h"
#include "jww/records/CDataEnko.h"
#include "jww/records/CDataMoji.h"
#include "jww/records/CDataSen.h"
#include "jww/records/CDataSolid.h"
#include "jww/records/CDataSunpou.h"
#include "jww/records/CDataTen.h"

#include "figures/geometry/CDSize.h"

#include <cmath>
#include <initializer_list>
#include <numbers>

// JWW records to figure elements. Record angles are radians (text angles
// degrees); element angles are degrees in [0, 360). A record that does not
// convert is passed over without a message, and a record carrying a value
// that is not finite converts to nothing.

namespace {

// Multiplying by this turns radians into degrees: pi / 2 gives 90.
constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;
// Flags of a dimension's value text that choose its form.
constexpr std::uint16_t kFormBits = 0x700;
constexpr std::uint16_t kAngularBit = 0x400;
constexpr std::uint16_t kRadiusBit = 0x100;
constexpr std::uint16_t kDiameterBit = 0x200;
// Flag of a vertical text record.
constexpr std::uint16_t kVerticalBit = 0x20;
// The pen style of a circular solid; styles above it are not converted.
constexpr UINT kCircularSolid = 101;
// The fourth point's y of a circular solid drawn as a whole circle.
constexpr double kWholeCircleMark = 100.0;
constexpr UINT kJapaneseCharset = 128;
// Layer states of the file.
constexpr std::int32_t kHidden = 0;
constexpr std::int32_t kShownLocked = 1;
constexpr std::int32_t kShown = 2;
constexpr std::int32_t kShownCurrent = 3;

// True when no value is a NaN or an infinity. An empty list counts as finite.
bool AllFinite(std::initializer_list<double> values)
{
    for (const double v : values) {
        if (!std::isfinite(v)) {
            return false;
        }
    }
    return true;
}

// Brought into [0, 360).
double Normalised(double degrees)
{
    // fmod keeps the sign of its first argument, so -450 gives -90 here and the step below makes
    // it 270, while 725 gives 5 at once.
    double a = std::fmod(degrees, 360.0);
    if (a < 0.0) {
        a += 360.0;
    }
    // A tiny negative remainder such as -1e-20 rounds to exactly 360.0 once 360 is added.
    // Returning 0 then keeps the upper bound exclusive.
    return a >= 360.0 ? 0.0 : a;
}

double Degrees(double radians) { return radians * kDegreesPerRadian; }

// The record's group number is unsigned. Capping it at the largest int keeps a huge value from
// turning negative in the cast; whether the group exists is not checked here.
int GroupOf(const CData* data) { return static_cast<int>(std::min<UINT>(data->m_layerGroup, 0x7FFFFFFF)); }

bool TextFinite(const CDataMoji& t)
{
    return AllFinite({t.m_startX, t.m_startY, t.m_sizeX, t.m_sizeY, t.m_spacing, t.m_angle});
}

bool LineFinite(const CDataSen& l) { return AllFinite({l.m_startX, l.m_startY, l.m_endX, l.m_endY}); }

bool PointFinite(const CDataTen& p) { return AllFinite({p.m_x, p.m_y, p.m_angle, p.m_scale}); }

// Covers each nested record, including auxiliary lines and points that a given form does not use,
// so one bad value anywhere refuses the whole dimension.
bool DimensionFinite(const CDataSunpou* d)
{
    return LineFinite(d->m_line) && TextFinite(d->m_text) && LineFinite(d->m_auxLine1) &&
           LineFinite(d->m_auxLine2) && PointFinite(d->m_arrow1) && PointFinite(d->m_arrow2) &&
           PointFinite(d->m_auxPoint1) && PointFinite(d->m_auxPoint2);
}

// The point where the lines through a-b and c-d meet; false when either is
// a point or they are parallel.
bool LinesMeet(const CDPoint& a, const CDPoint& b, const CDPoint& c, const CDPoint& d, CDPoint& meet)
{
    // Direction vectors u of the first line and v of the second. The points only define the lines,
    // so the meeting point may lie outside both segments.
    const double ux = b.X() - a.X();
    const double uy = b.Y() - a.Y();
    const double vx = d.X() - c.X();
    const double vy = d.Y() - c.Y();
    const double cross = ux * vy - uy * vx;
    const double scale = std::hypot(ux, uy) * std::hypot(vx, vy);
    // cross / scale is the sine of the angle between the lines, so the limit of 1e-12 does not
    // depend on how long the segments are. The negated comparison also turns away a scale that is
    // NaN, and a zero scale means that one pair of points coincides.
    if (!(scale > 0.0) || std::fabs(cross) <= scale * 1e-12) {
        return false;
    }
    // t is the position along a-b, with 0 at a and 1 at b. For a (0,0), b (2,0), c (1,-1), d
    // (1,1): cross is 4, t is (1 * 2 - (-1) * 0) / 4 = 0.5 and the lines meet at (1,0).
    const double t = ((c.X() - a.X()) * vy - (c.Y() - a.Y()) * vx) / cross;
    meet = CDPoint(a.X() + t * ux, a.Y() + t * uy);
    // Nearly parallel lines or very large coordinates can still overflow, so the result is checked
    // as well as the input.
    return std::isfinite(meet.X()) && std::isfinite(meet.Y());
}

}  // namespace

// --- Driver ---

void CWallinert::ApplyLayerStates()
{
    CDrawLayerMap& layers = *m_layerTarget;
    constexpr UINT kCodes = JwwHeader::kGroups * JwwHeader::kLayersPerGroup;
    // Layer codes start at 1, while groups and layers within a group count from 0; hence the code
    // - 1 below. Code kLayersPerGroup is the last layer of group 0, and the next code is the first
    // layer of group 1.
    for (UINT code = 1; code <= kCodes; ++code) {
        CDrawLayer layer;
        // Works on a copy that is written back at the end of the pass. A code missing from the map
        // is skipped, so no layer is created here.
        if (!layers.Lookup(code, layer)) {
            continue;
        }
        const size_t group = (code - 1) / JwwHeader::kLayersPerGroup;
        const size_t index = (code - 1) % JwwHeader::kLayersPerGroup;
        const JwwLayerGroup& g = m_header.groups[group];
        layer.ChangeLayerScale(GroupScale(static_cast<int>(group)));
        // A hidden layer keeps the lock state it already had, and a state outside the four known
        // values leaves both show and lock state alone.
        switch (g.layerState[index]) {
        case kHidden:
            layer.ChangeShowState(FALSE);
            break;
        case kShownLocked:
            layer.ChangeShowState(TRUE);
            layer.ChangeLockState(TRUE);
            break;
        case kShown:
        case kShownCurrent:
            layer.ChangeShowState(TRUE);
            layer.ChangeLockState(FALSE);
            break;
        default:
            break;
        }
        // A hidden group hides every layer in it.
        if (g.state == kHidden) {
            // Must come after the switch, which may just have shown the layer. The lock state set
            // there stays in force.
            layer.ChangeShowState(FALSE);
        }
        // Names are stored flat in code order, not per group. An empty name leaves the layer with
        // the name it has.
        const QString& name = m_header.layerNames[code - 1];
        if (!name.isEmpty()) {
            layer.RenameLayer(name);
        }
        layers[code] = layer;
    }
}

// Entry point of the conversion. Layer states are applied even when there are no records; in that
// case the ID counter is left untouched.
void CWallinert::ConvertJwwToVrd()
{
    ApplyLayerStates();
    if (m_records.IsEmpty()) {
        return;
    }
    *m_idTarget = 1;
    // Numbering starts at 1 because 0 is the dispatcher's answer for a record that stored nothing.
    // The null offset marks these as top-level records: they are neither resized nor moved, and
    // the ratios of 1.0 go unused.
    for (qsizetype i = 0; i < m_records.GetSize(); ++i) {
        ConvertVrdData(m_records.GetAt(i), nullptr, 1.0, 1.0);
    }
}

// Stores a copy of a finished figure under the next ID and returns that ID. An element already
// under that ID is overwritten.
template <class T>
UINT CWallinert::StoreElement(T& figure, const CData* data, const CDSize* offset, double ratioX, double ratioY)
{
    // Figure types without += still compile through this template; for them an offset is ignored
    // and the resize is skipped too.
    if constexpr (requires { figure += *offset; }) {
        if (offset != nullptr) {
            // Resizing is done about the origin of the record's group and has to precede the
            // shift. The other way round, the offset itself would be scaled by the ratios.
            figure.Resize(GroupOrigin(GroupOf(data)), ratioX, ratioY);
            figure += *offset;
        }
    }
    const UINT id = (*m_idTarget)++;
    (*std::get<ElementMap<T>*>(m_targets))[id] = figure;
    return id;
}

// Converts straight into the entry under the next ID, which saves a copy of
// every element; an entry the conversion refuses is taken out again. When
// the map already holds that ID the element goes through a copy instead.
template <class T, class Convert>
UINT CWallinert::ConvertInto(const CData* data, const CDSize* offset, double ratioX, double ratioY, Convert&& convert)
{
    // The tuple of targets holds one map pointer per element type, so T alone selects the map.
    ElementMap<T>& map = *std::get<ElementMap<T>*>(m_targets);
    const UINT id = *m_idTarget;
    // Writing in place would damage the element already there, and a refusal would then remove it.
    // With the copy, the old element is replaced only if the conversion succeeds.
    if (map.PLookup(id) != nullptr) {
        T figure;
        return convert(figure) ? StoreElement(figure, data, offset, ratioX, ratioY) : 0;
    }
    // Indexing creates the entry, and convert fills it through this reference. The callback must
    // therefore not add to or remove from the same map while it runs.
    T& figure = map[id];
    if (!convert(figure)) {
        map.RemoveKey(id);
        return 0;
    }
    if (offset != nullptr) {
        figure.Resize(GroupOrigin(GroupOf(data)), ratioX, ratioY);
        figure += *offset;
    }
    // The counter moves on only after success, so a refused record uses up no ID and leaves no
    // gap.
    ++*m_idTarget;
    return id;
}

namespace {

// An exact comparison, the same one FormOf makes for curves. The two must agree, or the dispatcher
// would pick an element type whose converter refuses the record.
bool IsRound(const CDataEnko* data) { return data->m_flatness == 1.0; }

// A text the special-text conversion would give back unchanged: no "^" and
// no middle dot at its end.
bool IsPlainText(const QString& text)
{
    // U+30FB is the full-width middle dot and U+FF65 the half-width one. The empty check has to
    // stand before back(), which needs at least one character.
    return !text.contains(QLatin1Char('^')) &&
           (text.isEmpty() || (text.back() != QChar(0x30FB) && text.back() != QChar(0xFF65)));
}

}  // namespace

// Finds the kind of a record, converts and stores it. Returns the ID stored last, or 0 for a null,
// unknown or refused record. One record can store several elements: a text may be split into
// parts, and a solid stores an outline and a fill. With a non-null offset, the ratios and the
// offset place the result.
UINT CWallinert::ConvertVrdData(const CData* data, const CDSize* offset, double ratioX, double ratioY)
{
    if (data == nullptr) {
        return 0;
    }
    if (const auto* point = dynamic_cast<const CDataTen*>(data)) {
        return ConvertInto<CDotMarker>(data, offset, ratioX, ratioY,
                                       [&](CDotMarker& f) { return ConvertVrdData(point, f); });
    }
    if (const auto* line = dynamic_cast<const CDataSen*>(data)) {
        return ConvertInto<CDSline>(data, offset, ratioX, ratioY, [&](CDSline& f) { return ConvertVrdData(line, f); });
    }
    if (const auto* curve = dynamic_cast<const CDataEnko*>(data)) {
        // Exactly one of the four forms takes a record: tried in the order
        // circle, arc, ellipse, elliptic arc.
        auto into = [&]<class T>() {
            // T selects both the target map and, through the type of f, the overload of
            // ConvertVrdData that is called.
            return ConvertInto<T>(data, offset, ratioX, ratioY, [&](T& f) { return ConvertVrdData(curve, f); });
        };
        if (curve->m_fullCircle != 0) {
            // T appears in no parameter of the lambda and cannot be deduced, so the call operator
            // is named with its type spelled out.
            return IsRound(curve) ? into.template operator()<CDCircle>() : into.template operator()<CDEllipse>();
        }
        return IsRound(curve) ? into.template operator()<CDArc>() : into.template operator()<CDEllipseArc>();
    }
    if (const auto* text = dynamic_cast<const CDataMoji*>(data)) {
        // An empty record holds no text of the drawing: the program that
        // wrote the file keeps its settings in such records.
        if (text->IsDataEmpty()) {
            return 0;
        }
        if (IsPlainText(text->m_text)) {
            return ConvertInto<CJChar>(data, offset, ratioX, ratioY,
                                       [&](CJChar& f) { return ConvertVrdData(text, f); });
        }
        // Text with special marks goes through a local figure because it may become several
        // elements, each needing an ID of its own.
        CJChar figure;
        if (!ConvertVrdData(text, figure)) {
            return 0;
        }
        CMojiConvEx::TextList texts;
        CMojiConvEx().ConvertSpecialText(GroupScale(GroupOf(data)), figure, texts);
        // An empty list means there are no separate parts, and the figure itself is stored.
        // Otherwise only the parts are stored, under consecutive IDs, and the ID of the last one
        // is returned.
        if (texts.empty()) {
            return StoreElement(figure, data, offset, ratioX, ratioY);
        }
        UINT id = 0;
        for (CJChar& part : texts) {
            id = StoreElement(part, data, offset, ratioX, ratioY);
        }
        return id;
    }
    if (const auto* dimension = dynamic_cast<const CDataSunpou*>(data)) {
        // Each overload checks the form of the dimension first, so at most one of the four accepts
        // a record. An angular dimension whose auxiliary lines do not meet is refused by its own
        // overload and by the three others, and ends at 0.
        if (CLineMeasure m; ConvertVrdData(dimension, m)) {
            return StoreElement(m, data, offset, ratioX, ratioY);
        }
        if (CAngleMeasure m; ConvertVrdData(dimension, m)) {
            return StoreElement(m, data, offset, ratioX, ratioY);
        }
        if (CRadiusMeasure m; ConvertVrdData(dimension, m)) {
            return StoreElement(m, data, offset, ratioX, ratioY);
        }
        if (CDiametMeasure m; ConvertVrdData(dimension, m)) {
            return StoreElement(m, data, offset, ratioX, ratioY);
        }
        return 0;
    }
    if (const auto* solid = dynamic_cast<const CDataSolid*>(data)) {
        CHatchPaint fill;
        CCompoundCurve outline;
        if (!ConvertVrdData(solid, fill, outline)) {
            return 0;
        }
        // The outline must be stored first, since the fill needs its ID. If the next ID is 7, the
        // outline gets 7, the fill gets 8 with frame shape 7, and 8 is returned.
        const UINT outlineId = StoreElement(outline, data, offset, ratioX, ratioY);
        fill.ChangeFrameShapeID(outlineId);
        // The fill follows its outline by ID: it is neither resized nor moved.
        return StoreElement(fill, data, nullptr, 1.0, 1.0);
    }
    if (const auto* block = dynamic_cast<const CDataBlock*>(data)) {
        // Nested inserts are placed by the insert that holds them.
        if (offset != nullptr) {
            return 0;
        }
        CCompFigure figure;
        return ConvertVrdData(block, figure) ? StoreElement(figure, data, nullptr, 1.0, 1.0) : 0;
    }
    return 0;
}

// --- Per kind ---

BOOL CWallinert::ConvertVrdData(const CDataTen* data, CDotMarker& figure) const
{
    // A marker scale of exactly zero is refused along with bad coordinates.
    if (data == nullptr || !PointFinite(*data) || data->m_scale == 0.0) {
        return FALSE;
    }
    double x = data->m_x;
    double y = data->m_y;
    ConvertVrdCoordinate(GroupOf(data), x, y);
    // A record without a marker code gets code 3.
    const UINT code = data->m_code == 0 ? 3 : static_cast<UINT>(data->m_code);
    figure.SetDotMarkerEmpty();
    figure.SetDotMarker(CDPoint(x, y), code, Normalised(Degrees(data->m_angle)), data->m_scale,
                        ConvertVrdLayer(data), ConvertVrdColor(data), 0);
    return TRUE;
}

BOOL CWallinert::ConvertVrdData(const CDataSen* data, CDSline& figure) const
{
    if (data == nullptr || !LineFinite(*data)) {
        return FALSE;
    }
    // A line type of 0 means that this type is not imported. The test comes before the figure is
    // touched, so a refused figure keeps its contents.
    const UINT type = ConvertVrdType(data);
    if (type == 0) {
        return FALSE;
    }
    const int group = GroupOf(data);
    // The coordinate conversion changes its arguments in place, so the record's values are copied
    // to locals and the record stays as read.
    double sx = data->m_startX;
    double sy = data->m_startY;
    double ex = data->m_endX;
    double ey = data->m_endY;
    ConvertVrdCoordinate(group, sx, sy);
    ConvertVrdCoordinate(group, ex, ey);
    figure.SetDSlineEmpty();
    figure.SetDSline(sx, sy, ex, ey, ConvertVrdLayer(data), ConvertVrdColor(data), type, ConvertVrdWidth(data), 0);
    return TRUE;
}

namespace {

// The two properties that tell the four curve elements apart: a full turn or a part of one, and
// equal or unequal radii.
struct CurveForm {
    bool full;
    bool round;
};

CurveForm FormOf(const CDataEnko* data) { return {data->m_fullCircle != 0, data->m_flatness == 1.0}; }

bool CurveFinite(const CDataEnko* d)
{
    return AllFinite({d->m_centerX, d->m_centerY, d->m_radius, d->m_startAngle, d->m_arcAngle, d->m_tiltAngle,
                      d->m_flatness});
}

}  // namespace

// Accepts only a full, round curve. Each of the four curve overloads repeats the form test, so
// calling one directly with a record of another form returns FALSE instead of a distorted element.
BOOL CWallinert::ConvertVrdData(const CDataEnko* data, CDCircle& figure) const
{
    if (data == nullptr || !CurveFinite(data) || ConvertVrdType(data) == 0) {
        return FALSE;
    }
    const CurveForm form = FormOf(data);
    if (!form.full || !form.round) {
        return FALSE;
    }
    const int group = GroupOf(data);
    double x = data->m_centerX;
    double y = data->m_centerY;
    double radius = data->m_radius;
    ConvertVrdCoordinate(group, x, y);
    // A radius goes through the length conversion, not the coordinate one, because it is a
    // distance and has no position.
    ConvertVrdLength(group, radius);
    figure.SetDCircleEmpty();
    figure.SetDCircle(x, y, radius, ConvertVrdLayer(data), ConvertVrdColor(data), ConvertVrdType(data),
                      ConvertVrdWidth(data), 0);
    return TRUE;
}

BOOL CWallinert::ConvertVrdData(const CDataEnko* data, CDArc& figure) const
{
    if (data == nullptr || !CurveFinite(data) || ConvertVrdType(data) == 0) {
        return FALSE;
    }
    const CurveForm form = FormOf(data);
    if (form.full || !form.round) {
        return FALSE;
    }
    const int group = GroupOf(data);
    double x = data->m_centerX;
    double y = data->m_centerY;
    double radius = data->m_radius;
    ConvertVrdCoordinate(group, x, y);
    ConvertVrdLength(group, radius);
    double sweep = Degrees(data->m_arcAngle);
    // A round arc has no separate tilt in the element, so the record's tilt is added to the start
    // angle.
    double start = Degrees(data->m_tiltAngle) + Degrees(data->m_startAngle);
    // A negative sweep runs clockwise. Moving the start back by it gives the same arc
    // counter-clockwise: start 30 with sweep -90 becomes start -60 with sweep 90, and the start is
    // stored as 300. The sweep itself is not normalised.
    if (sweep < 0.0) {
        start += sweep;
        sweep = -sweep;
    }
    figure.SetDArcEmpty();
    figure.SetDArc(x, y, radius, 0, Normalised(start), sweep, ConvertVrdLayer(data), ConvertVrdColor(data),
                   ConvertVrdType(data), ConvertVrdWidth(data), 0);
    return TRUE;
}

BOOL CWallinert::ConvertVrdData(const CDataEnko* data, CDEllipse& figure) const
{
    if (data == nullptr || !CurveFinite(data) || ConvertVrdType(data) == 0) {
        return FALSE;
    }
    const CurveForm form = FormOf(data);
    if (!form.full || form.round) {
        return FALSE;
    }
    const int group = GroupOf(data);
    double x = data->m_centerX;
    double y = data->m_centerY;
    double radius = data->m_radius;
    ConvertVrdCoordinate(group, x, y);
    ConvertVrdLength(group, radius);
    figure.SetDEllipseEmpty();
    // The record holds one radius and a ratio. With radius 100 and flatness 0.5 the element gets
    // radii 100 and 50. The ratio is applied after the radius is converted, so both radii are in
    // the same units.
    figure.SetDEllipse(x, y, radius, data->m_flatness * radius, Normalised(Degrees(data->m_tiltAngle)),
                       ConvertVrdLayer(data), ConvertVrdColor(data), ConvertVrdType(data), ConvertVrdWidth(data), 0);
    return TRUE;
}

// Accepts only a partial curve whose flatness is not 1. Unlike the round arc, the element takes
// the tilt as its own value and an end angle in place of a sweep.
BOOL CWallinert::ConvertVrdData(const CDataEnko* data, CDEllipseArc& figure) const
{
    if (data == nullptr || !CurveFinite(data) || ConvertVrdType(data) == 0) {
        return FALSE;
    }
    const CurveForm form = FormOf(data);
    if (form.full || form.round) {
        return FALSE;
    }
    const int group = GroupOf(data);
    double x = data->m_centerX;
    double y = data->m_centerY;
    double radius = data->m_radius;
    ConvertVrdCoordinate(group, x, y);
    ConvertVrdLength(group, radius);
    const double sweep = Degrees(data->m_arcAngle);
    // The tilt is left out here because it is passed separately; adding it would turn the arc
    // twice.
    double start = Degrees(data->m_startAngle);
    if (sweep < 0.0) {
        start += sweep;
    }
    // Start 30 with sweep -90 gives start -60 and end 30, stored as 300 and 30. After normalising,
    // the end can thus be smaller than the start, for an arc that passes through 0.
    const double end = start + std::fabs(sweep);
    figure.SetDEllipseArcEmpty();
    figure.SetDEllipseArc(x, y, radius, data->m_flatness * radius, Normalised(Degrees(data->m_tiltAngle)), 0,
                          Normalised(start), Normalised(end), ConvertVrdLayer(data), ConvertVrdColor(data),
                          ConvertVrdType(data), ConvertVrdWidth(data), 0);
    return TRUE;
}

// Fills one text figure from a record and does not look for special marks; the dispatcher deals
// with those afterwards. The text angle is already in degrees and is only normalised.
BOOL CWallinert::ConvertVrdData(const CDataMoji* data, CJChar& figure) const
{
    if (data == nullptr || !TextFinite(*data)) {
        return FALSE;
    }
    const bool vertical = (data->m_flags & kVerticalBit) != 0;
    // The writing direction is part of the font lookup. A result of 0 is replaced by font 1, so an
    // unmatched font does not lose the text.
    UINT font = ConvertVrdFont(data->m_fontName, vertical ? 1 : 0);
    if (font == 0) {
        font = 1;
    }
    double x = data->m_startX;
    double y = data->m_startY;
    ConvertVrdCoordinate(GroupOf(data), x, y);
    // Height and width change places for vertical text: a record with sizes X 3 and Y 5 has height
    // 5 and width 3 when horizontal, but height 3 and width 5 when vertical.
    const double height = vertical ? data->m_sizeX : data->m_sizeY;
    const double width = vertical ? data->m_sizeY : data->m_sizeX;
    figure.SetCharEmpty();
    figure.SetChar(data->m_text, CDPoint(x, y), height, width, data->m_spacing, 0.0, Normalised(data->m_angle), 0.0,
                   1, vertical ? 2 : 1, (data->m_style & CDataMoji::kBold) != 0 ? TRUE : FALSE,
                   (data->m_style & CDataMoji::kItalic) != 0 ? TRUE : FALSE, FALSE, ConvertVrdLayer(data),
                   ConvertVrdColor(data), font, 0, kJapaneseCharset, FALSE);
    return TRUE;
}

// --- Dimensions ---

namespace {

enum class DimensionForm { linear, angular, radius, diameter };

// The form is read from the flags of the value text, even if that text is empty. When several bits
// are set, angular wins over radius and radius over diameter: 0x600 is angular, 0x300 is radius.
DimensionForm FormOf(const CDataSunpou* data)
{
    const std::uint16_t flags = data->m_text.m_flags;
    if ((flags & kFormBits) == 0) {
        return DimensionForm::linear;
    }
    if ((flags & kAngularBit) != 0) {
        return DimensionForm::angular;
    }
    // At least one form bit is set by now, so without the angular and radius bits only 0x200 can
    // remain.
    return (flags & kRadiusBit) != 0 ? DimensionForm::radius : DimensionForm::diameter;
}

}  // namespace

namespace {

// What every form of a dimension shares, converted from its record.
struct CWallinertDimensionParts {
    CDSline line;
    CDSline aux1;
    CDSline aux2;
    // These flags say that the record has an auxiliary line, not that the line was converted.
    BOOL showAux1 = FALSE;
    BOOL showAux2 = FALSE;
    CDPoint arrow1;
    CDPoint arrow2;
    CDPoint auxPoint1;
    CDPoint auxPoint2;
    CJChar value;
    // Stays FALSE when the value text is empty or refused; value is then not to be relied on.
    BOOL showValue = FALSE;
    // Starting values only: the fields from here down are overwritten when DimensionParts
    // succeeds.
    UINT layer = 1;
    UINT color = 1;
    UINT type = 1;
    UINT width = 1;
    UINT font = 1;
};

// A sub-line whose two points coincide stays empty; one whose line type is
// not imported stays empty too (its flag still set by the caller).
void SubLine(const CWallinert& converter, const CDataSen& record, CDSline& line)
{
    // The result of the conversion is ignored on purpose: a refused sub-line leaves the default
    // line in place and does not refuse the dimension.
    if (!record.IsDataEmpty()) {
        converter.ConvertVrdData(&record, line);
    }
}

// Fills the parts common to the four forms. Returns false for a null record, a value that is not
// finite or a line type that is not imported; parts may then be half filled and must not be used.
bool DimensionParts(const CWallinert& converter, const CDataSunpou* data, CWallinertDimensionParts& parts)
{
    if (data == nullptr || !DimensionFinite(data)) {
        return false;
    }
    parts.type = CWallinert::ConvertVrdType(data);
    if (parts.type == 0) {
        return false;
    }
    const int group = static_cast<int>(std::min<UINT>(data->m_layerGroup, 0x7FFFFFFF));
    parts.layer = CWallinert::ConvertVrdLayer(data);
    parts.color = converter.ConvertVrdColor(data);
    parts.width = converter.ConvertVrdWidth(data);
    parts.font = converter.ConvertVrdFont(data->m_text.m_fontName, 0);
    if (parts.font == 0) {
        parts.font = 1;
    }
    // A dimension without a usable value text still converts, merely with its value not shown.
    if (!data->m_text.IsDataEmpty() && converter.ConvertVrdData(&data->m_text, parts.value)) {
        parts.showValue = TRUE;
    }
    SubLine(converter, data->m_line, parts.line);
    SubLine(converter, data->m_auxLine1, parts.aux1);
    SubLine(converter, data->m_auxLine2, parts.aux2);
    parts.showAux1 = data->m_auxLine1.IsDataEmpty() ? FALSE : TRUE;
    parts.showAux2 = data->m_auxLine2.IsDataEmpty() ? FALSE : TRUE;
    // The four points are placed by the layer group of the dimension record itself, while the
    // sub-lines and the value text are converted as records in their own right.
    auto mapped = [&converter, group](const CDataTen& p) {
        double x = p.m_x;
        double y = p.m_y;
        converter.ConvertVrdCoordinate(group, x, y);
        return CDPoint(x, y);
    };
    parts.arrow1 = mapped(data->m_arrow1);
    parts.arrow2 = mapped(data->m_arrow2);
    parts.auxPoint1 = mapped(data->m_auxPoint1);
    parts.auxPoint2 = mapped(data->m_auxPoint2);
    return true;
}

// Passes the code on as it stands; a code of 0 is not replaced here, unlike in the conversion of a
// plain point.
UINT ArrowCode(const CDataTen& point) { return static_cast<UINT>(point.m_code); }

}  // namespace

// The form is tested before the parts are converted, so a dimension of another form is turned away
// cheaply. The null test has to come first because FormOf reads the record.
BOOL CWallinert::ConvertVrdData(const CDataSunpou* data, CLineMeasure& figure) const
{
    CWallinertDimensionParts p;
    if (data == nullptr || FormOf(data) != DimensionForm::linear || !DimensionParts(*this, data, p)) {
        return FALSE;
    }
    const double scale = GroupScale(GroupOf(data));
    figure.SetLineMeasureEmpty();
    figure.SetLineMeasure(p.line, TRUE, p.auxPoint1, p.aux1, TRUE, p.auxPoint2, p.aux2, ArrowCode(data->m_arrow1), 1,
                          p.arrow1, scale * data->m_arrow1.m_scale, ArrowCode(data->m_arrow2), 1, p.arrow2,
                          scale * data->m_arrow2.m_scale, p.showValue, p.value, p.layer, p.color, p.type, p.width,
                          p.font, FALSE);
    return TRUE;
}

// The measure arc is centred where the lines through the two auxiliary
// lines meet, with the radius to arrow point 1, counter-clockwise from
// arrow point 1 to arrow point 2; without two such lines nothing converts.
BOOL CWallinert::ConvertVrdData(const CDataSunpou* data, CAngleMeasure& figure) const
{
    CWallinertDimensionParts p;
    if (data == nullptr || FormOf(data) != DimensionForm::angular || !DimensionParts(*this, data, p)) {
        return FALSE;
    }
    const int group = GroupOf(data);
    auto mapped = [this, group](double x, double y) {
        ConvertVrdCoordinate(group, x, y);
        return CDPoint(x, y);
    };
    // The end points come from the record and not from p.aux1 and p.aux2, because a sub-line whose
    // type is not imported is left empty there although its geometry is still usable.
    const CDataSen& a = data->m_auxLine1;
    const CDataSen& b = data->m_auxLine2;
    CDPoint centre;
    if (!LinesMeet(mapped(a.m_startX, a.m_startY), mapped(a.m_endX, a.m_endY), mapped(b.m_startX, b.m_startY),
                   mapped(b.m_endX, b.m_endY), centre)) {
        return FALSE;
    }
    // Centre (0,0) with arrow points (3,4) and (0,5) gives radius 5, start about 53.13, end 90 and
    // sweep about 36.87. The distance of arrow point 2 does not affect the radius.
    const double dx1 = p.arrow1.X() - centre.X();
    const double dy1 = p.arrow1.Y() - centre.Y();
    const double radius = std::hypot(dx1, dy1);
    const double start = Normalised(Degrees(std::atan2(dy1, dx1)));
    const double end =
        Normalised(Degrees(std::atan2(p.arrow2.Y() - centre.Y(), p.arrow2.X() - centre.X())));
    // Normalising the difference carries the sweep across 0: start 350 and end 20 give -330, which
    // becomes 30. Arrow points in the same direction from the centre give a sweep of 0.
    const double sweep = Normalised(end - start);
    const CDArc arc(centre, radius, 0, start, sweep, p.layer, p.color, p.type, p.width, 0);
    figure.SetAngleMeasureEmpty();
    figure.SetAngleMeasure(arc, p.showAux1, p.auxPoint1, p.aux1, p.showAux2, p.auxPoint2, p.aux2,
                           ArrowCode(data->m_arrow1), 1, p.arrow1, data->m_arrow1.m_scale, ArrowCode(data->m_arrow2),
                           1, p.arrow2, data->m_arrow2.m_scale, p.showValue, p.value, p.layer, p.color, p.type,
                           p.width, p.font, FALSE);
    return TRUE;
}

// Uses the measure line, the value and arrow point 1 only; the second arrow and the auxiliary
// parts are converted but not passed on.
BOOL CWallinert::ConvertVrdData(const CDataSunpou* data, CRadiusMeasure& figure) const
{
    CWallinertDimensionParts p;
    if (data == nullptr || FormOf(data) != DimensionForm::radius || !DimensionParts(*this, data, p)) {
        return FALSE;
    }
    figure.SetRadiusMeasureEmpty();
    figure.SetRadiusMeasure(p.line, ArrowCode(data->m_arrow1), 1, p.arrow1, data->m_arrow1.m_scale, p.showValue,
                            p.value, p.layer, p.color, p.type, p.width, p.font, FALSE);
    return TRUE;
}

// Like the radius form, but with an arrow at both points. The auxiliary lines and points are not
// passed on.
BOOL CWallinert::ConvertVrdData(const CDataSunpou* data, CDiametMeasure& figure) const
{
    CWallinertDimensionParts p;
    if (data == nullptr || FormOf(data) != DimensionForm::diameter || !DimensionParts(*this, data, p)) {
        return FALSE;
    }
    figure.SetDiametMeasureEmpty();
    figure.SetDiametMeasure(p.line, ArrowCode(data->m_arrow1), 1, p.arrow1, data->m_arrow1.m_scale,
                            ArrowCode(data->m_arrow2), 1, p.arrow2, data->m_arrow2.m_scale, p.showValue, p.value,
                            p.layer, p.color, p.type, p.width, p.font, FALSE);
    return TRUE;
}

// --- Solids ---

BOOL CWallinert::ConvertVrdData(const CDataSolid* data, CHatchPaint& fill, CCompoundCurve& outline) const
{
    if (data == nullptr || data->m_penStyle > kCircularSolid) {
        return FALSE;
    }
    // All eight numbers are checked before the pen style is looked at, because a circular solid
    // keeps its radius and angles in the same arrays.
    for (int i = 0; i < 4; ++i) {
        if (!AllFinite({data->m_x[i], data->m_y[i]})) {
            return FALSE;
        }
    }
    const int group = GroupOf(data);
    const UINT layer = ConvertVrdLayer(data);
    const UINT color = ConvertVrdColor(data);
    auto mapped = [this, group, data](int i) {
        double x = data->m_x[i];
        double y = data->m_y[i];
        ConvertVrdCoordinate(group, x, y);
        return CDPoint(x, y);
    };
    outline.SetCompoundCurveEmpty();
    CCompoundCurve& shape = outline;
    // A circular solid reuses the four points: point 0 is the centre, x[1] the radius, x[2] and
    // y[2] two angles that add up to the start, x[3] the sweep and y[3] a possible whole-circle
    // mark. Only point 0 may go through the coordinate conversion.
    if (data->m_penStyle == kCircularSolid) {
        const CDPoint centre = mapped(0);
        double radius = data->m_x[1];
        ConvertVrdLength(group, radius);
        double start = Degrees(data->m_x[2]) + Degrees(data->m_y[2]);
        double sweep = Degrees(data->m_x[3]);
        if (sweep < 0.0) {
            start += sweep;
            sweep = -sweep;
        }
        // The sweep is positive or zero here, so a full turn in either direction counts as a
        // circle. With the mark present, the sweep does not matter.
        if (sweep == 360.0 || data->m_y[3] == kWholeCircleMark) {
            shape.SetCompoundCurve(CDCircle(centre, radius, layer, color, 1, 1, 0), 0);
        } else {
            shape.SetCompoundCurve(CDArc(centre, radius, 0, Normalised(start), sweep, layer, color, 1, 1, 0), 0);
        }
    } else {
        // The ring visits the points in the order 0, 3, 2, 1 and returns to 0 to close. For (0,0),
        // (4,0), (4,3), (0,3) it runs (0,0), (0,3), (4,3), (4,0), (0,0).
        CDPointArray points;
        points.Add(mapped(0));
        points.Add(mapped(3));
        // A triangle is stored with points 2 and 3 equal, and point 2 is then left out so that the
        // outline has no side of zero length. The comparison uses the record's own coordinates,
        // before conversion, so the tolerance does not depend on the group's scale.
        if (std::fabs(data->m_x[2] - data->m_x[3]) > CData::kTolerance ||
            std::fabs(data->m_y[2] - data->m_y[3]) > CData::kTolerance) {
            points.Add(mapped(2));
        }
        points.Add(mapped(1));
        points.Add(mapped(0));
        shape.SetCompoundCurve(CDCline(points, layer, color, 1, 1, 0), 0);
    }
    fill.SetHatchingPaintEmpty();
    // The fill is not tied to its outline yet: the outline has no ID until the caller stores it,
    // and the caller then sets the frame shape.
    fill.SetHatchingPaint(1, 0, CUIntArray(), layer, color, 0);
    return TRUE;
}
