/*
 * Wraps a QRegion in the Windows region calls. Each creator builds a QRegion and passes it to
 * CreateFromRegion, the one place that marks the object as created. Callers give rectangles whose
 * right and bottom edges lie outside, while QRect includes its last pixel, so NormalRect converts
 * on the way in and GetRgnBox on the way out. Calls that return a kind take it from RegionKind.
 */
#include "platform/CRgn.h"

#include "platform/CDC.h"

#include <QPolygon>

namespace {

QRect NormalRect(int left, int top, int right, int bottom)
{
    if (left > right) {
        std::swap(left, right);
    }
    if (top > bottom) {
        std::swap(top, bottom);
    }
    // Right and bottom are exclusive, hence the minus one: (0, 0, 10, 5) covers columns 0 to 9 and
    // rows 0 to 4. Equal edges give a QRect of zero width or height, which is empty.
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

Qt::FillRule ToFillRule(int fillMode)
{
    return fillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill;
}

}  // namespace

BOOL CRgn::CreateFromRegion(const QRegion& region)
{
    if (IsCreated()) {
        return FALSE;
    }
    m_region = region;
    MarkCreated();
    return TRUE;
}

int CRgn::RegionKind(const QRegion& region)
{
    // An empty region has no rectangles and would otherwise fall through to COMPLEXREGION.
    if (region.isEmpty()) {
        return NULLREGION;
    }
    return region.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

BOOL CRgn::CreateRectRgn(int left, int top, int right, int bottom)
{
    return CreateFromRegion(QRegion(NormalRect(left, top, right, bottom)));
}

BOOL CRgn::CreateRectRgnIndirect(const CRect* rect)
{
    return rect != nullptr && CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom);
}

BOOL CRgn::CreateEllipticRgn(int left, int top, int right, int bottom)
{
    return CreateFromRegion(QRegion(NormalRect(left, top, right, bottom), QRegion::Ellipse));
}

BOOL CRgn::CreateEllipticRgnIndirect(const CRect* rect)
{
    return rect != nullptr && CreateEllipticRgn(rect->left, rect->top, rect->right, rect->bottom);
}

BOOL CRgn::CreatePolygonRgn(const CPoint* points, int count, int fillMode)
{
    if (points == nullptr || count < 2 || count > kMaxPolygonPoints
        || (fillMode != ALTERNATE && fillMode != WINDING)) {
        return FALSE;
    }
    QPolygon polygon(count);
    for (int i = 0; i < count; ++i) {
        polygon[i] = QPoint(points[i].x, points[i].y);
    }
    return CreateFromRegion(QRegion(polygon, ToFillRule(fillMode)));
}

BOOL CRgn::CreatePolyPolygonRgn(const CPoint* points, const int* counts, int polygonCount, int fillMode)
{
    if (points == nullptr || counts == nullptr || polygonCount <= 0
        || (fillMode != ALTERNATE && fillMode != WINDING)) {
        return FALSE;
    }
    // The counts are checked in full before a point is read. Stopping as soon as the limit is
    // passed, with a 64-bit sum, keeps large counts from overflowing.
    long long total = 0;
    for (int i = 0; i < polygonCount; ++i) {
        if (counts[i] < 2) {
            return FALSE;
        }
        total += counts[i];
        if (total > kMaxPolygonPoints) {
            return FALSE;
        }
    }
    // Alternate filling of several outlines is the exclusive or of their own
    // alternate fills; winding filling is approximated by their union.
    QRegion region;
    const CPoint* cursor = points;
    for (int i = 0; i < polygonCount; ++i) {
        QPolygon polygon(counts[i]);
        for (int k = 0; k < counts[i]; ++k) {
            polygon[k] = QPoint(cursor[k].x, cursor[k].y);
        }
        // The outlines lie end to end: counts of 3 and 4 use points 0 to 2, then 3 to 6.
        cursor += counts[i];
        const QRegion part(polygon, ToFillRule(fillMode));
        // A 6 x 6 square inside a 10 x 10 one becomes a hole under ALTERNATE and stays filled
        // under WINDING.
        region = fillMode == WINDING ? region.united(part) : region.xored(part);
    }
    return CreateFromRegion(region);
}

BOOL CRgn::CreateFromPath(CDC* dc)
{
    // IsCreated is tested before TakePathRegion because that call uses up the path; a refusal
    // afterwards would lose it.
    if (dc == nullptr || IsCreated()) {
        return FALSE;
    }
    QRegion region;
    if (!dc->TakePathRegion(&region)) {
        return FALSE;
    }
    return CreateFromRegion(region);
}

int CRgn::CombineRgn(const CRgn* source1, const CRgn* source2, int combineMode)
{
    if (!IsCreated() || source1 == nullptr || source1->GetSafeHandle() == nullptr) {
        return ERROR;
    }
    if (combineMode == RGN_COPY) {
        // source2 is not looked at for a copy, so CopyRgn can pass null.
        m_region = source1->m_region;
        return RegionKind(m_region);
    }
    if (source2 == nullptr || source2->GetSafeHandle() == nullptr) {
        return ERROR;
    }
    switch (combineMode) {
    // Each operation builds a new region before the assignment, so this object may also be one of
    // the sources.
    case RGN_AND: m_region = source1->m_region.intersected(source2->m_region); break;
    case RGN_OR: m_region = source1->m_region.united(source2->m_region); break;
    case RGN_XOR: m_region = source1->m_region.xored(source2->m_region); break;
    case RGN_DIFF: m_region = source1->m_region.subtracted(source2->m_region); break;
    default: return ERROR;
    }
    return RegionKind(m_region);
}

int CRgn::CopyRgn(const CRgn* source)
{
    return CombineRgn(source, nullptr, RGN_COPY);
}

void CRgn::SetRectRgn(int left, int top, int right, int bottom)
{
    if (IsCreated()) {
        m_region = QRegion(NormalRect(left, top, right, bottom));
    }
}

int CRgn::OffsetRgn(int dx, int dy)
{
    if (!IsCreated()) {
        return ERROR;
    }
    m_region.translate(dx, dy);
    return RegionKind(m_region);
}

int CRgn::GetRgnBox(CRect* rect) const
{
    if (!IsCreated() || rect == nullptr) {
        return ERROR;
    }
    const QRect box = m_region.boundingRect();
    if (box.isEmpty()) {
        rect->SetRectEmpty();
    } else {
        // QRect's last pixel plus one restores the exclusive edge: a last column of 9 is reported
        // as right = 10.
        rect->SetRect(box.left(), box.top(), box.right() + 1, box.bottom() + 1);
    }
    return RegionKind(m_region);
}

BOOL CRgn::PtInRegion(int x, int y) const
{
    return IsCreated() && m_region.contains(QPoint(x, y));
}

BOOL CRgn::RectInRegion(const CRect* rect) const
{
    if (!IsCreated() || rect == nullptr) {
        return FALSE;
    }
    return m_region.intersects(NormalRect(rect->left, rect->top, rect->right, rect->bottom));
}

BOOL CRgn::EqualRgn(const CRgn* other) const
{
    return IsCreated() && other != nullptr && other->IsCreated() && m_region == other->m_region;
}
