/*
 * Keeps what the drawing figures share (attribute codes, select state, circumscribed rectangle)
 * and turns a figure's line elements into device points for painting. The line elements are scaled
 * by a layer factor, rounded to the window scale, cut into dashes when the pen type is not 1, and
 * drawn through a CDC. The result sits behind m_shapes in one of three forms: stored points,
 * scales shared between elements, or the element's own scales beside its line elements.
 * m_derivedFlags tells which form it is, so both must change together. EnsureDrawElements comes
 * before painting and builds only while kDrawStale is set. Copied elements share a form until
 * OwnShapes separates them.
 */
#include "figures/elements/CFigureData.h"

#include "figures/codes/CDrawCode.h"
#include "figures/codes/CDrawLayer.h"
#include "figures/codes/CDrawPenType.h"
#include "figures/elements/DashCutter.h"
#include "figures/geometry/Tolerance.h"
#include "platform/CArchive.h"
#include "platform/CDC.h"
#include "platform/Numbers.h"

#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <mutex>

VRD_IMPLEMENT_SERIAL(CFigureData, CObject, 1)

namespace {

// Returns the value held before the call whether or not the new one was taken, so the result does
// not tell a refusal from a change. With a layer code of 5 and the range 1 to 256, 300 leaves 5
// and returns 5, while 7 is stored and also returns 5.
template <class T>
T ChangeInRange(T& field, T value, T low, T high)
{
    const T old = field;
    if (value != old && value >= low && value <= high) {
        field = value;
    }
    return old;
}

// The pitch list of a pen type in paper millimetres; false when the code
// tables hold no such pen type or it has no pitches.
bool LookUpPitches(UINT penType, std::vector<double>& pitches)
{
    const CDrawCode* codes = CDrawCode::c_pCode;
    // Without code tables the pen type counts as unknown; the callers then make no dashes instead
    // of failing.
    if (codes == nullptr) {
        return false;
    }
    CDrawPenType record;
    if (!codes->SearchPnTypData(penType, record)) {
        return false;
    }
    CArray<double, double> list;
    if (!record.PenPitch(list)) {
        return false;
    }
    pitches.assign(list.begin(), list.end());
    return true;
}

// The dashes of the dashed on-demand form, cut afresh at each painting into
// buffers the thread keeps; one very long line's buffers are let go again.
struct DashBuffers {
    // 65536 points; the limit decides only what stays allocated between paintings, not how long a
    // line may be.
    static constexpr size_t kKeptPoints = size_t{1} << 16;
    static thread_local std::vector<CPoint> points;
    static thread_local std::vector<DWORD> counts;
    static thread_local CDPointArray lines;
    static void Trim()
    {
        // Capacity is tested because clear() empties a vector but keeps its memory. Assigning a
        // new vector is what gives the memory back, and the counts go together with the points.
        if (points.capacity() > kKeptPoints) {
            points = std::vector<CPoint>();
            counts = std::vector<DWORD>();
        }
        if (lines.GetSize() > static_cast<qsizetype>(kKeptPoints)) {
            lines = CDPointArray();
        }
    }
};
thread_local std::vector<CPoint> DashBuffers::points;
thread_local std::vector<DWORD> DashBuffers::counts;
thread_local CDPointArray DashBuffers::lines;

}  // namespace

// The codes are taken as given; the ranges checked by the Change functions are not applied here.
CFigureData::CFigureData(UINT layer, UINT color, UINT penType, UINT penWidth, UINT font, int select)
    : m_layerCode(layer), m_colorCode(color), m_typeCode(penType), m_widthCode(penWidth), m_fontCode(font),
      m_select(select)
{
}

CFigureData::CFigureData(const CFigureData& other) : CObject()
{
    // CopyBase touches only members of this class, which is all that exists while the base part of
    // a copy is being constructed.
    CopyBase(other);
}

CFigureData& CFigureData::operator=(const CFigureData& other)
{
    Copy(other);
    return *this;
}

// Copying m_shapes shares the derived form and duplicates no points; the first change through
// OwnShapes makes a private copy. The flags have to travel with it, because they alone say whether
// the form may be cast to DeviceScales and whether its line elements are current.
void CFigureData::CopyBase(const CFigureData& other)
{
    if (this == &other) {
        return;
    }
    m_layerCode = other.m_layerCode;
    m_colorCode = other.m_colorCode;
    m_typeCode = other.m_typeCode;
    m_widthCode = other.m_widthCode;
    m_fontCode = other.m_fontCode;
    m_select = other.m_select;
    m_circumRect = other.m_circumRect;
    m_shapes = other.m_shapes;
    m_derivedFlags = other.m_derivedFlags;
}

