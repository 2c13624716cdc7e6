#pragma once
// The drawing tools that start from picked elements, on the headless view
// of the drawing-tool tests, zoomed so that a millimetre of the drawing is
// two pixels with the origin near the middle of the view: picks on small
// figures hit only the element clicked, and every figure of the tests is
// on the screen. Pens are as wide as the zoom makes them (about 6.5 mm).

#include "figures/elements/CDArc.h"
#include "figures/elements/CDCircle.h"
#include "figures/elements/CDCline.h"
#include "tests/plankeep/draw_tools/DrawToolTestSupport.h"

#include <initializer_list>

namespace drawtest {

class DatumToolTest : public DrawToolTest {
protected:
    DatumToolTest()
    {
        m_view->SetViewOrigin(CPoint(400, 350));
        constexpr int kProbeZoom = 10000;
        m_view->SetZoom(kProbeZoom);
        ViewInputDriver driver(*m_view);
        const int pixels = driver.DevicePoint(CDPoint(1000, 0)).x - driver.DevicePoint(CDPoint(0, 0)).x;
        EXPECT_GT(pixels, 0);
        m_view->SetZoom(static_cast<int>(static_cast<long long>(kProbeZoom) * 2000 / std::max(pixels, 1)));
        m_view->Invalidate();
        m_doc.SetModifiedFlag(FALSE);
    }

    // --- Fixture drawings (codes 1 unless given) ---
    UINT AddLine(const Ends& ends, UINT layer = 1, UINT color = 1)
    {
        return m_doc.AddDrawData(CDSline(ends.x1, ends.y1, ends.x2, ends.y2, layer, color, 1, 1, 0));
    }
    UINT AddCircle(double x, double y, double radius)
    {
        return m_doc.AddDrawData(CDCircle(x, y, radius, 1, 1, 1, 1, 0));
    }
    UINT AddArc(double x, double y, double radius, double start, double sweep)
    {
        CDArc arc(x, y, radius, 0, start, sweep);
        arc.SetLineAttribute(1, 1, 1, 1, 0);
        return m_doc.AddDrawData(arc);
    }
    UINT AddPolyline(std::initializer_list<CDPoint> points)
    {
        CDPointArray array;
        for (const CDPoint& point : points) {
            array.Add(point);
        }
        return m_doc.AddDrawData(CDCline(array, 1, 1, 1, 1, 0));
    }
    // Clears the drawing's flag after the fixture's own additions.
    void Settled()
    {
        m_doc.SetModifiedFlag(FALSE);
        m_view->Invalidate();
    }

    // The lines stored above the ID, in ID order.
    std::vector<std::pair<UINT, CDSline>> LinesAbove(UINT id) const
    {
        std::vector<std::pair<UINT, CDSline>> found;
        for (const auto& entry : Lines()) {
            if (entry.first > id) {
                found.push_back(entry);
            }
        }
        return found;
    }
    // The screen pixel that shows a drawing point.
    QRgb PixelAt(const CDPoint& point) const
    {
        const CPoint device = ViewInputDriver(*m_view).DevicePoint(point);
        return m_view->Screen().pixel(device.x, device.y);
    }
    // Something other than the background shows within a pixel of the
    // point (a line's pixels may round either way).
    bool DrawnAt(const CDPoint& point, QRgb background) const
    {
        const CPoint device = ViewInputDriver(*m_view).DevicePoint(point);
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                if (m_view->Screen().pixel(device.x + dx, device.y + dy) != background) {
                    return true;
                }
            }
        }
        return false;
    }
};

}  // namespace drawtest
