#pragma once
// Cuts a polyline into the dashes of a pen pattern. Pitches alternate dash
// (even index) and gap (odd index) and are scaled by one factor; the
// pattern starts with a dash at the first point and runs on across
// vertices. A pattern on which the walk could not progress (no positive
// total, a single pitch, a negative or non-finite pitch, a scale of 0) or
// that would cut more than kMaxBoundaries pieces is drawn as solid instead,
// so cutting always ends.

#include "figures/elements/CFigureData.h"

#include <vector>

class DashCutter {
public:
    // Upper bound on the pattern boundaries of one polyline. A screen of
    // 4000 pixels holds at most a few thousand visible dashes; beyond this
    // the dashes would be invisible anyway and the output would be huge.
    static constexpr double kMaxBoundaries = 1.0e6;

    // Appends the dash polylines to outPoints and their point counts to
    // outCounts (both cleared first). Returns false for fewer than 2 points.
    static bool Cut(const CDPointArray& points, const std::vector<double>& pitches, double scale,
                    CDPointArray& outPoints, CUIntArray& outCounts);

    // Cut as Cut cuts, each point rounded to logical units at the window
    // scale as it comes (CFigureData::RealSizeToWndSize): the same points
    // as Cut's rounded afterwards, without the millimetre arrays between.
    static bool CutToDevice(const CDPointArray& points, const std::vector<double>& pitches, double scale,
                            UINT wndScale, std::vector<CPoint>& outPoints, std::vector<DWORD>& outCounts);

    // True when the pattern can be walked: at least two pitches, each finite
    // and not negative, a positive finite scaled total, and not too many
    // boundaries over the given length.
    static bool IsWalkable(const std::vector<double>& pitches, double scale, double totalLength);

    // About how many pattern boundaries Cut would pass along the polyline,
    // found without cutting; 0 when Cut would give the polyline solid or
    // nothing.
    static double CountBoundaries(const CDPointArray& points, const std::vector<double>& pitches, double scale);
};
