#pragma once
// JWW solid record: four corner points and, for pen colour 10 only, an RGB
// colour (red in the low byte). Empty when points 1 and 2 coincide.

#include "jww/records/CData.h"

#include <cstdint>

class CDataSolid : public CData {
    VRD_DECLARE_SERIAL(CDataSolid)
public:
    // The pen colour whose solids carry their own RGB colour.
    static constexpr UINT kRgbPenColor = 10;

    CDataSolid();
    ~CDataSolid() override;

    // --- Record operations ---
    void SetDataEmpty() override;
    BOOL IsDataEmpty() const override;
    using CData::Copy;
    using CData::Equals;
    void Copy(const CDataSolid& src);
    BOOL Equals(const CDataSolid& other) const;

    void Serialize(CArchive& ar) override;

    double m_x[4] = {};
    double m_y[4] = {};
    std::uint32_t m_color = 0;
};