// The five code setters share one pattern: codes start at 1, a code outside the range is ignored,
// and the old code is returned. They leave the derived flags as they are.
UINT CFigureData::ChangeLayerCode(UINT code) { return ChangeInRange<UINT>(m_layerCode, code, 1, 256); }
UINT CFigureData::ChangeColorCode(UINT code) { return ChangeInRange<UINT>(m_colorCode, code, 1, 256); }
UINT CFigureData::ChangeTypeCode(UINT code) { return ChangeInRange<UINT>(m_typeCode, code, 1, 32); }
UINT CFigureData::ChangeWidthCode(UINT code) { return ChangeInRange<UINT>(m_widthCode, code, 1, 16); }
UINT CFigureData::ChangeFontCode(UINT code) { return ChangeInRange<UINT>(m_fontCode, code, 1, 1024); }
int CFigureData::ChangeSelectState(int state)
{
    const int old = m_select;
    // Only 0 and 1 are accepted; any other state leaves the selection unchanged.
    if (state != old && (state == 0 || state == 1)) {
        m_select = static_cast<std::int16_t>(state);
    }
    return old;
}

// Stores the codes without a range check, unlike the Change functions, and narrows the select
// state to 16 bits. The three setters below go through here and put 1 in each code their kind of
// figure does not supply.
void CFigureData::SetAllAttribute(UINT layer, UINT color, UINT penType, UINT penWidth, UINT font, int select)
{
    m_layerCode = layer;
    m_colorCode = color;
    m_typeCode = penType;
    m_widthCode = penWidth;
    m_fontCode = font;
    m_select = static_cast<std::int16_t>(select);
}

void CFigureData::SetLineAttribute(UINT layer, UINT color, UINT penType, UINT penWidth, int select)
{
    SetAllAttribute(layer, color, penType, penWidth, 1, select);
}

void CFigureData::SetDotAttribute(UINT layer, UINT color, int select)
{
    SetAllAttribute(layer, color, 1, 1, 1, select);
}

void CFigureData::SetCharAttribute(UINT layer, UINT color, UINT font, int select)
{
    SetAllAttribute(layer, color, 1, 1, font, select);
}

// Compares the five codes only; the select state and the rectangle are left to Equals.
BOOL CFigureData::EqualsAttribute(const CFigureData& other) const
{
    return m_layerCode == other.m_layerCode && m_colorCode == other.m_colorCode && m_typeCode == other.m_typeCode
                   && m_widthCode == other.m_widthCode && m_fontCode == other.m_fontCode
               ? TRUE
               : FALSE;
}

void CFigureData::Copy(const CFigureData& other) { CopyBase(other); }

// Emptiness is judged by the circumscribed rectangle alone, whatever the codes are.
BOOL CFigureData::IsDataEmpty() const { return m_circumRect.IsDRectEmpty(); }

// The derived form is left out of the comparison, so an element that has been painted still equals
// one that has not.
BOOL CFigureData::Equals(const CFigureData& other) const
{
    return EqualsAttribute(other) && m_select == other.m_select && m_circumRect.Equals(other.m_circumRect)
               ? TRUE
               : FALSE;
}

// The base has no geometry to transform besides its rectangle, which these leave unchanged; the
// two line tests below accordingly report no hit.
void CFigureData::RotatePoint(const CDPoint&, double) {}
void CFigureData::ReversalPoint(const CDPoint&, const CDPoint&) {}
void CFigureData::ModifySize(const CDPoint&, double) {}
void CFigureData::Resize(const CDPoint&, double, double) {}
BOOL CFigureData::LineOnRect(const CDRect&) const { return FALSE; }
BOOL CFigureData::LineInRect(const CDRect&) const { return FALSE; }

BOOL CFigureData::CircumRectInRect(const CDRect& rect) const
{
    const CDRect& circum = GetCircumRect();
    // Two opposite corners are enough: a rectangle with sides parallel to the axes that contains
    // both contains everything between them.
    return rect.PtInDRect(circum.TopLeft()) && rect.PtInDRect(circum.BottomRight()) ? TRUE : FALSE;
}

