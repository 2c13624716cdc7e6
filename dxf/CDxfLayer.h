#pragma once
// A LAYER table record: the common part plus colour number (62) and
// line-type name (6). The import reads layer names and colours from it.

#include "dxf/CDxfTabItem.h"

class CDxfLayer : public CDxfTabItem {
    VRD_DECLARE_DYNCREATE(CDxfLayer)
public:
    CDxfLayer() : CDxfTabItem("LAYER", "AcDbLayerTableRecord") {}

    // --- Record operations ---
    BOOL Copy(const CDxfTabItem& source) override;
    BOOL Equals(const CDxfTabItem& other) const override;
    BOOL ReadDxfData(CDxfFile* file) override;
    BOOL WriteDxfData(CDxfFile* file) override;
    virtual BOOL Copy(const CDxfLayer& source);
    virtual BOOL Equals(const CDxfLayer& other) const;
    bool operator==(const CDxfLayer& other) const { return Equals(other) != 0; }
    bool operator!=(const CDxfLayer& other) const { return Equals(other) == 0; }

    // --- Values ---
    void SetDxfLayer(const QString& handle, const QString& name, LONG flags, LONG colorNumber,
                     const QString& lineType);
    // Negative: the layer is switched off.
    LONG GetColorNumber() const { return m_colorNumber; }
    const QString& GetLineType() const { return m_lineType; }

protected:
    void ReadOwnGroup(CDxfFile& file) override;

private:
    LONG m_colorNumber = 0;
    QString m_lineType;
};
