#pragma once
// A sunken frame whose inside a dialog paints through a device context:
// each paint makes a window-sized image, hands the caller a context on it
// with the frame's client rectangle in pixels, and shows the image. The
// previews of the parts registration and the window colour page use it.

#include "platform/WinTypes.h"

#include <QFrame>

#include <functional>

class CDC;

class DcPreviewFrame : public QFrame {
    Q_OBJECT
public:
    // Paints the client rectangle (0, 0, width, height) into the context.
    using Painter = std::function<void(CDC& dc, const CRect& clientRect)>;

    explicit DcPreviewFrame(QWidget* parent = nullptr);
    void SetPainter(Painter painter) { m_painter = std::move(painter); }
    // What the frame shows now, painted afresh.
    QImage Render() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Painter m_painter;
};
