#pragma once
// A region in device units: a set of whole pixels built from rectangles,
// ellipses, polygons or a device context's path, and combined with the
// region operations. Results report the region kind: NULLREGION (empty),
// SIMPLEREGION (one rectangle), COMPLEXREGION or ERROR.

#include "platform/CGdiObject.h"

#include <QRegion>

class CDC;

class CRgn : public CGdiObject {
public:
    // Creation; FALSE when the region already exists or the arguments are bad.
    BOOL CreateRectRgn(int left, int top, int right, int bottom);
    BOOL CreateRectRgnIndirect(const CRect* rect);
    BOOL CreateEllipticRgn(int left, int top, int right, int bottom);
    BOOL CreateEllipticRgnIndirect(const CRect* rect);
    BOOL CreatePolygonRgn(const CPoint* points, int count, int fillMode);
    BOOL CreatePolyPolygonRgn(const CPoint* points, const int* counts, int polygonCount, int fillMode);
    // Turns the path closed on dc (EndPath) into this region; the path is consumed.
    BOOL CreateFromPath(CDC* dc);

    // Region algebra; the destination (this) must exist. Returns the kind.
    int CombineRgn(const CRgn* source1, const CRgn* source2, int combineMode);
    int CopyRgn(const CRgn* source);
    void SetRectRgn(int left, int top, int right, int bottom);
    int OffsetRgn(int dx, int dy);

    // Queries.
    int GetRgnBox(CRect* rect) const;
    BOOL PtInRegion(int x, int y) const;
    BOOL PtInRegion(CPoint point) const { return PtInRegion(point.x, point.y); }
    BOOL RectInRegion(const CRect* rect) const;
    BOOL EqualRgn(const CRgn* other) const;

    const QRegion& GetRegion() const { return m_region; }
    // Makes the region from device pixels directly (used by the device context).
    BOOL CreateFromRegion(const QRegion& region);
    static int RegionKind(const QRegion& region);

    // Largest polygon point count accepted, so a corrupt count cannot make a
    // region builder walk past memory or run without end.
    static constexpr int kMaxPolygonPoints = 1 << 22;

private:
    void ReleaseContents() override { m_region = QRegion(); }
    QRegion m_region;
};
