#pragma once
// JWW point record: position, temporary-point flag and, for pen style 100,
// a point code, rotation angle (radians) and scale. Never empty.
//
// The pen style is derived when writing (100 with a code, 1 without); a
// record read without the three fields gets code 3, angle 0 and scale 1.

#include "jww/records/CData.h"

#include <cstdint>

class CDataTen : public CData {
    VRD_DECLARE_SERIAL(CDataTen)
public:
    // Pen style of a point record that carries code, angle and scale.
    static constexpr UINT kCodedStyle = 100;

    CDataTen();
    ~CDataTen() override;

    // --- Record operations ---
    void SetDataEmpty() override;
    using CData::Copy;
    using CData::Equals;
    void Copy(const CDataTen& src);
    BOOL Equals(const CDataTen& other) const;

    void Serialize(CArchive& ar) override;

    double m_x = 0.0;
    double m_y = 0.0;
    std::int32_t m_temporary = 0;
    std::int32_t m_code = 0;
    double m_angle = 0.0;
    double m_scale = 0.0;
};
