/*
 * Joins a Qt tab widget to the tab view that holds the logic. The tab view makes and labels tabs
 * through two callbacks installed by the constructor, and Qt's tab changes, timer ticks and tab
 * strip events travel back into it. An event filter on the tab bar takes the middle button and the
 * wheel before the bar can act on them.
 */
#include "core/widgets/VrdTabWidget.h"

#include "core/widgets/VrdViewWidget.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QMenu>
#include <QTabBar>

#include <algorithm>

VrdTabWidget::VrdTabWidget(CVrdDoc* document, ViewPropertyPane* propertyPane, LayerGroupPane* groupPane,
                           QWidget* parent)
    : QTabWidget(parent), m_tabView(document, propertyPane, groupPane)
{
    setUsesScrollButtons(false);
    setDocumentMode(true);
    // Both callbacks are in place before OnCreate runs, so that it can make tabs through them.
    // Null reports a tab that could not be inserted.
    m_tabView.SetViewFactory([this, document](const QString& label, int index) -> CVrdView* {
        auto* widget = new VrdViewWidget(document);
        const int inserted = insertTab(index, widget, label);
        return inserted < 0 ? nullptr : &widget->View();
    });
    m_tabView.SetLabelSetter([this](int index, const QString& label) {
        if (tabText(index) != label) {
            setTabText(index, label);
        }
    });
    // The signal is connected only after creation, so tabs inserted during it activate nothing
    // through this slot; the current one is then activated once by hand.
    m_created = m_tabView.OnCreate() == 0;
    connect(this, &QTabWidget::currentChanged, this, &VrdTabWidget::OnCurrentChanged);
    if (count() > 0) {
        OnCurrentChanged(currentIndex());
    }
    if (m_tabView.TimerID() != 0) {
        // The timer takes an int; without the limit a large unsigned interval would turn negative.
        m_autoSave.setInterval(static_cast<int>(std::min<UINT>(m_tabView.Interval(), INT_MAX)));
        connect(&m_autoSave, &QTimer::timeout, this, [this] { m_tabView.OnTimer(m_tabView.TimerID()); });
        m_autoSave.start();
    }
    tabBar()->installEventFilter(this);
    tabBar()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(tabBar(), &QWidget::customContextMenuRequested, this, [this](const QPoint& point) {
        // The signal's point is in tab bar coordinates, while ContextMenuAt expects those of this
        // widget.
        if (QMenu* menu = ContextMenuAt(tabBar()->mapTo(this, point))) {
            menu->popup(tabBar()->mapToGlobal(point));
        }
    });
}

VrdTabWidget::~VrdTabWidget()
{
    m_autoSave.stop();
}

VrdViewWidget* VrdTabWidget::ViewWidget(int index) const
{
    return qobject_cast<VrdViewWidget*>(widget(index));
}

void VrdTabWidget::OnCurrentChanged(int index)
{
    m_tabView.OnActivateView(index);
}

QMenu* VrdTabWidget::ContextMenuAt(const QPoint& point)
{
    if (tabBar()->tabAt(tabBar()->mapFrom(this, point)) < 0) {
        return nullptr;
    }
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setTitle(QStringLiteral("設定"));
    menu->addAction(QStringLiteral("追加(&A)"));
    QAction* remove = menu->addAction(QStringLiteral("削除(&D)"));
    connect(remove, &QAction::triggered, this, [this] {
        // The page is fetched before the tab view changes anything, and its view still exists
        // while OnSetupTabDel runs. removeTab only detaches a page, so it has to be deleted
        // separately.
        const int index = currentIndex();
        QWidget* page = widget(index);
        m_tabView.OnSetupTabDel();
        removeTab(index);
        delete page;
    });
    return menu;
}

bool VrdTabWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != tabBar()) {
        return QTabWidget::eventFilter(watched, event);
    }
    switch (event->type()) {
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton) {
            m_tabView.OnMButtonUp();
            return true;
        }
        break;
    case QEvent::MouseButtonDblClick:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton) {
            m_tabView.OnMButtonDblClk();
            return true;
        }
        break;
    case QEvent::Wheel: {
        auto* wheel = static_cast<QWheelEvent*>(event);
        CVrdView* view = m_tabView.GetActiveView();
        VrdViewWidget* page = ViewWidget(currentIndex());
        if (view && page) {
            // The pointer is over the tab strip, so its position is first expressed relative to
            // the active page and may lie outside it, for example at a negative y.
            const QPoint client = page->mapFromGlobal(wheel->globalPosition().toPoint());
            m_tabView.OnMouseWheel(VrdViewWidget::MouseFlags(wheel->buttons(), wheel->modifiers()),
                                   static_cast<short>(std::clamp(wheel->angleDelta().y(), -32768, 32767)),
                                   view->DeviceToDrawing(CPoint(client.x(), client.y())));
        }
        // Taken even when there is no view or page; otherwise the tab bar would switch tabs.
        return true;
    }
    default: break;
    }
    return QTabWidget::eventFilter(watched, event);
}