// The record is five codes, a 32-bit select state and the rectangle, in that order both ways.
// Storing is not free of side effects: it also clears the selection of the element in memory.
void CFigureData::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // Storing deselects: the select state of a file is always 0.
        m_select = 0;
        ar << m_layerCode << m_colorCode << m_typeCode << m_widthCode << m_fontCode
           << static_cast<std::int32_t>(0);
    } else {
        // Read at its full width of 32 bits and narrowed afterwards, so that the rectangle that
        // follows starts at the right byte.
        std::int32_t select = 0;
        ar >> m_layerCode >> m_colorCode >> m_typeCode >> m_widthCode >> m_fontCode >> select;
        m_select = static_cast<std::int16_t>(select);
    }
    m_circumRect.Serialize(ar);
}

// --- Draw elements ---------------------------------------------------------

const CFigureData::DerivedShapes& CFigureData::Shapes() const
{
    // Stands in for a missing form, so callers get a valid reference to an empty set of points
    // even when m_shapes is null. That can still be so after the storing below, when fewer than
    // two points were made.
    static const DerivedShapes empty;
    if (m_derivedFlags & (kDeviceOnDemand | kDashesOnDemand)) {
        // A reader other than the painting gets the points stored: the same
        // points the painting makes, so no value of the element changes.
        const_cast<CFigureData*>(this)->StoreDeviceOnDemand();
    }
    return m_shapes ? *m_shapes : empty;
}

// Gives the one form this element may write to. The shared scales are first turned into stored
// points, since writing to them would change every element that holds them. A form shared with a
// copied element is duplicated, and a missing one is created.
CFigureData::DerivedShapes& CFigureData::OwnShapes()
{
    if (m_derivedFlags & kDeviceOnDemand) {
        StoreDeviceOnDemand();
    }
    if (!m_shapes) {
        m_shapes = ShapesRef(new DerivedShapes());
    } else if (m_shapes.Shared()) {
        // The dashed on-demand form stays one: its line elements are what
        // the builder changes.
        m_shapes = (m_derivedFlags & kDashesOnDemand)
                       ? ShapesRef(new DeviceScales(static_cast<const DeviceScales&>(*m_shapes)))
                       : ShapesRef(new DerivedShapes(*m_shapes));
    }
    return *m_shapes;
}

const CDPointArray& CFigureData::LineElements() const
{
    if (m_derivedFlags & kLinesStale) {
        // Building the derived form changes no value of the element; no
        // element is defined const, so the cast only reaches the builder.
        auto* self = const_cast<CFigureData*>(this);
        // Cleared before the build, so that a builder which itself asks for the line elements does
        // not start a second build.
        self->m_derivedFlags &= ~kLinesStale;
        self->InitializeLineElements();
    }
    // Read from the form as it is: the dashed on-demand form holds the line
    // elements beside its scales, and reading them stores no dashes.
    static const CDPointArray none;
    // The reference points into the current form and lasts only until that form is replaced or
    // rebuilt.
    return m_shapes ? m_shapes->lineElements : none;
}

// The scales and the layer count only while kDrawStale is set. A call with other scales on an
// element that is not stale changes nothing, so whoever changes a scale has to set the flag first.
void CFigureData::EnsureDrawElements(UINT wndScale, UINT drwScale, const CDrawLayer& layer)
{
    if (!(m_derivedFlags & kDrawStale)) {
        return;
    }
    InitializeDrawElements(wndScale, drwScale, layer, nullptr);
    m_derivedFlags &= ~kDrawStale;
    // A kind that can write its line elements again does not keep them after the build. Marking
    // them stale makes LineElements rebuild them when asked, and makes MakeDashPoints write them
    // afresh for the dashed on-demand form.
    if ((m_derivedFlags & kLinesOnDemand) && m_shapes && !m_shapes->lineElements.IsEmpty()) {
        OwnShapes().lineElements = CDPointArray();
        m_derivedFlags |= kLinesStale;
    }
}

// The count of a single polyline is not stored but taken from the number of points: 5 points in
// one polyline give {5}. Only two or more polylines have a stored list, such as {2, 2, 2} for
// three dashes of two points each.
std::vector<DWORD> CFigureData::PointCounts() const
{
    const DerivedShapes& shapes = Shapes();
    if (shapes.polylineCount == 1) {
        return {static_cast<DWORD>(shapes.devicePoints.size())};
    }
    return shapes.pointCounts;
}

