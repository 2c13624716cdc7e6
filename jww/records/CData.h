#pragma once
// Base of the JWW records: the attributes every record carries (curve
// attribute number, pen style, colour and width, layer, layer group and
// flags), read and written in the record layout of the file's version.
// Records are plain data holders owned by a JwwRecordStore.
//
// In the file the pen style is one byte, colour, width, layer, group and
// flags 16 bits each; the record holds them as 32 bits (the flags as 16).

#include "platform/CObject.h"
#include "platform/WinTypes.h"

#include <cstdint>

class CData : public CObject {
    VRD_DECLARE_SERIAL(CData)
public:
    // Files below this version carry no pen-width word in the record base.
    static constexpr int kPenWidthVersion = 351;
    // Two doubles closer than this count as equal.
    static constexpr double kTolerance = 0.000001;

    CData();
    CData(const CData& other);
    CData& operator=(const CData& other);
    ~CData() override;

    // --- Record operations ---
    // Every field back to its value at construction.
    virtual void SetDataEmpty();
    // Base fields only.
    virtual void Copy(const CData& src);
    // Nonzero when the record holds nothing to convert; the base never is.
    virtual BOOL IsDataEmpty() const;
    // Base fields only.
    virtual BOOL Equals(const CData& other) const;

    void Serialize(CArchive& ar) override;

    // --- Base fields ---
    std::int32_t m_curveAttr = 0;   // kept and written, not interpreted
    UINT m_penStyle = 0;            // JWW line type; marks point and solid forms
    UINT m_penColor = 0;            // pen number, index into the pen table
    UINT m_penWidth = 0;
    UINT m_layer = 0;               // 0 to 15 within the group
    UINT m_layerGroup = 0;          // 0 to 15
    std::uint16_t m_flags = 0;      // 0x20 vertical text; dimension forms

protected:
    static bool Near(double a, double b);
};
