#pragma once
// A device context: the one drawing interface of elements, views, tools and
// printing. On top of the state of DeviceContextBase (mapping, selected
// objects, modes, clip region) it offers the drawing calls in logical units,
// converted to device pixels with exact integer GDI rounding and handed to
// the backend: QPainter on an image or paint device, or a recorder of the
// logical calls for headless tests.

#include "platform/DeviceContextBase.h"
#include "platform/TextRun.h"

#include <QPoint>

#include <vector>

class CDC : public DeviceContextBase {
public:
    // --- Lines and curves (logical units) ---------------------------------
    CPoint MoveTo(int x, int y);
    CPoint MoveTo(CPoint point) { return MoveTo(point.x, point.y); }
    BOOL LineTo(int x, int y);
    BOOL LineTo(CPoint point) { return LineTo(point.x, point.y); }
    CPoint GetCurrentPosition() const { return Position(); }
    BOOL Polyline(const CPoint* points, int count);
    BOOL PolylineTo(const CPoint* points, int count);
    BOOL PolyPolyline(const CPoint* points, const DWORD* counts, int polylineCount);
    // Arc of the ellipse in the bounding box from the ray through start to
    // the ray through end, counter-clockwise as seen on the device.
    BOOL Arc(int left, int top, int right, int bottom, int startX, int startY, int endX, int endY);
    BOOL Arc(const CRect* rect, CPoint start, CPoint end);
    // Line from the current position to the arc's start, then the arc;
    // angles in degrees, counter-clockwise from the logical x axis towards
    // the logical y axis turned as the device shows it.
    BOOL AngleArc(int x, int y, DWORD radius, float startAngle, float sweepAngle);
    // count = 1 + 3n: a start point and n (control, control, end) triples.
    BOOL PolyBezier(const CPoint* points, int count);
    // count = 3n, from the current position.
    BOOL PolyBezierTo(const CPoint* points, int count);

    // --- Filled shapes ----------------------------------------------------
    BOOL Polygon(const CPoint* points, int count);
    BOOL PolyPolygon(const CPoint* points, const int* counts, int polygonCount);
    BOOL Rectangle(int left, int top, int right, int bottom);
    BOOL Rectangle(const CRect* rect);
    BOOL Ellipse(int left, int top, int right, int bottom);
    BOOL Ellipse(const CRect* rect);
    // Fills without an outline and without the raster operation.
    void FillRect(const CRect* rect, CBrush* brush);
    void FillSolidRect(const CRect* rect, COLORREF color);
    BOOL PatBlt(int x, int y, int width, int height, DWORD rop);
    BOOL FillRgn(CRgn* region, CBrush* brush);

    // --- Paths ------------------------------------------------------------
    // Between BeginPath and EndPath the line, curve and shape calls add to
    // the path instead of drawing.
    BOOL BeginPath();
    BOOL EndPath();
    BOOL AbortPath();
    BOOL CloseFigure();
    BOOL StrokePath();
    BOOL FillPath();
    BOOL StrokeAndFillPath();
    // Hands the closed path over as a device region (CRgn::CreateFromPath).
    BOOL TakePathRegion(QRegion* region);

    // --- Text -------------------------------------------------------------
    BOOL TextOut(int x, int y, const QString& text);
    // Outputs the characters of the text one by one, the i-th at points[i],
    // as a TextOut of each character alone would, recorded so too: a high
    // surrogate and the low one that follows it are one character. FALSE
    // with nothing output when `count` is not the number of characters.
    BOOL TextOutCharacters(const QString& text, const CPoint* points, int count);
    CSize GetTextExtent(const QString& text) const;
    BOOL GetTextExtentPoint32(const QString& text, CSize* size) const;
    BOOL GetTextMetrics(TEXTMETRIC* metrics) const;

    // --- Bitmaps ----------------------------------------------------------
    BOOL BitBlt(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc, DWORD rop);
    BOOL StretchBlt(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc,
                    int srcWidth, int srcHeight, DWORD rop);
    BOOL AlphaBlend(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc,
                    int srcWidth, int srcHeight, BLENDFUNCTION blend);
    // Source coordinates are pixels of the bitmap with the origin at its
    // lower-left corner for bottom-up bitmaps (positive height) and at its
    // upper-left corner for top-down ones; a negative size mirrors. Returns
    // the number of rows drawn, or GDI_ERROR for a bad bitmap or usage. The
    // buffers are trusted to be as large as the header says; the second
    // form checks the sizes given.
    int StretchDIBits(int x, int y, int width, int height, int xSrc, int ySrc, int srcWidth,
                      int srcHeight, const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop);
    int StretchDIBits(int x, int y, int width, int height, int xSrc, int ySrc, int srcWidth,
                      int srcHeight, const void* bits, std::size_t bitsSize, const BITMAPINFO* info,
                      std::size_t infoSize, UINT usage, DWORD rop);

private:
    // Draws part of an image onto the logical rectangle (x, y, width, height);
    // the source rectangle may be mirrored (negative size) and is clipped to the image.
    BOOL PutImage(int x, int y, int width, int height, const QImage& image, int xSrc, int ySrc,
                  int srcWidth, int srcHeight, ImageTransfer transfer);
    BOOL Blit(const char* name, int x, int y, int width, int height, CDC* source, int xSrc, int ySrc,
              int srcWidth, int srcHeight, const ImageTransfer& transfer);

    // Lays out text at the logical reference point in the selected font,
    // along the baseline angle, aligned as the context says, into run;
    // gives its width in device pixels.
    double LayOutRun(const DeviceFont& font, QStringView text, CPoint reference, double angle, TextRun* run) const;

    // Device points of the polyline being drawn, kept between calls.
    std::vector<QPoint> m_devicePoints;
    // The last text laid out, kept so that its glyph list is not allocated
    // again for every text.
    TextRun m_textRun;
    // The characters of the last TextOutCharacters, each laid out alone.
    std::vector<TextRun> m_textRuns;
};
