/*
 * Draws a rectangle with its centre lines and keeps nine radio buttons centred on its nine key
 * points. Painting and placing both start from FigureRect, so the buttons stay on the figure
 * whatever the frame's size. The constructor creates the buttons before it places them, and each
 * resize places them again.
 */
#include "core/dialogs/widgets/BasePositionFrame.h"

#include "core/dialogs/CSizeRectDL.h"
#include "core/dialogs/widgets/DialogControls.h"

#include <QPainter>
#include <QRadioButton>

BasePositionFrame::BasePositionFrame(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("5145"));
    // The frame's width reduces contentsRect, from which the figure is measured, so the style is
    // set before the radios are placed.
    setFrameStyle(QFrame::Box | QFrame::Sunken);
    setFixedSize(170, 110);
    for (unsigned code = 1; code <= 9; ++code) {
        m_radios[code - 1] = DialogControls::Radio(this, QString(), CSizeRectDL::BasePositionRadio(code));
    }
    PlaceRadios();
}

QRadioButton* BasePositionFrame::Radio(unsigned code) const
{
    return code >= 1 && code <= 9 ? m_radios[code - 1] : nullptr;
}

QRect BasePositionFrame::FigureRect() const
{
    const QRect client = contentsRect();
    // The corner points are inclusive: contents from x 0 to 99 give a figure from x 13 to 87.
    return QRect(QPoint(client.left() + 13, client.top() + 12), QPoint(client.right() - 12, client.bottom() - 13));
}

void BasePositionFrame::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(QColor(0, 0, 255));
    pen.setWidth(2);
    pen.setCapStyle(Qt::FlatCap);
    // Mitred joins keep the corners of the thick rectangle square.
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const QRect figure = FigureRect();
    painter.drawRect(figure);
    const int middleX = figure.center().x();
    const int middleY = figure.center().y();
    painter.drawLine(figure.left(), middleY, figure.right(), middleY);
    painter.drawLine(middleX, figure.top(), middleX, figure.bottom());
}

void BasePositionFrame::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    PlaceRadios();
}

void BasePositionFrame::PlaceRadios()
{
    const QRect figure = FigureRect();
    const int xs[3] = {figure.left(), figure.center().x(), figure.right()};
    // Keypad order: the bottom row first.
    const int ys[3] = {figure.bottom(), figure.center().y(), figure.top()};
    for (unsigned code = 1; code <= 9; ++code) {
        QRadioButton* radio = m_radios[code - 1];
        radio->adjustSize();
        const QSize size = radio->sizeHint();
        // Code 6 gives column 5 % 3 = 2 and row 5 / 3 = 1, the middle of the right edge; code 8
        // gives column 1 and row 2, the middle of the top edge.
        const int column = static_cast<int>((code - 1) % 3);
        const int row = static_cast<int>((code - 1) / 3);
        radio->setGeometry(xs[column] - size.width() / 2, ys[row] - size.height() / 2, size.width(), size.height());
    }
}
