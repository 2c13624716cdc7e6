#pragma once
// Shows a sample of a font face in 14 points, with a text chosen by the
// face's character set. The control owns the font it shows.

#include "platform/GdiTypes.h"

#include <QLabel>

class CPreviewStatic : public QLabel {
    Q_OBJECT
public:
    explicit CPreviewStatic(QWidget* parent = nullptr);

    // FALSE for no description; otherwise shows the sample, TRUE.
    BOOL InitPreviewStatic(const LOGFONT* font);
    // The sample text of a character set.
    static QString SampleText(BYTE charset);
};
