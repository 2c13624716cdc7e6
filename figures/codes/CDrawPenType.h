#pragma once
// What a pen-type (line type) code stands for: the standard name, the shown
// Japanese name and the dash pattern, lengths in paper millimetres starting
// with a dash (dash, gap, dash, gap, ...). A value held by the code tables;
// two line types are the same when both names agree.
// Invariant: the segment count never exceeds the number of pitches, so a
// reader of the first PenSegment() pitches stays inside the pattern.

#include "platform/CArray.h"
#include "platform/CMap.h"
#include "platform/CObject.h"

#include <QString>

using CPitchArray = CArray<double, double>;

class CDrawPenType : public CObject {
    VRD_DECLARE_SERIAL(CDrawPenType)
public:
    // --- Construction ---
    CDrawPenType();
    CDrawPenType(const QString& name, const QString& showName, UINT segments, const CPitchArray& pitches);
    CDrawPenType(const CDrawPenType& other);
    CDrawPenType& operator=(const CDrawPenType& other);

    // --- Whole record ---
    // Stores every value; TRUE when the line type is then complete.
    BOOL SetDrawPenType(const QString& name, const QString& showName, UINT segments,
                        const CPitchArray& pitches);
    void SetDrawPenTypeEmpty();
    // TRUE unless both names, a segment count and pitches are present.
    BOOL IsDrawPenTypeEmpty() const;

    // --- Fields ---
    const QString& PenTypeName() const { return m_name; }
    const QString& PenTypeShowName() const { return m_showName; }
    UINT PenSegment() const { return m_segments; }
    // FALSE and the array untouched when there are no pitches.
    BOOL PenPitch(CPitchArray& pitches) const;

    // --- Changes (each refuses on an incomplete line type) ---
    BOOL RenamePenType(const QString& name);
    BOOL RenamePenTypeShow(const QString& showName);
    // Also refuses an empty pattern.
    BOOL ChangePenPitch(UINT segments, const CPitchArray& pitches);

    // --- Comparison (both names) ---
    bool operator==(const CDrawPenType& other) const;
    bool operator!=(const CDrawPenType& other) const { return !(*this == other); }

    void Serialize(CArchive& ar) override;

private:
    void StorePattern(UINT segments, const CPitchArray& pitches);

    QString m_name;
    QString m_showName;
    UINT m_segments = 0;
    CPitchArray m_pitches;
};

// The table of line types keyed by pen-type code.
using CDrawPenTypeMap = CMap<UINT, UINT, CDrawPenType, const CDrawPenType&>;
