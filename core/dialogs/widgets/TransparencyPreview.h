#pragma once
// The preview of the transparency dialog (control 5328, a black frame):
// the picture as it will look on the paper, over a grid of ten columns,
// blended with its alpha and zoomed to fit (at most 300 %). Ten thousand
// logical units make a paper millimetre, Y up. It draws the picture the
// dialog was given and owns nothing.

#include "platform/WinTypes.h"

#include <QFrame>
#include <QImage>

class CVrdPicture;

class TransparencyPreview : public QFrame {
    Q_OBJECT
public:
    explicit TransparencyPreview(QWidget* parent = nullptr);

    void SetPicture(CVrdPicture* picture) { m_picture = picture; }
    void SetColors(COLORREF paper, COLORREF grid);

    // The area of the given size in pixels at the given resolution, white
    // without a picture or when the picture has no size.
    static QImage Render(CVrdPicture* picture, COLORREF paper, COLORREF grid, QSize area, int dpiX, int dpiY);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CVrdPicture* m_picture = nullptr;
    COLORREF m_paper = 0;
    COLORREF m_grid = 0;
};
