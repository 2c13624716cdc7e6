#pragma once
// A VPORT table record: the common part plus the viewport's corners,
// centre, snap and grid (10-15 as 2D points), view direction and target
// (16, 17 as 3D points), seven reals (40-44, 50, 51) and modes 71-78,
// each reached by its group code.

#include "dxf/CDxfTabItem.h"

#include "figures/geometry/CDPoint.h"
#include "figures/geometry/CTriDPoint.h"

#include <array>

class CDxfVport : public CDxfTabItem {
    VRD_DECLARE_DYNCREATE(CDxfVport)
public:
    CDxfVport() : CDxfTabItem("VPORT", "AcDbViewportTableRecord") {}

    // --- Record operations ---
    BOOL Copy(const CDxfTabItem& source) override;
    BOOL Equals(const CDxfTabItem& other) const override;
    BOOL ReadDxfData(CDxfFile* file) override;
    BOOL WriteDxfData(CDxfFile* file) override;
    virtual BOOL Copy(const CDxfVport& source);
    virtual BOOL Equals(const CDxfVport& other) const;
    bool operator==(const CDxfVport& other) const { return Equals(other) != 0; }
    bool operator!=(const CDxfVport& other) const { return Equals(other) == 0; }

    // --- Values by group code (setters return 0 for other codes) ---
    void SetDxfVport(const QString& handle, const QString& name, LONG flags) { SetDxfTableItem(handle, name, flags); }
    BOOL SetVportPoint(int code, const CDPoint& point);          // 10 to 15
    BOOL SetVportTriPoint(int code, const CTriDPoint& point);    // 16, 17
    BOOL SetVportReal(int code, double value);                   // 40 to 44, 50, 51
    BOOL SetVportInt(int code, LONG value);                      // 71 to 78
    CDPoint GetVportPoint(int code) const;
    CTriDPoint GetVportTriPoint(int code) const;
    double GetVportReal(int code) const;
    LONG GetVportInt(int code) const;

protected:
    void ReadOwnGroup(CDxfFile& file) override;

private:
    static int RealSlot(int code);

    std::array<CDPoint, 6> m_points;
    std::array<CTriDPoint, 2> m_triPoints;
    std::array<double, 7> m_reals{};
    std::array<LONG, 8> m_ints{};
};
