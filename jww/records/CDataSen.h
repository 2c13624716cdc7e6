#pragma once
// JWW line record: start and end point in JWW millimetres. Empty when the
// two points coincide within the record tolerance.

#include "jww/records/CData.h"

class CDataSen : public CData {
    VRD_DECLARE_SERIAL(CDataSen)
public:
    CDataSen();
    ~CDataSen() override;

    // --- Record operations ---
    void SetDataEmpty() override;
    BOOL IsDataEmpty() const override;
    using CData::Copy;
    using CData::Equals;
    void Copy(const CDataSen& src);
    BOOL Equals(const CDataSen& other) const;

    void Serialize(CArchive& ar) override;

    double m_startX = 0.0;
    double m_startY = 0.0;
    double m_endX = 0.0;
    double m_endY = 0.0;
};
