/*
 * Draws all sample images of one picker side by side into a single strip, from which Icon later
 * cuts one image by index. Strip takes the size from ShapeOf, fills the background white, and lets
 * one drawing routine per kind paint with a temporary device context. White then serves as the
 * transparent colour, so the samples themselves must avoid it. For the built-in entries, image
 * index is code minus one.
 */
#include "figures/widgets/PickerImageStrip.h"

#include "figures/codes/CDrawCode.h"
#include "figures/geometry/CGeometry.h"
#include "platform/CDC.h"
#include "platform/Numbers.h"

#include <QBitmap>
#include <QPixmap>

#include <algorithm>
#include <vector>

namespace {

// The number of images and their height in pixels; a count of 0 marks an unknown id, for which
// Strip returns a null image.
struct StripShape {
    int count;
    int height;
};

StripShape ShapeOf(int id)
{
    switch (id) {
    case PickerImageStrip::kColors: return {16, 12};
    // The 29 images are 15 for codes 1-15 and 14 for codes 17-30. Code 16 has none, so from there
    // on the index is the code minus two.
    case PickerImageStrip::kPenTypes: return {29, 3};
    case PickerImageStrip::kPenWidths: return {9, 12};
    case PickerImageStrip::kLeftArrows:
    case PickerImageStrip::kRightArrows: return {14, 12};
    default: return {0, 0};
    }
}

// Samples are drawn at 3 pixels per paper millimetre (an image is 16 mm wide).
constexpr double kPixelsPerMm = 3.0;
constexpr COLORREF kInk = RGB(0, 0, 0);
// Pure white would vanish as the transparent colour: white is shown one shade off.
constexpr COLORREF kNearWhite = RGB(254, 254, 254);
constexpr UINT kBuiltInColors = 16;
constexpr UINT kBuiltInPenTypes = 15;
constexpr UINT kBuiltInPenWidths = 9;
constexpr UINT kBuiltInArrows = 14;

int Left(int index)
{
    return index * PickerImageStrip::kImageWidth;
}

// An image point of a paper point, the origin at the image's left middle, y up.
CPoint ImagePoint(int index, int height, const CDPoint& point)
{
    // Rows grow downward, so y is subtracted: at height 12, a point 1 mm above the middle lands on
    // row 6 - 3 = 3.
    return CPoint(Left(index) + Numbers::RoundHalfUp(point.X() * kPixelsPerMm),
                  height / 2 - Numbers::RoundHalfUp(point.Y() * kPixelsPerMm));
}

void DrawColors(CDC& dc, const CDrawCode& defaults, int height)
{
    for (UINT code = 1; code <= kBuiltInColors; ++code) {
        CDrawColor color;
        defaults.SearchColorData(code, color);
        const int left = Left(static_cast<int>(code) - 1);
        // Right and bottom edges are exclusive. At height 12 the frame covers rows 1 to 10 and the
        // swatch rows 2 to 9, which leaves a border of one pixel.
        const CRect frame(left + 2, 1, left + PickerImageStrip::kImageWidth - 2, height - 1);
        dc.FillSolidRect(&frame, kInk);
        const CRect swatch(frame.left + 1, frame.top + 1, frame.right - 1, frame.bottom - 1);
        dc.FillSolidRect(&swatch, color.GetColor() == RGB(255, 255, 255) ? kNearWhite : color.GetColor());
    }
}

void DrawSampleLine(CDC& dc, int index, int height, CPen& pen)
{
    CPen* previous = dc.SelectObject(&pen);
    dc.MoveTo(Left(index) + 2, height / 2);
    dc.LineTo(Left(index) + PickerImageStrip::kImageWidth - 2, height / 2);
    // The caller's pen is a local object, so it must be deselected before it is destroyed.
    if (previous != nullptr) {
        dc.SelectObject(previous);
    }
}

// Line types 1-15 with their dashes at paper size; the strip's images for
// codes 17-30, which have no built-in definition, show a plain line.
void DrawPenTypes(CDC& dc, const CDrawCode& defaults, int count, int height)
{
    LOGBRUSH brush;
    brush.lbColor = kInk;
    for (int index = 0; index < count; ++index) {
        CPen pen;
        CDrawPenType penType;
        CPitchArray pitches;
        std::vector<DWORD> dashes;
        const UINT code = static_cast<UINT>(index + 1);
        // Code 1 is left without dashes and so becomes the solid line. Here code is just the image
        // number: from index 15 on it exceeds 15, and the lookup is skipped.
        if (code != 1 && code <= kBuiltInPenTypes && defaults.SearchPnTypData(code, penType) &&
            penType.PenPitch(pitches)) {
            for (double pitch : pitches) {
                // A dash must not vanish: 0.1 mm is 0.3 pixels, rounds to 0 and is raised to 1,
                // while 0.5 mm gives 1.5 and rounds to 2.
                dashes.push_back(static_cast<DWORD>(std::max<LONG>(1, Numbers::RoundHalfUp(pitch * kPixelsPerMm))));
            }
        }
        // The plain pen is the fallback both for types without dashes and for a dashed pen that
        // could not be created.
        if (dashes.empty() || !pen.CreatePen(static_cast<int>(PS_GEOMETRIC | PS_USERSTYLE | PS_ENDCAP_FLAT), 1,
                                             &brush, static_cast<int>(dashes.size()), dashes.data())) {
            pen.CreatePen(PS_SOLID, 1, kInk);
        }
        DrawSampleLine(dc, index, height, pen);
    }
}

// Widths shown 4 times as thick as on paper, at least one pixel.
void DrawPenWidths(CDC& dc, const CDrawCode& defaults, int height)
{
    for (UINT code = 1; code <= kBuiltInPenWidths; ++code) {
        CDrawPenWidth width;
        defaults.SearchPnWdtData(code, width);
        // A width of 0.7 gives 2.8 and is drawn 3 pixels thick; 0.1 gives 0.4, which rounds to 0
        // and is raised to 1.
        CPen pen(PS_SOLID, std::max<LONG>(1, Numbers::RoundHalfUp(width.PenWidth() * 4.0)), kInk);
        DrawSampleLine(dc, static_cast<int>(code) - 1, height, pen);
    }
}

std::vector<CPoint> ImagePoints(int index, int height, const CDPointArray& points, double angle, const CDPoint& tip)
{
    std::vector<CPoint> result;
    const CGeometry geometry;
    for (const CDPoint& p : points) {
        CDPoint turned(p);
        // Turning comes before shifting, because the rotation is about the origin; the other order
        // would swing the tip away. With 180 degrees and the tip at (3, 0), the point (-2, 1)
        // turns to (2, -1) and moves to (5, -1), which is pixel column 15 and row 9 at height 12.
        geometry.RotatePoint(angle, CDPoint(0.0, 0.0), turned);
        result.push_back(ImagePoint(index, height, CDPoint(turned.X() + tip.X(), turned.Y() + tip.Y())));
    }
    return result;
}

// Each arrow on the end of a short line: pointing left at the left end or
// right at the right end.
void DrawArrows(CDC& dc, const CDrawCode& defaults, int height, bool leftEnd)
{
    CPen pen(PS_SOLID, 1, kInk);
    CBrush ink(kInk);
    CBrush white(kNearWhite);
    CPen* previousPen = dc.SelectObject(&pen);
    for (UINT code = 1; code <= kBuiltInArrows; ++code) {
        const int index = static_cast<int>(code) - 1;
        // Both tips lie 3 mm inside the 16 mm image, at pixel columns 9 and 39.
        const double tipX = leftEnd ? 3.0 : 13.0;
        const double angle = leftEnd ? 180.0 : 0.0;
        const CDPoint tip(tipX, 0.0);
        dc.MoveTo(Left(index) + 6, height / 2);
        dc.LineTo(Left(index) + PickerImageStrip::kImageWidth - 6, height / 2);
        CArrowShape arrow;
        defaults.SearchArrowData(code, arrow);
        // Paint code 2 fills with ink and other codes start with the near-white brush, which stays
        // opaque when the icon is masked and so covers the line beneath.
        CBrush* previousBrush = dc.SelectObject(arrow.PaintCode() == 2 ? &ink : &white);
        CDCline polyline;
        CDCircle circle;
        CDArc firstArc;
        CDArc secondArc;
        // The ArrowShape overloads are tried in turn until one reports that the arrow has that
        // form; if none does, just the line is drawn.
        if (arrow.ArrowShape(polyline)) {
            const std::vector<CPoint> points = ImagePoints(index, height, polyline.Points(), angle, tip);
            // Polygon joins the last point to the first and fills the area, so it is used just for
            // painted shapes whose OpenClose is 0; the rest are traced as they are.
            if (arrow.PaintCode() != 0 && polyline.OpenClose() == 0) {
                dc.Polygon(points.data(), static_cast<int>(points.size()));
            } else {
                dc.Polyline(points.data(), static_cast<int>(points.size()));
            }
        } else if (arrow.ArrowShape(circle)) {
            const CPoint centre = ImagePoint(index, height, CDPoint(circle.CenterPtX() + tipX, circle.CenterPtY()));
            const LONG radius = Numbers::RoundHalfUp(circle.Radius() * kPixelsPerMm);
            if (arrow.PaintCode() == 0) {
                // An unpainted circle needs the hollow brush, since Ellipse would otherwise fill
                // it and hide the line.
                dc.SelectStockObject(NULL_BRUSH);
            }
            // Ellipse excludes its right and bottom edges, so the added 1 keeps the circle
            // centred: radius 3 spans 7 pixels, 3 on each side of the centre.
            dc.Ellipse(centre.x - radius, centre.y - radius, centre.x + radius + 1, centre.y + radius + 1);
        } else if (arrow.ArrowShape(firstArc, secondArc)) {
            for (const CDArc* arc : {&firstArc, &secondArc}) {
                const std::vector<CPoint> points = ImagePoints(index, height, arc->LineElements(), angle, tip);
                dc.Polyline(points.data(), static_cast<int>(points.size()));
            }
        }
        if (previousBrush != nullptr) {
            // This also replaces the hollow brush, so each arrow starts from the same state and no
            // local brush is still selected when it is destroyed.
            dc.SelectObject(previousBrush);
        }
    }
    if (previousPen != nullptr) {
        dc.SelectObject(previousPen);
    }
}

}  // namespace

