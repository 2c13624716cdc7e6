/*
 * Draws a push button that shows a colour and runs a popup menu for choosing another. A click
 * rebuilds the menu and opens it; its entries lead to the Pick methods, which change the state
 * through the Show methods and then emit Picked(). Code that sets the colour itself calls the Show
 * methods, which repaint without a signal. Painting and the colour dialog both read the state kept
 * in m_automatic and the two colour fields.
 */
#include "core/dialogs/widgets/ColorPickButton.h"

#include <QColorDialog>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace {

constexpr int kButtonWidth = 100;
constexpr int kButtonHeight = 28;

QColor ToQColor(COLORREF color)
{
    return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

// Carries red, green and blue only; a COLORREF made here holds no alpha.
COLORREF FromQColor(const QColor& color)
{
    return RGB(color.red(), color.green(), color.blue());
}

QIcon Swatch(COLORREF color)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(ToQColor(color));
    QPainter painter(&pixmap);
    painter.setPen(Qt::gray);
    // An outline drawn with a one-pixel pen reaches one pixel past the given size, so 15 covers
    // pixels 0 to 15 of the 16-pixel swatch.
    painter.drawRect(0, 0, 15, 15);
    return QIcon(pixmap);
}

// The palette of the menu: the sixteen basic colours.
constexpr COLORREF kPalette[] = {
    RGB(0, 0, 0),     RGB(128, 128, 128), RGB(192, 192, 192), RGB(255, 255, 255),
    RGB(128, 0, 0),   RGB(255, 0, 0),     RGB(128, 128, 0),   RGB(255, 255, 0),
    RGB(0, 128, 0),   RGB(0, 255, 0),     RGB(0, 128, 128),   RGB(0, 255, 255),
    RGB(0, 0, 128),   RGB(0, 0, 255),     RGB(128, 0, 128),   RGB(255, 0, 255),
};

}  // namespace

ColorPickButton::ColorPickButton(QWidget* parent) : QPushButton(parent)
{
    setFixedSize(kButtonWidth, kButtonHeight);
    setAutoDefault(false);
    m_menu = new QMenu(this);
    connect(this, &QPushButton::clicked, this, [this] {
        // Rebuilt at each click, so the menu shows the automatic entry as last set by
        // SetAutomaticEntry.
        BuildMenu();
        m_menu->exec(mapToGlobal(QPoint(0, height())));
    });
}

void ColorPickButton::SetAutomaticEntry(const QString& text, COLORREF color)
{
    m_automaticText = text;
    m_automaticColor = color;
    update();
}

void ColorPickButton::ShowColor(COLORREF color)
{
    m_color = color;
    m_automatic = false;
    update();
}

void ColorPickButton::ShowAutomatic()
{
    m_automatic = true;
    update();
}

void ColorPickButton::PickColor(COLORREF color)
{
    ShowColor(color);
    // Emitted after the state has changed, so a slot that calls Color() or IsAutomatic() gets the
    // new choice.
    emit Picked();
}

void ColorPickButton::PickAutomatic()
{
    ShowAutomatic();
    emit Picked();
}

void ColorPickButton::PickOtherColor()
{
    const QColor chosen = QColorDialog::getColor(ToQColor(Color()), this, QStringLiteral("色の設定"));
    // A cancelled colour dialog returns an invalid colour; the button then keeps its state and
    // Picked() is not emitted.
    if (chosen.isValid()) {
        PickColor(FromQColor(chosen));
    }
}

void ColorPickButton::BuildMenu()
{
    m_menu->clear();
    m_menu->addAction(Swatch(m_automaticColor), m_automaticText, this, &ColorPickButton::PickAutomatic);
    m_menu->addSeparator();
    for (COLORREF color : kPalette) {
        m_menu->addAction(Swatch(color), ToQColor(color).name(), this, [this, color] { PickColor(color); });
    }
    m_menu->addSeparator();
    m_menu->addAction(QStringLiteral("その他の色..."), this, &ColorPickButton::PickOtherColor);
}

void ColorPickButton::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    painter.drawControl(QStyle::CE_PushButton, option);
    // The colour fills the button's face; the automatic entry shows its
    // text beside its colour.
    QRect face = rect().adjusted(5, 5, -18, -5);
    // On the 100 x 28 button the face starts at (5, 5) and is 77 x 18, so the swatch is 18 x 18
    // and the text begins at x = 5 + 18 + 4 = 27. With no automatic text the other branch fills
    // the whole face.
    if (m_automatic && !m_automaticText.isEmpty()) {
        const QRect swatch(face.left(), face.top(), face.height(), face.height());
        painter.fillRect(swatch, ToQColor(m_automaticColor));
        painter.setPen(Qt::gray);
        painter.drawRect(swatch.adjusted(0, 0, -1, -1));
        painter.setPen(palette().color(QPalette::ButtonText));
        painter.drawText(face.adjusted(face.height() + 4, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
                         m_automaticText);
    } else {
        painter.fillRect(face, ToQColor(Color()));
        painter.setPen(Qt::gray);
        painter.drawRect(face.adjusted(0, 0, -1, -1));
    }
    // The drop-down arrow.
    QStyleOption arrow;
    arrow.initFrom(this);
    // At width 100 the arrow takes x 84 to 93, clear of the face, which ends at 81.
    arrow.rect = QRect(width() - 16, (height() - 8) / 2, 10, 8);
    painter.drawPrimitive(QStyle::PE_IndicatorArrowDown, arrow);
}
