#pragma once
// An MTEXT entity: insertion point, height, width, attachment, direction,
// style, X-axis direction (or rotation) and the formatted text as chunks in
// file order (the 3 groups, then the closing 1 group). The groups of an
// embedded object (from group 101 on) are passed over. PickOutStrings turns
// the formatted text into plain lines.

#include "dxf/CDxfEntities.h"

#include <QStringList>

class CDxfMText : public CDxfEntities {
    VRD_DECLARE_DYNCREATE(CDxfMText)
public:
    CDxfMText() : CDxfEntities("MTEXT", "AcDbMText") {}

    // --- Record operations ---
    BOOL Copy(const CDxfEntities& source) override;
    // Also empty when it holds no chunk.
    BOOL IsDataEmpty() const override;
    BOOL Equals(const CDxfEntities& other) const override;
    BOOL ReadDxfData(CDxfFile* file) override;
    // Common part, 10, 20, 30, 40, 41, 71, 72, a 3 per chunk but the last, 1
    // (the last chunk), [7 unless "STANDARD"], [11, 21, 31 unless (0, 0, 0)].
    // Throws CInvalidArgException, writing nothing, when there is no chunk.
    BOOL WriteDxfData(CDxfFile* file) override;
    virtual BOOL Copy(const CDxfMText& source);
    virtual BOOL Equals(const CDxfMText& other) const;

    // --- Setting ---
    void SetDxfMText(const QString& handle, const QString& layerName, const CTriDPoint& insertPoint, double height,
                     double refRectWidth, LONG attachPoint, LONG drawDirection, const QStringList& chunks,
                     const QString& styleName, const CTriDPoint& baseVector);

    // --- Values ---
    const CTriDPoint& GetInsertPoint() const { return m_insertPoint; }
    double GetHeight() const { return m_height; }
    double GetRefRectWidth() const { return m_refRectWidth; }
    LONG GetAttachPoint() const { return m_attachPoint; }
    LONG GetDrawDirect() const { return m_drawDirection; }
    // The chunks in order; 0 (list left empty) when there is none.
    BOOL GetStringValue(QStringList& chunks) const;
    const QString& GetStyleName() const { return m_styleName.Text(); }
    const CTriDPoint& GetBaseVector() const { return m_baseVector; }
    // The text's direction in degrees: that of the X-axis direction, else
    // the rotation (group 50, degrees), else 0.
    double GetRotationDegrees() const;
    // The plain lines of the text: each chunk by itself is split at "\P",
    // braces and the codes ending in ';' are dropped, empty lines left out.
    // 1 when at least one line results.
    BOOL PickOutStrings(QStringList& lines) const;

protected:
    void BeginOwnGroups() override;
    void ReadOwnGroup(CDxfFile& file) override;

private:
    CTriDPoint m_insertPoint;     // 10, 20, 30
    double m_height = 0.0;        // 40
    double m_refRectWidth = 0.0;  // 41
    LONG m_attachPoint = 0;       // 71
    LONG m_drawDirection = 0;     // 72
    QStringList m_chunks;         // 3 ..., 1
    DxfSharedText m_styleName;    // 7
    CTriDPoint m_baseVector;      // 11, 21, 31
    double m_rotation = 0.0;      // 50, read only
    bool m_hasRotation = false;
    bool m_inEmbeddedObject = false;  // after group 101 while reading
};
