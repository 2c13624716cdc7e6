#pragma once
// One boundary path of a HATCH: type flag, edge count and source-object
// count as given, and the parts a path may have: a polyline, a list of
// edges, a list of source-object handles (each absent until set). Owns its
// parts; owned by its hatch. Never empty; reading and writing do nothing.

#include "dxf/CDxfBdryPolyline.h"
#include "dxf/CDxfEdge.h"
#include "platform/CObject.h"
#include "platform/WinTypes.h"

#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

class CDxfFile;

class CDxfBdryPath : public CObject {
    VRD_DECLARE_DYNCREATE(CDxfBdryPath)
public:
    CDxfBdryPath() = default;
    // Creates only the parts the source has.
    CDxfBdryPath(const CDxfBdryPath& source);
    CDxfBdryPath& operator=(const CDxfBdryPath& source);

    // --- Record operations ---
    // Edges that CloneEdge refuses and empty handles are left out; a part the
    // source lacks is removed here too.
    virtual BOOL Copy(const CDxfBdryPath& source);
    virtual BOOL IsDataEmpty() const;
    // Edges compare position by position: the same type 1 to 4 and equal
    // edges of the class the type names.
    virtual BOOL Equals(const CDxfBdryPath& other) const;
    // 0 without a stream, else 1 with no group read.
    virtual BOOL ReadDxfData(CDxfFile* file);
    // Writes nothing and returns 1.
    virtual BOOL WriteDxfData(CDxfFile* file);

    // A new edge of the class its type names (1 line, 2 arc, 3 ellipse,
    // 4 spline) with the same fields; none for any other type, a null source
    // or a source that is not of the class its type names.
    static std::unique_ptr<CDxfEdge> CloneEdge(const CDxfEdge* source);

    // --- Setting (no checks) ---
    void SetBdryPath(LONG typeFlag, LONG edgeCount, LONG sourceCount);
    void SetPolyline(const CDxfBdryPolyline& polyline);
    // Creates the edge list when missing; a null edge is not stored.
    void AddEdge(std::unique_ptr<CDxfEdge> edge);
    // Creates the handle list when missing.
    void AddHandle(const QString& handle);

private:
    using EdgeList = std::vector<std::unique_ptr<CDxfEdge>>;

    LONG m_typeFlag = 0;
    LONG m_edgeCount = 0;
    LONG m_sourceCount = 0;
    std::unique_ptr<CDxfBdryPolyline> m_polyline;
    std::optional<EdgeList> m_edges;
    std::optional<QStringList> m_handles;
};
