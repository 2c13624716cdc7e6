#pragma once
// JWW circle, arc and ellipse record: centre, radius, start and arc angle,
// tilt (radians), flatness and the full-circle flag. Empty when the radius
// or the arc angle is 0 or less.

#include "jww/records/CData.h"

#include <cstdint>

class CDataEnko : public CData {
    VRD_DECLARE_SERIAL(CDataEnko)
public:
    CDataEnko();
    ~CDataEnko() override;

    // --- Record operations ---
    void SetDataEmpty() override;
    BOOL IsDataEmpty() const override;
    using CData::Copy;
    using CData::Equals;
    void Copy(const CDataEnko& src);
    BOOL Equals(const CDataEnko& other) const;

    void Serialize(CArchive& ar) override;

    double m_centerX = 0.0;
    double m_centerY = 0.0;
    double m_radius = 0.0;
    double m_startAngle = 0.0;
    double m_arcAngle = 0.0;
    double m_tiltAngle = 0.0;
    double m_flatness = 0.0;
    std::int32_t m_fullCircle = 0;
};
