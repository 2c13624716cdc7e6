#pragma once
// JWW text record: start and end point, text kind, size, spacing, angle in
// degrees, font name and text, plus the text's own width and its italic and
// bold style bits.
//
// In the file the own width travels in the base's pen-width word and the
// style bits in the text kind word (kind + 10000 italic + 20000 bold).
// Empty when start and end coincide, the size is not positive or the text
// is empty.

#include "jww/records/CData.h"

#include <QString>

#include <cstdint>

class CDataMoji : public CData {
    VRD_DECLARE_SERIAL(CDataMoji)
public:
    static constexpr std::uint16_t kItalic = 0x01;
    static constexpr std::uint16_t kBold = 0x10;
    static constexpr std::int32_t kStyleStep = 10000;

    CDataMoji();
    CDataMoji(const CDataMoji& other);
    CDataMoji& operator=(const CDataMoji& other);
    ~CDataMoji() override;

    // --- Record operations ---
    void SetDataEmpty() override;
    BOOL IsDataEmpty() const override;
    using CData::Copy;
    using CData::Equals;
    void Copy(const CDataMoji& src);
    BOOL Equals(const CDataMoji& other) const;

    void Serialize(CArchive& ar) override;

    std::int32_t m_ownWidth = 0;
    std::uint16_t m_style = 0;
    double m_startX = 0.0;
    double m_startY = 0.0;
    double m_endX = 0.0;
    double m_endY = 0.0;
    std::int32_t m_kind = 0;
    double m_sizeX = 0.0;
    double m_sizeY = 0.0;
    double m_spacing = 0.0;
    double m_angle = 0.0;   // degrees
    QString m_fontName;
    QString m_text;
};