// Replaces the device points and keeps the line elements. Either on-demand form is first brought
// back to a plain one, so flags and form agree before OwnShapes is called. The counts are read
// only for two or more polylines, so a null pointer is allowed with none.
void CFigureData::StoreDrawElements(std::vector<CPoint> points, const DWORD* counts, size_t polylines)
{
    if (m_derivedFlags & kDeviceOnDemand) {
        // The shared scales hold no line elements: nothing to keep.
        m_shapes.reset();
        m_derivedFlags &= ~kDeviceOnDemand;
    }
    if (m_derivedFlags & kDashesOnDemand) {
        // The element's own scales: its line elements move to a plain form.
        auto* plain = new DerivedShapes();
        // Copied, not taken out of the old form, because a copied element may still hold that
        // form.
        plain->lineElements = m_shapes->lineElements;
        m_shapes = ShapesRef(plain);
        m_derivedFlags &= ~kDashesOnDemand;
    }
    // An element with no form and nothing to store stays without one, which saves an allocation
    // for an empty figure.
    if (!m_shapes && points.empty() && polylines == 0) {
        return;
    }
    DerivedShapes& shapes = OwnShapes();
    shapes.devicePoints = std::move(points);
    // The points may stay as long as the element does, so spare capacity is given back.
    shapes.devicePoints.shrink_to_fit();
    shapes.polylineCount = static_cast<int>(polylines);
    if (polylines > 1) {
        shapes.pointCounts.assign(counts, counts + polylines);
    } else {
        shapes.pointCounts.clear();
        shapes.pointCounts.shrink_to_fit();
    }
}

// Leaves the element with no derived points and not marked for a rebuild of its line elements:
// LineElements then returns an empty array. kDrawStale is left as it was.
void CFigureData::SetDrawElementsEmpty()
{
    m_shapes.reset();
    m_derivedFlags &= ~(kLinesStale | kDeviceOnDemand | kDashesOnDemand);
}

// The false answer leaves the array untouched, so a caller that emptied it beforehand reads no
// points.
bool CFigureData::WriteLineElements(CDPointArray&) const { return false; }

// Finds or makes the one DeviceScales for a pair of window scale and factor. The result is null
// once 64 pairs exist and this one is new; the caller then stores points of its own.
CFigureData::DeviceScales* CFigureData::SharedDeviceScales(UINT wndScale, double factor)
{
    // A drawing is painted at one window scale and one factor per layer
    // scale, so a short list serves; past it elements store their points.
    constexpr size_t kMaxShared = 64;
    const auto matches = [&](const DeviceScales& scales) {
        // Compared bit by bit, because only an identical factor gives identical rounded points. A
        // NaN also matches itself this way and cannot add a new entry at each call.
        return scales.wndScale == wndScale && std::bit_cast<std::uint64_t>(scales.factor)
                                                  == std::bit_cast<std::uint64_t>(factor);
    };
    // The scales of the list are made once and kept to the end of the
    // program, so elements hold them without a count: a thread-local
    // pointer with a count, copied into every element at its first paint,
    // was about 1.5 % of the painting thread's first paint of a million
    // mixed elements.
    // Consecutive elements mostly share their scales: no lock for a repeat.
    static std::atomic<DeviceScales*> last{nullptr};
    // The acquire load pairs with the release stores below, so a thread that sees the pointer also
    // sees the filled fields. Reading it without the lock is possible because entries are not
    // removed.
    DeviceScales* recent = last.load(std::memory_order_acquire);
    if (recent != nullptr && matches(*recent)) {
        return recent;
    }
    static std::mutex mutex;
    // Allocated and not freed, so the scales outlive static objects that still hold elements at
    // program end. The list owns them through unique_ptr: when the vector grows, the pointers move
    // but the scales keep their addresses.
    static auto* shared = new std::vector<std::unique_ptr<DeviceScales>>();
    const std::lock_guard<std::mutex> lock(mutex);
    for (const std::unique_ptr<DeviceScales>& scales : *shared) {
        if (matches(*scales)) {
            last.store(scales.get(), std::memory_order_release);
            return scales.get();
        }
    }
    if (shared->size() >= kMaxShared) {
        return nullptr;
    }
    auto made = std::make_unique<DeviceScales>();
    made->factor = factor;
    made->wndScale = wndScale;
    // Set before the pointer is published, so no other thread can see the count yet and relaxed
    // order is enough.
    made->holders.store(kKeptForever, std::memory_order_relaxed);
    DeviceScales* kept = made.get();
    shared->push_back(std::move(made));
    last.store(kept, std::memory_order_release);
    return kept;
}

