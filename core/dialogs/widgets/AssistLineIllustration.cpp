/*
 * Paints a fixed sample dimension in grid units and lets the painter's transformation fit it to
 * the widget. The part comes first, then the dimension in blue, then the red marks, which reuse
 * the heights of the dimension lines so that the marked distances match what is drawn. Both
 * helpers draw with the painter's current pen, so the pen has to be set before they are called.
 */
#include "core/dialogs/widgets/AssistLineIllustration.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// The picture is drawn on a 200 x 150 grid scaled to the widget.
constexpr qreal kGridWidth = 200.0;
constexpr qreal kGridHeight = 150.0;

// The direction is 1 for a head pointing right and -1 for left; the head is 8 units long and 6
// high. With the tip at x 50 and direction -1 its base lies at x 58, inside the dimension line.
void DrawArrowHead(QPainter& painter, const QPointF& tip, qreal direction)
{
    QPainterPath head;
    head.moveTo(tip);
    head.lineTo(tip + QPointF(-direction * 8.0, -3.0));
    head.lineTo(tip + QPointF(-direction * 8.0, 3.0));
    head.closeSubpath();
    painter.fillPath(head, painter.pen().color());
}

// A distance between two heights at x, with small ticks and its mark.
void DrawDistance(QPainter& painter, qreal x, qreal top, qreal bottom, const QString& mark)
{
    painter.drawLine(QPointF(x, top), QPointF(x, bottom));
    painter.drawLine(QPointF(x - 3, top), QPointF(x + 3, top));
    painter.drawLine(QPointF(x - 3, bottom), QPointF(x + 3, bottom));
    painter.drawText(QRectF(x + 3, (top + bottom) / 2 - 8, 20, 16), Qt::AlignLeft | Qt::AlignVCenter, mark);
}

}  // namespace

AssistLineIllustration::AssistLineIllustration(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("2089"));
    // At this size one grid unit is one pixel.
    setMinimumSize(200, 150);
}

QSize AssistLineIllustration::sizeHint() const
{
    return {240, 180};
}

void AssistLineIllustration::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), Qt::white);
    // The smaller ratio keeps the proportions and the whole grid visible; the rest becomes equal
    // margins. A widget of 400 x 150 gives min(2, 1) = 1 and a left margin of (400 - 200) / 2 =
    // 100.
    const qreal scale = std::min(width() / kGridWidth, height() / kGridHeight);
    // The shift comes before the scaling, so it is in widget pixels and not in grid units.
    painter.translate((width() - kGridWidth * scale) / 2, (height() - kGridHeight * scale) / 2);
    painter.scale(scale, scale);
    QFont font = painter.font();
    // A size in pixels is scaled with the grid, so the text keeps its proportion to the lines at
    // any widget size.
    font.setPixelSize(11);
    painter.setFont(font);

    // The part being measured, its two corners at x 50 and 150, y 120.
    const QColor part(96, 96, 96);
    painter.setPen(QPen(part, 1.5));
    painter.drawRect(QRectF(50, 120, 100, 25));

    // Heights grow downwards, so a smaller y is higher up. The gap ① runs from 108 to 120, the
    // extension ② from 50 to 62 and the float ③ from 54 to 62.
    const qreal objectY = 120;
    const qreal floatY = 108;       // ① the gap above the part
    const qreal dimensionY = 62;    // the dimension line
    const qreal overY = 50;         // ② the extension above it
    const qreal valueBottom = 54;   // ③ the value's float above the line
    const QColor drawing(0, 0, 160);
    painter.setPen(QPen(drawing, 1.2));
    painter.drawLine(QPointF(50, floatY), QPointF(50, overY));
    painter.drawLine(QPointF(150, floatY), QPointF(150, overY));
    painter.drawLine(QPointF(50, dimensionY), QPointF(150, dimensionY));
    DrawArrowHead(painter, QPointF(50, dimensionY), -1);
    DrawArrowHead(painter, QPointF(150, dimensionY), 1);
    // The text box ends at valueBottom and aligns to its bottom, so the value stands 8 units above
    // the dimension line.
    painter.drawText(QRectF(50, valueBottom - 16, 100, 16), Qt::AlignHCenter | Qt::AlignBottom,
                     QStringLiteral("100.000"));

    const QColor marks(200, 0, 0);
    painter.setPen(QPen(marks, 1.0));
    DrawDistance(painter, 158, floatY, objectY, QStringLiteral("①"));
    DrawDistance(painter, 158, overY, dimensionY, QStringLiteral("②"));
    DrawDistance(painter, 112, valueBottom, dimensionY, QStringLiteral("③"));
    // The boxes of ④ and ⑤ run from y 80 to 96, so the short leader lines at y 88 meet the middle
    // of the marks.
    painter.drawText(QRectF(20, 80, 26, 16), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("④"));
    painter.drawText(QRectF(174, 80, 26, 16), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("⑤"));
    painter.drawLine(QPointF(46, 88), QPointF(50, 88));
    painter.drawLine(QPointF(150, 88), QPointF(174, 88));
}
