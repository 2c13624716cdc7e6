#pragma once
// Paints the whole paper of a drawing into an image through the document's
// own painting as a screen shows it: the document's paper colour and
// colours, drawing coordinates
// with their origin in the paper's lower-left corner. It lets a drawing be
// looked at without the program's windows.

#include <QImage>

class CVrdDoc;

class PaperPainter {
public:
    static constexpr int kDefaultDpi = 96;
    static constexpr int kMaxDpi = 1200;
    // Larger images are refused rather than allocated (about 400 MB).
    static constexpr qint64 kMaxPixels = 100'000'000;

    // The paper at the resolution; a null image for an empty paper, a
    // resolution outside 1 to kMaxDpi or an image above kMaxPixels.
    static QImage Paint(CVrdDoc& doc, int dpi = kDefaultDpi);
};
