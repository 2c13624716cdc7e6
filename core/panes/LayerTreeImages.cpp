#include "core/panes/LayerTreeImages.h"

#include <QPainter>
#include <QPainterPath>

namespace LayerTreeImages {

QPixmap Image(int index)
{
    const bool locked = index == kLocked;
    QPixmap image(kImageSize);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);

    // The shackle: closed into the body when locked, lifted and swung open
    // to the right when not.
    QPainterPath shackle;
    if (locked) {
        shackle.moveTo(4.5, 7.0);
        shackle.lineTo(4.5, 4.5);
        shackle.arcTo(QRectF(4.5, 1.0, 7.0, 7.0), 180.0, -180.0);
        shackle.lineTo(11.5, 7.0);
    } else {
        shackle.moveTo(8.5, 7.0);
        shackle.lineTo(8.5, 3.5);
        shackle.arcTo(QRectF(8.5, 0.5, 6.0, 6.0), 180.0, -180.0);
        shackle.lineTo(14.5, 5.0);
    }
    painter.setPen(QPen(QColor(locked ? 0x505050 : 0x808080), 1.6));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(shackle);

    // The body with its key hole.
    const QRectF body = locked ? QRectF(2.5, 7.0, 11.0, 7.5) : QRectF(1.5, 7.0, 10.0, 7.5);
    painter.setPen(QPen(QColor(locked ? 0x7A5A00 : 0x707070), 1.0));
    painter.setBrush(locked ? QColor(0xE8B820) : QColor(0xF4F4F4));
    painter.drawRoundedRect(body, 1.5, 1.5);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(locked ? 0x503800 : 0x606060));
    const QPointF hole = body.center();
    painter.drawEllipse(QRectF(hole.x() - 1.2, hole.y() - 2.0, 2.4, 2.4));
    painter.drawRect(QRectF(hole.x() - 0.6, hole.y(), 1.2, 2.2));
    painter.end();
    return image;
}

QIcon Icon(int index)
{
    QIcon icon;
    const QPixmap image = Image(index);
    // The same image for the normal and the selected state.
    icon.addPixmap(image, QIcon::Normal);
    icon.addPixmap(image, QIcon::Selected);
    return icon;
}

}  // namespace LayerTreeImages