// Tries to hold nothing but the shared scales in place of device points. False leaves the element
// unchanged, and the caller builds points in the usual way.
bool CFigureData::TakeDeviceOnDemand(UINT wndScale, double factor)
{
    // The shared form has no room for line elements of one figure. It is therefore taken only when
    // none are built and the kind can write them from its record; elements already built are used
    // instead.
    const bool linesUnbuilt = (m_derivedFlags & kLinesStale) && (m_derivedFlags & kLinesOnDemand)
                              && (!m_shapes || (m_derivedFlags & kDeviceOnDemand) || m_shapes->lineElements.IsEmpty());
    if (m_typeCode != 1 || !linesUnbuilt) {
        return false;
    }
    // Fewer than two points take the general path, which stores what it
    // finds. The count is found without making the points.
    if (LineElementsToWrite() < 2) {
        return false;
    }
    DeviceScales* scales = SharedDeviceScales(wndScale, factor);
    if (scales == nullptr) {
        return false;
    }
    m_shapes = ShapesRef(scales);
    // The two on-demand flags exclude each other, since each says how m_shapes is to be read.
    // kLinesStale stays set because the line elements are still unbuilt.
    m_derivedFlags = (m_derivedFlags & ~kDashesOnDemand) | kDeviceOnDemand;
    return true;
}

// Writes the line elements into a buffer kept by the thread and rounds each to a device point.
// Both arrays are emptied first, so nothing of the previous element remains and a kind that writes
// nothing gives no points.
void CFigureData::WriteDevicePoints(UINT wndScale, double factor, std::vector<CPoint>& points) const
{
    thread_local CDPointArray lines;
    lines.RemoveAll();
    points.clear();
    WriteLineElements(lines);
    points.reserve(static_cast<size_t>(lines.GetSize()));
    for (const CDPoint& p : lines) {
        points.push_back(ScaledToWnd(wndScale, factor, p));
    }
}

void CFigureData::MakeDevicePoints(std::vector<CPoint>& points) const
{
    // Valid only while kDeviceOnDemand is set; the cast itself checks nothing.
    const auto& scales = static_cast<const DeviceScales&>(*m_shapes);
    WriteDevicePoints(scales.wndScale, scales.factor, points);
}

// Replaces an on-demand form by the points it stands for. In both branches the points are made
// first, because the scales they need lie in the form that is then let go.
void CFigureData::StoreDeviceOnDemand()
{
    if (m_derivedFlags & kDashesOnDemand) {
        std::vector<CPoint> points;
        std::vector<DWORD> counts;
        MakeDashPoints(points, counts);
        StoreDrawElements(std::move(points), counts.data(), counts.size());
        return;
    }
    std::vector<CPoint> points;
    MakeDevicePoints(points);
    m_shapes.reset();
    m_derivedFlags &= ~kDeviceOnDemand;
    // Fewer than two points draw nothing, so the element is left without a form and reads as
    // empty.
    if (points.size() < 2) {
        return;
    }
    const DWORD count = static_cast<DWORD>(points.size());
    StoreDrawElements(std::move(points), &count, 1);
}

// Keeps line elements and scales in place of a long list of dashes. On false nothing has changed,
// and the caller cuts and stores the dashes.
bool CFigureData::TakeDashesOnDemand(UINT wndScale, UINT drwScale, double factor, const CDPointArray& lines)
{
    // Only a kind that writes its line elements from the record can have
    // them dropped and written again for the painting.
    if (!(m_derivedFlags & kLinesOnDemand) || LineElementsToWrite() < 2) {
        return false;
    }
    auto* form = new DeviceScales();
    form->lineElements = lines;
    form->factor = factor;
    form->wndScale = wndScale;
    form->drwScale = drwScale;
    // This may release the form that lines refers to, so it has to follow the copy into the new
    // one.
    m_shapes = ShapesRef(form);
    m_derivedFlags = (m_derivedFlags & ~kDeviceOnDemand) | kDashesOnDemand;
    return true;
}

void CFigureData::ScaleLines(const CDPointArray& lines, double factor, CDPointArray& scaled)
{
    scaled.SetSize(lines.GetSize());
    for (qsizetype i = 0; i < lines.GetSize(); ++i) {
        const CDPoint& p = lines[i];
        scaled[i] = CDPoint(p.X() * factor, p.Y() * factor);
    }
}

