/*
 * Builds a dock pane from an object combo, a toolbar of four disabled buttons and the property
 * grid, and forwards documents, views and values to that grid. UpdatePropWnd is the full refresh:
 * it empties the grid, sets the list font again and has the grid fill itself if it has an active
 * document. Setting a document or view only hands over the pointer; the pane starts no refresh by
 * itself.
 */
#include "core/panes/CVrdPropWnd.h"

#include "core/panes/CVrdPropCtrl.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QPainter>
#include <QPixmap>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int kButtonImageSize = 16;

// The four 16 x 16 button images: categorised list, alphabetical list,
// property pages and a blank page.
QIcon ButtonImage(int index)
{
    QPixmap image(kButtonImageSize, kButtonImageSize);
    // A new pixmap has undefined content, so it must be filled before anything is painted on it.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setPen(QColor(40, 40, 40));
    switch (index) {
    case 0:
        // The boxes start at y = 2, 7 and 12. A rectangle of height 3 drawn with a pen covers 4
        // pixels, so the last one ends at 15, just inside the image.
        for (int row = 0; row < 3; ++row) {
            painter.drawRect(2, 2 + row * 5, 3, 3);
            painter.drawLine(7, 3 + row * 5, 13, 3 + row * 5);
        }
        break;
    case 1:
        painter.drawText(QRect(0, 0, kButtonImageSize, kButtonImageSize), Qt::AlignCenter, QStringLiteral("AZ"));
        break;
    case 2:
        painter.drawRect(2, 2, 11, 11);
        painter.drawLine(4, 6, 11, 6);
        painter.drawLine(4, 9, 11, 9);
        break;
    default:
        painter.drawRect(3, 1, 9, 13);
        break;
    }
    return QIcon(image);
}

}  // namespace

CVrdPropWnd::CVrdPropWnd(QWidget* parent) : QDockWidget(QStringLiteral("プロパティ"), parent)
{
    setObjectName(QStringLiteral("PropertyPane%1").arg(kPaneId));
    auto* body = new QWidget(this);
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_objectCombo = new QComboBox(body);
    m_objectCombo->setObjectName(QStringLiteral("ObjectCombo"));
    // A sorted list: "アプリケーション" comes first and is shown.
    QStringList objects{QStringLiteral("アプリケーション"), QStringLiteral("プロパティ ウィンドウ")};
    objects.sort();
    m_objectCombo->addItems(objects);
    m_objectCombo->setCurrentIndex(0);
    layout->addWidget(m_objectCombo);

    m_toolBar = new QToolBar(body);
    m_toolBar->setObjectName(QStringLiteral("PropertyToolBar%1").arg(kToolBarId));
    m_toolBar->setMovable(false);
    m_toolBar->setFloatable(false);
    m_toolBar->setIconSize(QSize(kButtonImageSize, kButtonImageSize));
    for (int i = 0; i < 4; ++i) {
        QAction* action = m_toolBar->addAction(ButtonImage(i), QString());
        // Image and command are paired by index, so the order in ButtonImage has to match that of
        // kToolBarCommands.
        action->setData(kToolBarCommands[i]);
        // No command handles these buttons.
        action->setEnabled(false);
    }
    layout->addWidget(m_toolBar);

    m_grid = new CVrdPropCtrl(body);
    layout->addWidget(m_grid, 1);
    // Focus given to the pane goes on to the grid's list.
    m_grid->setFocusProxy(m_grid->Tree());
    body->setFocusProxy(m_grid);
    setFocusProxy(body);
    setWidget(body);
    // This uses both m_grid and m_objectCombo, so it can only run once they exist.
    SetPropListFont();
}

CVrdPropWnd::~CVrdPropWnd() = default;

void CVrdPropWnd::SetActiveDocument(CVrdDoc* document)
{
    m_grid->SetActiveDocument(document);
}

void CVrdPropWnd::SetActiveView(CVrdView* view)
{
    m_grid->SetActiveView(view);
}

void CVrdPropWnd::ClearPropWnd()
{
    m_grid->RemoveAll();
    // repaint() draws at once instead of waiting for the event loop, so the emptied grid shows
    // before any refill begins.
    m_grid->repaint();
}

void CVrdPropWnd::UpdatePropWnd()
{
    ClearPropWnd();
    InitPropList();
    repaint();
}

void CVrdPropWnd::InitPropList()
{
    SetPropListFont();
    // Without a document the grid stays empty, as UpdatePropWnd has cleared it before.
    if (m_grid->GetActiveDocument() != nullptr) {
        m_grid->InitializeProperty();
    }
}

void CVrdPropWnd::ChangePropertyValue(UINT propertyId, double value)
{
    m_grid->ChangePropertyValue(propertyId, QVariant(value));
}

void CVrdPropWnd::SetVSDotNetLook(BOOL set)
{
    m_grid->SetVSDotNetLook(set);
    m_grid->SetGroupNameFullWidth(set);
}

void CVrdPropWnd::SetPropListFont()
{
    QFont font = QApplication::font();
    const QFont menu = QApplication::font("QMenu");
    // A font sized in pixels reports a point size of -1, which must not be set; the application
    // font's own size is kept then. The family also stays that of the application font, and only
    // size, weight and slant follow the menus.
    font.setPointSizeF(menu.pointSizeF() > 0 ? menu.pointSizeF() : font.pointSizeF());
    font.setWeight(menu.weight());
    font.setItalic(menu.italic());
    m_grid->SetListFont(font);
    m_objectCombo->setFont(font);
}

void CVrdPropWnd::changeEvent(QEvent* event)
{
    QDockWidget::changeEvent(event);
    // Setting the fonts sends FontChange to the child widgets, not this event to the pane, so the
    // call does not lead back here.
    if (event->type() == QEvent::ApplicationFontChange) {
        SetPropListFont();
    }
}
