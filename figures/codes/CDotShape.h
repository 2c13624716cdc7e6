#pragma once
// The figure of one dot-marker code: line segments or one circle, in paper
// millimetres around the marker's point at the origin, under a key name and
// a shown name. A value held by the code tables and copied out to the dot
// marker when it draws; never written to an archive. Two shapes are the
// same shape when both names agree, whatever their figures.

#include "figures/elements/CDCircle.h"
#include "figures/elements/CDSline.h"
#include "platform/CMap.h"

#include <QString>

using CDotSlineArray = CArray<CDSline, const CDSline&>;

class CDotShape : public CObject {
    VRD_DECLARE_DYNCREATE(CDotShape)
public:
    // --- Construction ---
    CDotShape() = default;
    CDotShape(const CDotShape& other);
    CDotShape& operator=(const CDotShape& other);

    // --- Setting: each figure form empties the other ---
    void SetDotShape(const QString& name, const QString& showName, const CDotSlineArray& segments);
    void SetDotShape(const QString& name, const QString& showName, const CDCircle& circle);
    void SetDotShapeEmpty();
    // Empty when either name is empty.
    BOOL IsDotShapeEmpty() const;

    // --- Figures: FALSE and the argument untouched when the part is absent ---
    // The array's contents are replaced by copies of the segments.
    BOOL DotShape(CDotSlineArray& segments) const;
    BOOL DotShape(CDCircle& circle) const;

    const QString& ShapeName() const { return m_name; }
    const QString& ShapeShowName() const { return m_showName; }

    // --- Comparison (both names, case-sensitive) ---
    bool operator==(const CDotShape& other) const;
    bool operator!=(const CDotShape& other) const { return !(*this == other); }

private:
    void SetDotShape(const QString& name, const QString& showName, const CDotSlineArray& segments,
                     const CDCircle& circle);

    QString m_name;
    QString m_showName;
    CDotSlineArray m_segments;
    CDCircle m_circle;
};

// The table of dot-marker shapes keyed by marker code.
using CDotShapeMap = CMap<UINT, UINT, CDotShape, const CDotShape&>;
