// Lines drawn one after another with pens that differ in colour, width,
// style or raster operation each draw with their own pen, however many
// pens take turns; on an image, where each pen keeps a painter of its own,
// they paint the same pixels as one painter that changes its pen.

#include "CDCTestSupport.h"

#include "platform/WorkerPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <functional>
#include <random>
#include <vector>

using cdctest::WhiteImage;

TEST(CDCPenCache, EachLineDrawsWithThePenSelectedForIt)
{
    QImage image = WhiteImage(80, 60);
    CDC dc;
    dc.AttachImage(&image);
    // Forty rows, more pens than the backend keeps, drawn twice over so
    // that pens made earlier come back after others replaced them.
    for (int pass = 0; pass < 2; ++pass) {
        for (int row = 0; row < 40; ++row) {
            CPen pen(row % 3 == 0 ? PS_DASH : PS_SOLID, 0, RGB(row * 6, 255 - row * 6, (row * 37) % 256));
            CPen* previous = dc.SelectObject(&pen);
            dc.SetROP2(row % 5 == 4 && pass == 0 ? R2_NOP : R2_COPYPEN);
            dc.MoveTo(0, row);
            dc.LineTo(80, row);
            dc.SelectObject(previous);
        }
    }
    dc.Flush();
    for (int row = 0; row < 40; ++row) {
        const QRgb expected = qRgb(row * 6, 255 - row * 6, (row * 37) % 256);
        EXPECT_EQ(image.pixel(0, row), expected) << row;
        // The dashed pens leave gaps; the solid ones cover the whole row.
        if (row % 3 != 0) {
            EXPECT_EQ(image.pixel(79, row), expected) << row;
        }
    }
}

namespace {

// How a scene is painted: on the image as a plain paint device (one
// painter whose pen changes, each line drawn at once), on the image (a
// painter per pen), or on the image with lines batched.
enum class Surface { onePainter, perPen, batched };

QImage Paint(const std::function<void(CDC&)>& draw, Surface surface)
{
    QImage image = cdctest::WhiteImage(300, 200);
    CDC dc;
    if (surface == Surface::onePainter) {
        dc.AttachPaintDevice(&image, FALSE);
    } else {
        dc.AttachImage(&image);
    }
    dc.SetLineBatching(surface == Surface::batched ? LineBatching::threaded : LineBatching::off);
    draw(dc);
    dc.SetLineBatching(LineBatching::off);
    dc.Flush();
    return image;
}

int PixelsThatDiffer(const std::function<void(CDC&)>& draw, Surface first, Surface second)
{
    const QImage a = Paint(draw, first);
    const QImage b = Paint(draw, second);
    int differ = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            differ += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
        }
    }
    return differ;
}

// Crossing lines and small closed polylines of eight colours in random
// order, some reaching far outside the image; every fifty elements the
// drawing does something else in between (interlude 1 to 3). With wide
// pens, every other pen is 2 to 8 pixels wide, with round ends and joins
// (kept and drawn in bands) or, when mixed, half of them with flat or
// square ends and bevel or miter joins (drawn at once, ending the batch);
// every ring is then drawn with a second ring as one outline.
enum class WidePens { none, round, mixed };

