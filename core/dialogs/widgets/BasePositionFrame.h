#pragma once
// The frame of the base-position radios of dialog 2009 (static 5145): a
// rectangle with its two centre lines in pure blue, 2 pixels wide, inset
// 13, 12, 12 and 13 pixels (left, top, right, bottom) from the frame, and
// the nine radio buttons centred on its corners, edge midpoints and centre.

#include <QFrame>

class QRadioButton;

class BasePositionFrame : public QFrame {
    Q_OBJECT
public:
    explicit BasePositionFrame(QWidget* parent = nullptr);

    // The radio of a base position, 1 to 9 in numeric-keypad order.
    QRadioButton* Radio(unsigned code) const;
    // The rectangle the figure is drawn in.
    QRect FigureRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void PlaceRadios();

    QRadioButton* m_radios[9] = {};
};
