#pragma once
// JWW dimension record: the dimension line and its value text and, from
// version 420 on, the SXF mode, two auxiliary lines, two arrow points and
// two auxiliary points. The embedded records are read and written whole,
// without class tags. Empty when the line or the value text is empty.

#include "jww/records/CData.h"
#include "jww/records/CDataMoji.h"
#include "jww/records/CDataSen.h"
#include "jww/records/CDataTen.h"

#include <cstdint>

class CDataSunpou : public CData {
    VRD_DECLARE_SERIAL(CDataSunpou)
public:
    // Files below this version end a dimension after its value text.
    static constexpr int kSxfPartsVersion = 420;

    CDataSunpou();
    ~CDataSunpou() override;

    // Sets the attributes, curve attribute 1, pen width 1, flags 0 and SXF
    // mode 1, and copies the eight parts.
    void SetDataSunpou(UINT penStyle, UINT penColor, UINT layer, UINT layerGroup, const CDataSen& line,
                       const CDataMoji& text, const CDataSen& auxLine1, const CDataSen& auxLine2,
                       const CDataTen& arrow1, const CDataTen& arrow2, const CDataTen& auxPoint1,
                       const CDataTen& auxPoint2);

    // --- Record operations ---
    void SetDataEmpty() override;
    BOOL IsDataEmpty() const override;
    using CData::Copy;
    using CData::Equals;
    void Copy(const CDataSunpou& src);
    BOOL Equals(const CDataSunpou& other) const;

    void Serialize(CArchive& ar) override;

    CDataSen m_line;
    CDataMoji m_text;
    std::int32_t m_sxfMode = 0;   // 16 bits in the file
    CDataSen m_auxLine1;
    CDataSen m_auxLine2;
    CDataTen m_arrow1;
    CDataTen m_arrow2;
    CDataTen m_auxPoint1;
    CDataTen m_auxPoint2;
};