// Expects points already multiplied by the layer factor. A solid pen gives one polyline through
// all of them, any other pen is cut by its pitches. Both outputs are emptied first, so too few
// points or an unknown pen type return FALSE with nothing to draw.
BOOL CFigureData::CalcLinePointPenType(UINT wndScale, UINT drwScale, const CDPointArray& points,
                                       std::vector<CPoint>& outPoints, std::vector<DWORD>& outCounts) const
{
    outPoints.clear();
    outCounts.clear();
    if (points.GetSize() < 2) {
        return FALSE;
    }
    if (m_typeCode == 1) {
        outPoints.reserve(static_cast<size_t>(points.GetSize()));
        for (const CDPoint& p : points) {
            outPoints.push_back(RealSizeToWndSize(wndScale, p));
        }
        outCounts.push_back(static_cast<DWORD>(outPoints.size()));
        return TRUE;
    }
    std::vector<double> pitches;
    if (!LookUpPitches(m_typeCode, pitches)) {
        return FALSE;
    }
    return DashCutter::CutToDevice(points, pitches, static_cast<double>(drwScale), wndScale, outPoints, outCounts)
               ? TRUE
               : FALSE;
}

// Needs kDashesOnDemand to be set, as the cast relies on it. The result of the cutting is not
// passed on: when there are too few points or no pitches, both outputs are empty and the callers
// draw nothing.
void CFigureData::MakeDashPoints(std::vector<CPoint>& points, std::vector<DWORD>& counts) const
{
    const auto& form = static_cast<const DeviceScales&>(*m_shapes);
    // Line elements dropped after the last build are written afresh, as
    // the solid pen's are: the painting changes nothing in the element.
    const CDPointArray* lines = &form.lineElements;
    if (m_derivedFlags & kLinesStale) {
        DashBuffers::lines.RemoveAll();
        WriteLineElements(DashBuffers::lines);
        lines = &DashBuffers::lines;
    }
    CDPointArray scaled;
    ScaleLines(*lines, form.factor, scaled);
    CalcLinePointPenType(form.wndScale, form.drwScale, scaled, points, counts);
}

// The old device points are dropped before the check, so a refused call leaves none, while the
// line elements stay. Counts {2, 3} fit 5 points and are stored; with 6 points the same counts
// return FALSE.
BOOL CFigureData::SetDrawElements(const std::vector<CPoint>& points, const std::vector<DWORD>& counts)
{
    StoreDrawElements({}, nullptr, 0);
    // Summed in 64 bits: counts near the DWORD limit cannot wrap to a match.
    std::uint64_t total = 0;
    for (DWORD count : counts) {
        total += count;
    }
    if (total != points.size() || counts.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
        return FALSE;
    }
    StoreDrawElements(points, counts.data(), counts.size());
    return TRUE;
}

// A drawing scale of 200 on a layer of scale 100 gives 2.0, so a length of 10 becomes 20. A layer
// scale that is NaN, infinite, negative or zero within the tolerance gives 1.0, which avoids a
// useless or huge factor.
double CFigureData::LayerFactor(UINT drwScale, const CDrawLayer& layer)
{
    const double layerScale = layer.LayerScale();
    if (std::isfinite(layerScale) && !Geo::IsZero(layerScale) && layerScale > 0.0) {
        return static_cast<double>(drwScale) / layerScale;
    }
    return 1.0;
}

// Chooses the cheapest form that gives the same points: shared scales, a directly rounded solid
// polyline, the dashed on-demand form, or stored dashes. The rectangle array is not used here.
void CFigureData::InitializeDrawElements(UINT wndScale, UINT drwScale, const CDrawLayer& layer, const CDRectArray*)
{
    m_derivedFlags &= ~kDrawStale;
    const double factor = LayerFactor(drwScale, layer);
    if (TakeDeviceOnDemand(wndScale, factor)) {
        return;
    }
    // This may refer into m_shapes, so each path below finishes reading it before the form is
    // replaced.
    const CDPointArray& lineElements = LineElements();
    if (lineElements.IsEmpty()) {
        return;
    }
    if (m_typeCode == 1 && lineElements.GetSize() >= 2) {
        // A solid pen draws the polyline itself: scaled and rounded straight
        // into the one device polyline, the same points the general path
        // below gives without its four intermediate arrays (a circle's 91
        // points were copied five times).
        std::vector<CPoint> devicePoints;
        devicePoints.reserve(static_cast<size_t>(lineElements.GetSize()));
        for (const CDPoint& p : lineElements) {
            devicePoints.push_back(ScaledToWnd(wndScale, factor, p));
        }
        const DWORD count = static_cast<DWORD>(devicePoints.size());
        StoreDrawElements(std::move(devicePoints), &count, 1);
        return;
    }
    CDPointArray scaled;
    ScaleLines(lineElements, factor, scaled);
    if (m_typeCode != 1) {
        std::vector<double> pitches;
        // The boundaries are counted before any dash is cut, so a long line with short pitches
        // does not first fill large arrays. If the kind cannot write its line elements again, the
        // dashes are stored however many there are.
        if (LookUpPitches(m_typeCode, pitches)
            && DashCutter::CountBoundaries(scaled, pitches, static_cast<double>(drwScale)) > kKeptDashBoundaries
            && TakeDashesOnDemand(wndScale, drwScale, factor, lineElements)) {
            return;
        }
    }
    std::vector<CPoint> devicePoints;
    std::vector<DWORD> counts;
    CalcLinePointPenType(wndScale, drwScale, scaled, devicePoints, counts);
    StoreDrawElements(std::move(devicePoints), counts.data(), counts.size());
}

