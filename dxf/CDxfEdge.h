#pragma once
// One edge of a HATCH boundary path: the base holds the edge type (1 line,
// 2 circular arc, 3 elliptic arc, 4 spline; 0 until set), the subclasses
// hold the geometry. An edge of type 0 is empty. Owned by its boundary path.
// Edges are not read from the file: reading and writing do nothing.

#include "platform/CObject.h"
#include "platform/WinTypes.h"

#include <QtGlobal>

class CDxfFile;

class CDxfEdge : public CObject {
    VRD_DECLARE_DYNCREATE(CDxfEdge)
public:
    static constexpr qint16 kNoEdge = 0;
    static constexpr qint16 kLineEdge = 1;
    static constexpr qint16 kArcEdge = 2;
    static constexpr qint16 kEllipseEdge = 3;
    static constexpr qint16 kSplineEdge = 4;

    CDxfEdge() = default;
    CDxfEdge(const CDxfEdge&) = default;
    CDxfEdge& operator=(const CDxfEdge&) = default;

    // --- Record operations ---
    virtual BOOL Copy(const CDxfEdge& source);
    virtual BOOL IsDataEmpty() const;
    virtual BOOL Equals(const CDxfEdge& other) const;
    // 0 without a stream, else 1 with no group read.
    virtual BOOL ReadDxfData(CDxfFile* file);
    // Writes nothing and returns 1.
    virtual BOOL WriteDxfData(CDxfFile* file);

    // --- Edge type (no checks) ---
    void SetEdgeType(qint16 edgeType) { m_edgeType = edgeType; }
    qint16 GetEdgeType() const { return m_edgeType; }

protected:
    // The untyped Copy and Equals of an edge class: the typed pair when the
    // other edge is of the class, else the edge type (Copy) or 0 (Equals).
    template <class Edge>
    static BOOL CopyAs(Edge& self, const CDxfEdge& source)
    {
        if (const auto* typed = dynamic_cast<const Edge*>(&source)) {
            return self.Copy(*typed);
        }
        return self.CDxfEdge::Copy(source);
    }
    template <class Edge>
    static BOOL EqualsAs(const Edge& self, const CDxfEdge& other)
    {
        const auto* typed = dynamic_cast<const Edge*>(&other);
        return typed != nullptr && self.Equals(*typed);
    }

    qint16 m_edgeType = kNoEdge;
};
