#pragma once
// Shared helpers of the device-context tests: a GUI application for the font
// engine (offscreen platform), white test images and pixel counting.

#include "platform/CDC.h"

#include <QGuiApplication>
#include <QImage>

#include <functional>

namespace cdctest {

// Text needs the font database, which needs a GUI application object.
inline void EnsureGuiApplication()
{
    if (QCoreApplication::instance() == nullptr) {
        static int argc = 1;
        static char name[] = "test_platform";
        static char* argv[] = {name, nullptr};
        static QGuiApplication* application = new QGuiApplication(argc, argv);
        (void)application;
    }
}

// A normal-weight fixed-pitch Shift-JIS font of the face; a negative height
// is the character height, as in a drawing's texts.
inline LOGFONT Font(LONG height, LONG width, const QString& face, LONG escapement = 0)
{
    LOGFONT font;
    font.lfHeight = height;
    font.lfWidth = width;
    font.lfEscapement = escapement;
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = SHIFTJIS_CHARSET;
    font.lfPitchAndFamily = FIXED_PITCH;
    font.SetFaceName(face);
    return font;
}

inline QImage WhiteImage(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// Pixels that are not white.
inline int InkCount(const QImage& image, const QRect& area = QRect())
{
    const QRect box = area.isNull() ? image.rect() : area.intersected(image.rect());
    int count = 0;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            if ((image.pixel(x, y) & 0xFFFFFFu) != 0xFFFFFFu) {
                ++count;
            }
        }
    }
    return count;
}

// Bounding box of the non-white pixels (null when there are none).
inline QRect InkBox(const QImage& image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if ((image.pixel(x, y) & 0xFFFFFFu) != 0xFFFFFFu) {
                box = box.united(QRect(x, y, 1, 1));
            }
        }
    }
    return box;
}

// The views' mapping: window 0..windowExtent logical units on a viewport of
// viewportExtent pixels, Y up, the logical origin at the viewport's bottom left.
inline void SetYUpMapping(CDC& dc, int windowExtent, int viewportExtent)
{
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(windowExtent, windowExtent);
    dc.SetViewportExt(viewportExtent, -viewportExtent);
    dc.SetViewportOrg(0, viewportExtent);
}

}  // namespace cdctest
