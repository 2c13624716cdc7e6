#pragma once
// The window of a drawing view: shows the view's screen image and turns
// resizes, paints and mouse events into the view's calls. The paint event
// paints the image only when the view was invalidated and otherwise just
// copies it, so figures that tools drew outside a paint stay; erasing does
// nothing. Owns the view.

#include "core/view/CVrdView.h"

#include <QWidget>

class VrdViewWidget : public QWidget {
    Q_OBJECT
public:
    explicit VrdViewWidget(CVrdDoc* document, QWidget* parent = nullptr);
    ~VrdViewWidget() override;

    CVrdView& View() { return m_view; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    CVrdView m_view;
    bool m_initialised = false;
};
