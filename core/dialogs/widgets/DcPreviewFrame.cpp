/*
 * Gives a callback a CDC on an off-screen image and copies the result inside the frame's border.
 * Without a painter the image is plain window colour.
 */
#include "core/dialogs/widgets/DcPreviewFrame.h"

#include "platform/CDC.h"

#include <QImage>
#include <QPainter>

DcPreviewFrame::DcPreviewFrame(QWidget* parent) : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
}

QImage DcPreviewFrame::Render() const
{
    const QRect client = contentsRect();
    // At least 1 x 1, so a frame squeezed to nothing still yields a valid image to attach.
    QImage image(client.size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    image.fill(palette().color(QPalette::Window));
    if (m_painter) {
        CDC dc;
        if (dc.AttachImage(&image)) {
            m_painter(dc, CRect(0, 0, client.width(), client.height()));
            dc.Flush();
        }
    }
    return image;
}

void DcPreviewFrame::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.drawImage(contentsRect().topLeft(), Render());
}
