#pragma once
// The geometry of a grid in the views' logical units: window scale, the
// pitches of its two axes, the area its lines cover and the directions of
// the axes in degrees (0 and 90 for the square grid). Each tool owns one;
// the view builds a temporary one to draw its grid. Not serializable.

#include "platform/CObject.h"
#include "platform/WinTypes.h"

#include <vector>

class CDSline;

class CVrdGrid : public CObject {
    VRD_DECLARE_DYNAMIC(CVrdGrid)
public:
    CVrdGrid() = default;

    // The most lines of one family: a 0.01 mm pitch on an A0 sheet at 1/1000
    // would otherwise ask for some 10^8 lines. 10,000 lines are far more
    // than a screen can tell apart.
    static constexpr int kMaxLinesPerFamily = 10000;

    // Fills `lines` (emptied first) with the grid lines in millimetres,
    // each clipped to the extent; the first family at multiples of pitch X
    // from the origin both ways, then the second at multiples of pitch Y.
    // A family whose pitch is not positive gives no lines. Returns the
    // number of lines; 0 when the window scale is 0.
    int CreateGridLines(std::vector<CDSline>& lines) const;

    // --- Fields ---
    int WindowScale() const { return m_windowScale; }
    void SetWindowScale(int scale) { m_windowScale = scale; }
    // Pitches in logical units.
    int PitchX() const { return m_pitchX; }
    int PitchY() const { return m_pitchY; }
    void SetPitchX(int pitch) { m_pitchX = pitch; }
    void SetPitchY(int pitch) { m_pitchY = pitch; }
    // The area covered by grid lines, logical units.
    const CRect& Extent() const { return m_extent; }
    void SetExtent(const CRect& extent) { m_extent = extent; }
    // Directions of the first and the second axis, degrees.
    double Angle1() const { return m_angle1; }
    double Angle2() const { return m_angle2; }
    void SetAngles(double angle1, double angle2)
    {
        m_angle1 = angle1;
        m_angle2 = angle2;
    }

private:
    int m_windowScale = 0;
    int m_pitchX = 0;
    int m_pitchY = 0;
    CRect m_extent;
    double m_angle1 = 0.0;
    double m_angle2 = 0.0;
};