LONG CFigureData::RealSizeToPaperSize(UINT wndScale, UINT drwScale, double length)
{
    // Multiplied in double, so the two unsigned scales cannot wrap. For example 2 * 1.25 * 3 is
    // 7.5, which rounds to 8.
    return Numbers::RoundHalfUp(static_cast<double>(wndScale) * length * static_cast<double>(drwScale));
}

CPoint CFigureData::RealSizeToPaperSize(UINT wndScale, UINT drwScale, const CDPoint& point)
{
    return CPoint(RealSizeToPaperSize(wndScale, drwScale, point.X()),
                  RealSizeToPaperSize(wndScale, drwScale, point.Y()));
}

// Moves a point by a distance at an angle in degrees, rounding each part of the shift separately.
// From (100, 100) with distance 10, angle 0 gives (100, 110) and angle 90 gives (90, 100).
void CFigureData::OffsetDevPoint(double angle, const CPoint& p, LONG distance, CPoint& out)
{
    const double radians = Geo::DegToRad(angle);
    const double d = static_cast<double>(distance);
    // Summed in double and saturated, so a point near the LONG limits cannot overflow.
    const double x = static_cast<double>(p.x) - std::floor(std::sin(radians) * d + 0.5);
    const double y = static_cast<double>(p.y) - std::floor(-std::cos(radians) * d + 0.5);
    out = CPoint(Numbers::SaturateToLong(x), Numbers::SaturateToLong(y));
}

// --- Drawing -----------------------------------------------------------------

BOOL CFigureData::DrawShape(CDC*, const UINT&, const UINT&, const UINT&, int, COLORREF, int, COLORREF)
{
    return FALSE;
}

// Draws from whichever form the element holds. The two on-demand forms are made into buffers of
// the thread, leaving the element unchanged; stored points are drawn directly.
BOOL CFigureData::DrawDevicePolylines(CDC* pDC, SolidCall solidCall, int fill) const
{
    if (pDC == nullptr) {
        return FALSE;
    }
    // The pen type is tested as well because it can be changed without touching the flags. With
    // another pen the points are stored through Shapes() and drawn by the general call below.
    if ((m_derivedFlags & kDeviceOnDemand) && m_typeCode == 1) {
        // Made afresh into a buffer the thread keeps, so a paint allocates
        // nothing once it has grown to the largest element.
        thread_local std::vector<CPoint> points;
        MakeDevicePoints(points);
        const int total = static_cast<int>(points.size());
        return DrawSolidPolyline(pDC, solidCall, fill, points.data(), total, total >= 2 ? 1 : 0);
    }
    if (m_derivedFlags & kDashesOnDemand) {
        std::vector<CPoint>& points = DashBuffers::points;
        std::vector<DWORD>& counts = DashBuffers::counts;
        MakeDashPoints(points, counts);
        const BOOL drawn = DrawPolylines(pDC, solidCall, fill, points.data(), static_cast<int>(points.size()),
                                         counts.data(), static_cast<int>(counts.size()));
        // Only after the drawing, since the call above reads straight from these buffers.
        DashBuffers::Trim();
        return drawn;
    }
    const DerivedShapes& shapes = Shapes();
    // A solid pen does not look at the counts, so no list is made for it.
    const std::vector<DWORD> counts = m_typeCode != 1 ? PointCounts() : std::vector<DWORD>();
    return DrawPolylines(pDC, solidCall, fill, shapes.devicePoints.data(), TotalDevicePoints(), counts.data(),
                         shapes.polylineCount);
}

BOOL CFigureData::DrawPolylines(CDC* pDC, SolidCall solidCall, int fill, const CPoint* points, int total,
                                const DWORD* counts, int polylines) const
{
    if (m_typeCode != 1) {
        if (total < 2) {
            return FALSE;
        }
        return pDC->PolyPolyline(points, counts, polylines);
    }
    return DrawSolidPolyline(pDC, solidCall, fill, points, total, polylines);
}

