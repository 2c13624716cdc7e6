#pragma once
// Pictures for the picture tests: filled with a byte pattern or one colour,
// stored height positive unless asked otherwise.

#include "figures/elements/CVrdPicture.h"

#include <vector>

namespace picturetest {

// storedHeight is the height the picture keeps (SetImageInfo negates).
inline CVrdPicture MakePicture(LONG width, LONG storedHeight, WORD bits, LONG pels = 3780, DWORD usedColors = 0)
{
    CVrdPicture picture;
    picture.SetImageInfo(width, -storedHeight, bits, BI_RGB, pels, pels, usedColors, 0);
    std::vector<BYTE> pixels(picture.CalcImageSize());
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        pixels[i] = static_cast<BYTE>(i * 7 + 3);
    }
    picture.SetPixelData(pixels.data());
    if (picture.GetUsedColors() != 0) {
        std::vector<RGBQUAD> table(picture.GetUsedColors());
        for (std::size_t i = 0; i < table.size(); ++i) {
            table[i].rgbRed = static_cast<BYTE>(i);
            table[i].rgbBlue = static_cast<BYTE>(255 - i);
        }
        picture.SetColorTable(table.data());
    }
    return picture;
}

// A 24-bit picture of one colour.
inline CVrdPicture SolidPicture(LONG width, LONG storedHeight, BYTE red, BYTE green, BYTE blue, LONG pels = 3780)
{
    CVrdPicture picture;
    picture.SetImageInfo(width, -storedHeight, 24, BI_RGB, pels, pels, 0, 0);
    std::vector<BYTE> pixels(picture.CalcImageSize(), 0);
    const std::size_t rowBytes = pixels.size() / static_cast<std::size_t>(std::abs(storedHeight));
    for (std::size_t row = 0; row < pixels.size() / rowBytes; ++row) {
        for (LONG x = 0; x < width; ++x) {
            BYTE* pixel = pixels.data() + row * rowBytes + 3 * static_cast<std::size_t>(x);
            pixel[0] = blue;
            pixel[1] = green;
            pixel[2] = red;
        }
    }
    picture.SetPixelData(pixels.data());
    return picture;
}

}  // namespace picturetest
