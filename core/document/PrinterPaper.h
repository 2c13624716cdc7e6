#pragma once
// One paper a printer offers: the printer's name for it, its paper code (the
// platform's paper-size number, such as 9 for A4) and its size in tenths of
// a millimetre, width then height, as the printer reports them.

#include "platform/WinTypes.h"

#include <QString>

struct PrinterPaper {
    // Longest paper name a printer hands over.
    static constexpr qsizetype kMaxNameLength = 64;

    QString name;
    UINT code = 0;
    CPoint sizeTenthsMm;
};

// The paper part of the default printer settings that prints start from:
// orientation 1 portrait or 2 landscape; a paper code, or 0 with an explicit
// length and width in tenths of a millimetre.
struct PrinterPaperSettings {
    int orientation = 1;
    int paperCode = 0;
    int paperLength = 0;
    int paperWidth = 0;
};
