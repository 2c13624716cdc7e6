#pragma once
// What the attribute pickers list for a code table: one item per code with
// the text to show and the image of the picker's image strip (none past the
// strip's end). Read from the process-wide code tables; an empty table
// gives no items. The widgets show these items; the choice goes back to a
// code through the table's lookup by name.

#include "platform/WinTypes.h"

#include <QString>

#include <vector>

class PickerItems {
public:
    struct Item {
        QString text;
        int image = -1;     // index in the image strip; -1 for none
        UINT code = 0;
    };

    // Images in each strip (colours 1-16; line types 1-15 and 17-30; line
    // widths 1-9; arrows 1-14).
    static constexpr int kColorImages = 16;
    static constexpr int kPenTypeImages = 29;
    static constexpr int kPenWidthImages = 9;
    static constexpr int kArrowImages = 14;
    // The reserved line type, which the line-type picker leaves out.
    static constexpr UINT kReservedPenType = 16;

    // Codes 1, 2, ... at positions 0, 1, ..., by shown name.
    static std::vector<Item> Colors();
    // Code 16 left out: codes from 17 on take position and image code - 2.
    static std::vector<Item> PenTypes();
    // By name (the widths have no shown name).
    static std::vector<Item> PenWidths();
    static std::vector<Item> Arrows();
};