BOOL CFigureData::DrawSolidPolyline(CDC* pDC, SolidCall solidCall, int fill, const CPoint* points, int total,
                                    int polylines)
{
    // A solid pen draws exactly one polyline.
    if (polylines != 1 || total < 2) {
        return FALSE;
    }
    // A lineTo call accepts exactly two points; a longer polyline is refused, not shortened to its
    // first segment.
    if (solidCall == SolidCall::lineTo) {
        if (total != 2) {
            return FALSE;
        }
        pDC->MoveTo(points[0]);
        return pDC->LineTo(points[1]);
    }
    // PolylineTo starts at the current position, so without this move a line would run in from
    // wherever the last drawing ended. Polygon takes its outline from the points alone.
    pDC->MoveTo(points[0]);
    if (fill) {
        return pDC->Polygon(points, total);
    }
    return pDC->PolylineTo(points, total);
}

// Fills the area with the current brush and no outline. The points are taken in order as one
// closed polygon; for a dashed pen the ends of the dashes therefore trace the outline and the
// counts are not used.
void CFigureData::FillDevicePointsWithoutPen(CDC* pDC) const
{
    const CPoint* points = nullptr;
    int total = 0;
    if (m_derivedFlags & kDashesOnDemand) {
        MakeDashPoints(DashBuffers::points, DashBuffers::counts);
        points = DashBuffers::points.data();
        total = static_cast<int>(DashBuffers::points.size());
    } else {
        points = DevicePoints().data();
        total = TotalDevicePoints();
    }
    if (total >= 2) {
        CPen* previous = pDC->GetCurrentPen();
        pDC->SelectStockObject(NULL_PEN);
        pDC->Polygon(points, total);
        // The null pen is taken out again so that later drawing on the same context keeps its
        // lines.
        if (previous != nullptr) {
            pDC->SelectObject(previous);
        }
    }
    // Waits until the polygon is drawn, because points may refer to these buffers.
    DashBuffers::Trim();
}

// Marks the first device point in red and the last in green. The last is drawn second, so on a
// closed figure, where both coincide, the green one covers the red. With dashes the marks lie on
// the first and last points of the cut dashes.
void CFigureData::DrawTipMarkers(CDC* pDC) const
{
    if (m_derivedFlags & kDeviceOnDemand) {
        // Made, like the painting's, without storing them.
        thread_local std::vector<CPoint> made;
        MakeDevicePoints(made);
        if (!made.empty()) {
            DrawTipPoint(pDC, made.front(), 1);
            DrawTipPoint(pDC, made.back(), 0);
        }
        return;
    }
    if (m_derivedFlags & kDashesOnDemand) {
        MakeDashPoints(DashBuffers::points, DashBuffers::counts);
        if (!DashBuffers::points.empty()) {
            DrawTipPoint(pDC, DashBuffers::points.front(), 1);
            DrawTipPoint(pDC, DashBuffers::points.back(), 0);
        }
        DashBuffers::Trim();
        return;
    }
    const std::vector<CPoint>& points = DevicePoints();
    if (points.empty()) {
        return;
    }
    DrawTipPoint(pDC, points.front(), 1);
    DrawTipPoint(pDC, points.back(), 0);
}

void CFigureData::DrawTipPoint(CDC* pDC, const CPoint& point, int isStart)
{
    const COLORREF color = isStart ? RGB(255, 0, 0) : RGB(0, 255, 0);
    CPen pen(PS_SOLID, 1, color);
    CBrush brush(color);
    CPen* previousPen = pDC->SelectObject(&pen);
    CBrush* previousBrush = pDC->SelectObject(&brush);
    // The marker has a fixed size on the device: 3 pixels each side.
    CPoint centre = point;
    // The six-pixel square is built in device units and turned back to logical ones for Rectangle,
    // so its size does not follow the mapping. A centre at device point (50, 40) gives corners
    // (47, 37) and (53, 43).
    pDC->LPtoDP(&centre, 1);
    CPoint corners[2] = {CPoint(centre.x - 3, centre.y - 3), CPoint(centre.x + 3, centre.y + 3)};
    pDC->DPtoLP(corners, 2);
    const CRect square(corners[0], corners[1]);
    pDC->Rectangle(&square);
    // The old brush and pen go back before the local ones are destroyed at the end of the
    // function; a GDI object must not be deleted while it is selected.
    pDC->SelectObject(previousBrush);
    pDC->SelectObject(previousPen);
}
