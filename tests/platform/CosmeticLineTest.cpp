// One-pixel polylines drawn into the image's words against the same
// polylines drawn by QPainter with the pen the bands use: every pixel the
// same, over random polylines of long and short steps, turns back, closed
// ones, points on the image's edges and a pixel beyond the right and lower
// ones, under clips, on a
// background that shows each pixel written.

#include "platform/CosmeticLine.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

constexpr quint32 kColor = 0xff1f6fb4u;

QImage Background(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(0xfff4f0e8u);
    return image;
}

void DrawWithQt(QImage& image, const std::vector<QPoint>& points, const QRect& clip)
{
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    QPen pen{QColor::fromRgb(kColor)};
    pen.setWidth(0);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    if (clip != image.rect()) {
        painter.setClipRect(clip);
    }
    painter.drawPolyline(points.data(), static_cast<int>(points.size()));
}

void DrawOwn(QImage& image, const std::vector<QPoint>& points, const QRect& clip)
{
    const CosmeticLine::Target target{reinterpret_cast<quint32*>(image.bits()), image.bytesPerLine() / 4,
                                      clip & image.rect(), kColor};
    CosmeticLine::DrawPolyline(target, points.data(), static_cast<int>(points.size()));
}

// A polyline of steps of one to four pixels (the segments of a small circle
// or arc), with now and then a step across the image, repeated points, and
// a third of them closed; every point where Fits takes it.
std::vector<QPoint> RandomPolyline(std::mt19937& random, int width, int height, int maxPoints)
{
    auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const int count = 2 + below(maxPoints - 1);
    std::vector<QPoint> points{QPoint(below(width + 2), below(height + 2))};
    for (int i = 1; i < count; ++i) {
        const int reach = below(4) == 0 ? std::max(width, height) : 1 + below(4);
        const QPoint step(below(2 * reach + 1) - reach, below(2 * reach + 1) - reach);
        const QPoint p = points.back() + step;
        points.emplace_back(std::clamp(p.x(), 0, width + 1), std::clamp(p.y(), 0, height + 1));
    }
    if (count > 3 && below(3) == 0) {
        points.back() = points.front();
    }
    return points;
}

}  // namespace

TEST(CosmeticLine, PolylinesHaveThePixelsOfQtsRasterEngine)
{
    struct Case {
        int width;
        int height;
        int maxPoints;
        int polylines;
    };
    // Small images make every polyline turn, cross and close often; the
    // large one has long segments, whose 16.16 steps add up.
    const Case cases[] = {{20, 16, 12, 6000}, {64, 48, 30, 3000}, {700, 500, 6, 300}};
    std::mt19937 random(20261218);
    for (const Case& c : cases) {
        const QRect clips[] = {QRect(0, 0, c.width, c.height), QRect(0, c.height / 3, c.width, c.height / 3),
                               QRect(c.width / 4, 1, c.width / 2, c.height - 2)};
        int mismatches = 0;
        for (int n = 0; n < c.polylines; ++n) {
            const std::vector<QPoint> points = RandomPolyline(random, c.width, c.height, c.maxPoints);
            ASSERT_TRUE(CosmeticLine::Fits(points.data(), static_cast<int>(points.size()), c.width, c.height));
            const QRect& clip = clips[n % 3];
            QImage qt = Background(c.width, c.height);
            QImage own = qt.copy();
            DrawWithQt(qt, points, clip);
            DrawOwn(own, points, clip);
            if (qt != own && ++mismatches <= 3) {
                std::string text;
                for (const QPoint& p : points) {
                    text += " (" + std::to_string(p.x()) + "," + std::to_string(p.y()) + ")";
                }
                ADD_FAILURE() << c.width << "x" << c.height << " clip row " << clip.top() << ":" << text;
            }
        }
        EXPECT_EQ(mismatches, 0) << c.width << "x" << c.height;
    }
}

TEST(CosmeticLine, OnlyPointsOnTheImageOrAPixelBeyondItsFarEdgesFit)
{
    struct Case {
        std::vector<QPoint> points;
        bool fits;
    };
    const Case cases[] = {
        {{QPoint(0, 0), QPoint(101, 51)}, true},
        {{QPoint(0, 0), QPoint(102, 10)}, false},
        {{QPoint(5, -1), QPoint(6, 6)}, false},
        {{QPoint(-1, 5), QPoint(6, 6)}, false},
        {{QPoint(5, 5), QPoint(6, 52)}, false},
        {{QPoint(50, 20)}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CosmeticLine::Fits(c.points.data(), static_cast<int>(c.points.size()), 100, 50), c.fits)
            << c.points.front().x() << "," << c.points.front().y();
    }
}
