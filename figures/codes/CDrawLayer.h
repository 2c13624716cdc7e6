#pragma once
// The record of one layer code (1 to 256): name, shown and locked flags and
// the layer scale, the denominator at which the layer's elements are drawn.
// A value held by the code tables. The version is the record's own state:
// copies and assignments leave it alone and comparisons ignore it.

#include "platform/CMap.h"
#include "platform/CObject.h"

#include <QString>

class CDrawLayer : public CObject {
    VRD_DECLARE_SERIAL(CDrawLayer)
public:
    // Scale given to a layer whose stored scale cannot be divided by.
    static constexpr double kRepairedLayerScale = 100.0;

    // --- Construction ---
    CDrawLayer();
    CDrawLayer(const QString& name, BOOL show, BOOL lock, double layerScale);
    // Takes a scale that is not greater than 0 (NaN included) as 1.0.
    CDrawLayer(const CDrawLayer& other);
    // Copies the scale unchanged.
    CDrawLayer& operator=(const CDrawLayer& other);

    // --- Whole record ---
    // Stores every value; TRUE when the name is not empty.
    BOOL SetDrawLayer(const QString& name, BOOL show, BOOL lock, double layerScale);
    void SetDrawLayerEmpty();
    BOOL IsDrawLayerEmpty() const { return m_name.isEmpty() ? TRUE : FALSE; }

    // --- Fields ---
    const QString& LayerName() const { return m_name; }
    BOOL IsLayerShow() const { return m_show; }
    BOOL IsLayerLock() const { return m_lock; }
    double LayerScale() const { return m_scale; }
    LONG Version() const { return m_version; }

    // --- Changes ---
    BOOL RenameLayer(const QString& name);
    void ChangeShowState(BOOL show) { m_show = show; }
    void ChangeLockState(BOOL lock) { m_lock = lock; }
    void ChangeLayerScale(double layerScale) { m_scale = layerScale; }

    // --- Comparison (name, flags and the exact scale) ---
    bool operator==(const CDrawLayer& other) const;
    bool operator!=(const CDrawLayer& other) const { return !(*this == other); }

    // A scale read from a file that is 0, negative or not finite becomes
    // kRepairedLayerScale: elements divide by it when they are drawn.
    void Serialize(CArchive& ar) override;

private:
    LONG m_version = 0x10001;
    QString m_name;
    BOOL m_show = TRUE;
    BOOL m_lock = FALSE;
    double m_scale = 1.0;
};

// The table of layers keyed by layer code.
using CDrawLayerMap = CMap<UINT, UINT, CDrawLayer, const CDrawLayer&>;