void RandomScene(CDC& dc, int interlude, int elements = 3000, int penCount = 8, int ringPoints = 9,
                 WidePens widePens = WidePens::none)
{
    std::mt19937 random(41);
    std::uniform_int_distribution<int> x(-40, 340);
    std::uniform_int_distribution<int> y(-40, 240);
    std::uniform_int_distribution<int> step(-30, 30);
    std::vector<CPen> pens(static_cast<size_t>(penCount));
    for (int i = 0; i < penCount; ++i) {
        const bool other = interlude == 3 && i >= 6;
        const COLORREF color = RGB((30 * i) % 256, (200 + 20 * i) % 256, (90 * i) % 256);
        if (widePens != WidePens::none && i % 2 == 1) {
            const DWORD caps[] = {PS_ENDCAP_ROUND, PS_ENDCAP_FLAT, PS_ENDCAP_SQUARE};
            const DWORD joins[] = {PS_JOIN_BEVEL, PS_JOIN_MITER, PS_JOIN_ROUND};
            const bool round = widePens == WidePens::round || i % 4 == 1;
            const DWORD style = PS_GEOMETRIC | PS_SOLID | (round ? PS_ENDCAP_ROUND : caps[(i / 4) % 3])
                                | (round ? PS_JOIN_ROUND : joins[(i / 4) % 3]);
            const LOGBRUSH brush{BS_SOLID, color, 0};
            pens[i].CreatePen(static_cast<int>(style), 2 + i % 7, &brush);
        } else {
            pens[i].CreatePen(other && i == 7 ? PS_DASH : PS_SOLID, other && i == 6 ? 3 : 0, color);
        }
    }
    CRgn clip;
    clip.CreateRectRgn(20, 10, 250, 170);
    for (int i = 0; i < elements; ++i) {
        dc.SelectObject(&pens[random() % pens.size()]);
        const CPoint at(x(random), y(random));
        if (i % 7 == 3) {
            std::vector<CPoint> ring(static_cast<size_t>(ringPoints));
            for (CPoint& point : ring) {
                point = CPoint(at.x + step(random) / 4, at.y + step(random) / 4);
            }
            ring.back() = ring.front();
            if (widePens != WidePens::none) {
                // The ring and a copy beside it, as one outline.
                for (int k = 0; k < ringPoints; ++k) {
                    ring.push_back(CPoint(ring[k].x + 7, ring[k].y + 5));
                }
                const DWORD counts[] = {static_cast<DWORD>(ringPoints), static_cast<DWORD>(ringPoints)};
                dc.PolyPolyline(ring.data(), counts, 2);
            } else {
                dc.Polyline(ring.data(), ringPoints);
            }
        } else if (i % 97 == 5) {
            dc.MoveTo(at);
            dc.LineTo(at.x * 400, at.y * -300);
        } else {
            dc.MoveTo(at);
            dc.LineTo(at.x + step(random), at.y + step(random));
        }
        if (i % 50 != 49 || (interlude == 4 && i % 5000 != 4999)) {
            continue;
        }
        switch (interlude) {
        case 1: {
            const CRect box(at.x, at.y, at.x + 12, at.y + 9);
            dc.FillSolidRect(&box, RGB(0, 0, 255));
            break;
        }
        case 2:
            dc.SelectClipRgn(i % 100 == 49 ? &clip : nullptr);
            break;
        case 4: {
            // Reading the pixels through another context draws what was kept.
            CDC reader;
            reader.CreateCompatibleDC(&dc);
            CBitmap bitmap;
            bitmap.CreateCompatibleBitmap(&dc, 40, 30);
            reader.SelectObject(&bitmap);
            reader.BitBlt(0, 0, 40, 30, &dc, at.x, at.y, SRCCOPY);
            dc.BitBlt(at.y, at.x, 40, 30, &reader, 0, 0, SRCCOPY);
            break;
        }
        case 3:
            // A plain paint device has no other raster operations.
            dc.SetROP2(dc.GetROP2() == R2_COPYPEN ? R2_NOP : R2_COPYPEN);
            break;
        default:
            break;
        }
    }
}

}  // namespace

TEST(CDCPenCache, PensTakingTurnsPaintTheSamePixelsAsOnePainter)
{
    struct Case {
        const char* name;
        int interlude;
    };
    const Case cases[] = {
        {"lines and rings only", 0},
        {"fills between them", 1},
        {"clip regions changing", 2},
        {"no-operation drawing, a dashed and a wide pen", 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PixelsThatDiffer([&](CDC& dc) { RandomScene(dc, c.interlude); }, Surface::onePainter,
                                   Surface::perPen),
                  0)
            << c.name;
    }
}

TEST(CDCPenCache, BatchedLinesPaintTheSamePixelsAsLinesDrawnAtOnce)
{
    // Invariant: batching changes no pixel. Enough lines for the batch to
    // be drawn in bands on several threads, which start while lines are
    // still added, while the interludes every 50 lines end batches small
    // enough for the pens' own painters; the drawing without batching is the
    // same as one painter's (the test above).
    struct Case {
        const char* name;
        int interlude;
        int penCount;
        int ringPoints;
        WidePens widePens = WidePens::none;
        int elements = 30000;
    };
    const Case cases[] = {
        {"eight pens", 0, 8, 9},
        {"more pens than the backend keeps", 0, 40, 9},
        {"fills between them", 1, 8, 9},
        {"clip regions changing", 2, 8, 9},
        {"no-operation drawing, a dashed and a wide pen", 3, 8, 9},
        {"pixels copied out and back", 4, 8, 9},
        {"more points than a batch holds", 0, 8, 300},
        {"wide pens", 0, 8, 9, WidePens::round},
        {"wide pens of every end and join", 0, 8, 9, WidePens::mixed},
        {"wide pens, more than the backend keeps", 0, 40, 9, WidePens::round},
        {"wide pens and clip regions changing", 2, 8, 9, WidePens::round},
        {"wide pens with more points than a batch holds", 0, 8, 300, WidePens::round},
        // Too few polylines for bands were they all one pixel wide.
        {"a few wide outlines, still drawn in bands", 0, 8, 9, WidePens::round, 2500},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PixelsThatDiffer(
                      [&](CDC& dc) { RandomScene(dc, c.interlude, c.elements, c.penCount, c.ringPoints, c.widePens); },
                      Surface::perPen, Surface::batched),
                  0)
            << c.name;
    }
}

