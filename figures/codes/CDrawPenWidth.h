#pragma once
// What a pen-width code stands for: the width's name (such as "0.25mm") and
// the line width in millimetres. A value held by the code tables; two widths
// are the same when their names agree.

#include "platform/CMap.h"
#include "platform/CObject.h"

#include <QString>

class CDrawPenWidth : public CObject {
    VRD_DECLARE_SERIAL(CDrawPenWidth)
public:
    // --- Construction ---
    CDrawPenWidth();
    CDrawPenWidth(const QString& name, double width);
    CDrawPenWidth(const CDrawPenWidth& other);
    CDrawPenWidth& operator=(const CDrawPenWidth& other);

    // --- Whole record ---
    // Stores both; TRUE when the record is then not empty.
    BOOL SetDrawPenWidth(const QString& name, double width);
    void SetDrawPenWidthEmpty();
    // TRUE when the name is empty or the width is 0 or below (NaN counts as set).
    BOOL IsDrawPenWidthEmpty() const;

    // --- Fields ---
    const QString& PenWidthName() const { return m_name; }
    double PenWidth() const { return m_width; }

    // --- Changes (each refuses on an empty record) ---
    BOOL RenamePenWidth(const QString& name);
    BOOL ChangePenWidth(double width);

    // --- Comparison (names only) ---
    bool operator==(const CDrawPenWidth& other) const { return m_name == other.m_name; }
    bool operator!=(const CDrawPenWidth& other) const { return !(*this == other); }

    void Serialize(CArchive& ar) override;

private:
    QString m_name;
    double m_width = 0.0;
};

// The table of line widths keyed by pen-width code.
using CDrawPenWidthMap = CMap<UINT, UINT, CDrawPenWidth, const CDrawPenWidth&>;
