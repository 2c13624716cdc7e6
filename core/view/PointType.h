#pragma once
// The kinds of point that snapping finds, numbered as the profile section
// "SnapModeProperty" and the snap-mode commands know them. A current snap
// kind of 0 means no snapped point.

enum POINTTYPE : int {
    SNAP_DOT = 1,        // plot point of a dot marker
    SNAP_TIP = 2,        // end point
    SNAP_MIDDLE = 3,
    SNAP_CENTER = 4,
    SNAP_QUARTER = 5,    // 0, 90, 180 and 270 degrees on a circle or arc
    SNAP_INTERSECT = 6,
    SNAP_TANGENT = 7,    // tangent point seen from the datum point
    SNAP_ONLINE = 8,     // nearest point on a line
    SNAP_PERPENDIC = 9,  // foot of the perpendicular from the datum point
};

inline constexpr int kFirstSnapKind = SNAP_DOT;
inline constexpr int kLastSnapKind = SNAP_PERPENDIC;
