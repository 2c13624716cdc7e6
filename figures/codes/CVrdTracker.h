#pragma once
// The picture tracker: a rectangle tracker whose corner handles keep the
// width-to-height ratio the rectangle had when the ratio was last taken, so
// a picture is resized without distortion. The edge handles and the middle
// do not keep it. Made for one drag or one drawing of a frame.

#include "figures/codes/CRectTracker.h"

class CVrdTracker : public CRectTracker {
public:
    // Empty rectangle, no style, ratio 1.0.
    CVrdTracker() = default;
    // Takes the ratio from the rectangle.
    CVrdTracker(const CRect& rect, UINT style);
    CVrdTracker(const CVrdTracker&) = default;
    CVrdTracker& operator=(const CVrdTracker&) = default;
    ~CVrdTracker() override = default;

    // Width over height of the current rectangle; a rectangle without
    // height keeps the previous ratio.
    void CalcRectRatio();
    double RectRatio() const { return m_ratio; }
    void SetRectRatio(double ratio) { m_ratio = ratio; }

    // Corner handles set the width to floor(height x ratio + 0.5), moving
    // the left edge for handles 0 and 3 and the right edge for 1 and 2;
    // then the base's minimum size applies.
    void AdjustRect(int handle, CRect* rect) override;

private:
    double m_ratio = 1.0;
};