TEST(CDCPenCache, WideOutlinesAcrossBandsPaintTheSamePixelsAsOneStroke)
{
    // Each band strokes only the runs of an outline's segments near its
    // rows. Outlines that cross many bands: large closed circles starting
    // anywhere round (a run may go round the first point), zigzags over the
    // whole height, polylines that come back to a point they passed (a run
    // whose ends meet), and a circle and a zigzag as one outline, in wide
    // round pens 2 to 12 pixels wide, also under a clip.
    for (const bool clipped : {false, true}) {
        const auto scene = [clipped](CDC& dc) {
            std::mt19937 random(59);
            std::uniform_int_distribution<int> x(-20, 320);
            std::uniform_int_distribution<int> y(-20, 220);
            std::uniform_real_distribution<double> turn(0.0, 6.283185307179586);
            std::vector<CPen> pens(6);
            for (size_t i = 0; i < pens.size(); ++i) {
                const LOGBRUSH brush{BS_SOLID, RGB((40 * i) % 256, (90 + 30 * i) % 256, (160 * i) % 256), 0};
                pens[i].CreatePen(static_cast<int>(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_ROUND | PS_JOIN_ROUND),
                                  2 + static_cast<int>(i) * 2, &brush);
            }
            CRgn clip;
            clip.CreateRectRgn(15, 23, 281, 171);
            if (clipped) {
                dc.SelectClipRgn(&clip);
            }
            for (int i = 0; i < 1600; ++i) {
                dc.SelectObject(&pens[random() % pens.size()]);
                std::vector<CPoint> points;
                const CPoint at(x(random), y(random));
                const int kind = i % 4;
                if (kind == 0 || kind == 3) {
                    const double start = turn(random);
                    const double radius = 10 + random() % 110;
                    for (int k = 0; k < 90; ++k) {
                        const double a = start + k * 6.283185307179586 / 90;
                        points.emplace_back(at.x + static_cast<int>(std::lround(radius * std::cos(a))),
                                            at.y + static_cast<int>(std::lround(radius * std::sin(a))));
                    }
                    points.push_back(points.front());
                } else if (kind == 1) {
                    for (int k = 0; k < 12; ++k) {
                        points.emplace_back(at.x + k * 9, (k % 2 == 0 ? -10 : 210) + static_cast<int>(random() % 9));
                    }
                } else {
                    // Down through the bands, across, and back up to a point passed.
                    points = {at, CPoint(at.x, at.y + 90), CPoint(at.x + 40, at.y + 90), CPoint(at.x, at.y + 45),
                              CPoint(at.x - 30, at.y + 150)};
                }
                if (kind == 3) {
                    const int ring = static_cast<int>(points.size());
                    for (int k = 0; k < 12; ++k) {
                        points.emplace_back(at.x - 50 + k * 8, k % 2 == 0 ? at.y - 80 : at.y + 80);
                    }
                    const DWORD counts[] = {static_cast<DWORD>(ring), 12};
                    dc.PolyPolyline(points.data(), counts, 2);
                } else {
                    dc.Polyline(points.data(), static_cast<int>(points.size()));
                }
            }
        };
        EXPECT_EQ(PixelsThatDiffer(scene, Surface::perPen, Surface::batched), 0) << (clipped ? "clipped" : "whole");
    }
}

TEST(CDCPenCache, BatchedLinesPaintTheSamePixelsWhileThePoolIsBusy)
{
    // Bands no worker takes (every worker, or all but two, busy with other
    // work until the paint ends) are drawn by the painting thread: nothing
    // waits for a band that has not begun, however many times the batch
    // fills up.
    WorkerPool& pool = WorkerPool::Shared();
    for (const int free : {0, 2}) {
        std::atomic<bool> release{false};
        std::vector<WorkerPool::JobHandle> busy;
        for (int i = 0; i < pool.Workers() - free; ++i) {
            busy.push_back(pool.Submit([&release] { release.wait(false); }));
        }
        const auto scene = [](CDC& dc) { RandomScene(dc, 0, 30000, 8, 300); };
        const QImage batched = Paint(scene, Surface::batched);
        release.store(true);
        release.notify_all();
        for (const WorkerPool::JobHandle& job : busy) {
            job->Join();
        }
        EXPECT_TRUE(batched == Paint(scene, Surface::perPen)) << free << " workers free";
    }
}