QImage PickerImageStrip::Strip(int id)
{
    const StripShape shape = ShapeOf(id);
    if (shape.count == 0) {
        return QImage();
    }
    QImage strip(shape.count * kImageWidth, shape.height, QImage::Format_RGB32);
    strip.fill(Qt::white);
    // The samples show the built-in entries, whatever the tables hold now.
    CDrawCode defaults;
    defaults.InitializeColorTable();
    defaults.InitializePnTypTable();
    defaults.InitializePnWdtTable();
    defaults.InitializeArrowTable();

    CDC dc;
    dc.AttachImage(&strip);
    switch (id) {
    case kColors: DrawColors(dc, defaults, shape.height); break;
    case kPenTypes: DrawPenTypes(dc, defaults, shape.count, shape.height); break;
    case kPenWidths: DrawPenWidths(dc, defaults, shape.height); break;
    case kLeftArrows: DrawArrows(dc, defaults, shape.height, true); break;
    case kRightArrows: DrawArrows(dc, defaults, shape.height, false); break;
    default: break;
    }
    // The context draws into the local image, so drawing is finished and the context released
    // before the image is handed out.
    dc.Flush();
    dc.DeleteDC();
    return strip;
}

QIcon PickerImageStrip::Icon(const QImage& strip, int index)
{
    // The image must lie wholly inside the strip: with 14 images, index 13 is accepted and 14
    // gives an empty icon, as does a null strip.
    if (strip.isNull() || index < 0 || (index + 1) * kImageWidth > strip.width()) {
        return QIcon();
    }
    QPixmap image = QPixmap::fromImage(strip.copy(index * kImageWidth, 0, kImageWidth, strip.height()));
    // Pure white pixels become transparent, so the icon shows the list's own background around the
    // sample.
    image.setMask(image.createMaskFromColor(Qt::white));
    return QIcon(image);
}
