#pragma once
// The image strips of the attribute pickers: one horizontal strip per kind,
// images 48 pixels wide, white meaning transparent, one sample per code in
// the order the pickers number their images. The samples are drawn from the
// built-in code defaults through the device context.

#include <QIcon>
#include <QImage>

class PickerImageStrip {
public:
    // Strip identifiers (the image resources of the figure library).
    static constexpr int kColors = 12000;         // 16 images, 12 high, colours 1-16
    static constexpr int kPenTypes = 12001;       // 29 images, 3 high, line types 1-15 and 17-30
    static constexpr int kPenWidths = 12002;      // 9 images, 12 high, line widths 1-9
    static constexpr int kLeftArrows = 12003;     // 14 images, 12 high, arrows 1-14 at a left end
    static constexpr int kRightArrows = 12004;    // 14 images, 12 high, arrows 1-14 at a right end
    static constexpr int kImageWidth = 48;

    // The whole strip; a null image for an unknown identifier.
    static QImage Strip(int id);
    // One image with white made transparent; a null icon past the strip's end.
    static QIcon Icon(const QImage& strip, int index);
};
