#include "core/widgets/VrdTabWidget.h"

#include "core/widgets/VrdViewWidget.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QTabBar>

VrdTabWidget::VrdTabWidget(CVrdDoc* document, ViewPropertyPane* propertyPane, LayerGroupPane* groupPane,
                           QWidget* parent)
    : QTabWidget(parent), m_tabView(document, propertyPane, groupPane)
{
    setUsesScrollButtons(false);
    setDocumentMode(true);
    m_tabView.SetViewFactory([this, document](const QString& label, int index) -> CVrdView* {
        auto* widget = new VrdViewWidget(document);
        const int inserted = insertTab(index, widget, label);
        return inserted < 0 ? nullptr : &widget->View();
    });
    m_created = m_tabView.OnCreate() == 0;
    connect(this, &QTabWidget::currentChanged, this, &VrdTabWidget::OnCurrentChanged);
    if (count() > 0) {
        OnCurrentChanged(currentIndex());
    }
    if (m_tabView.TimerID() != 0) {
        m_autoSave.setInterval(static_cast<int>(std::min<UINT>(m_tabView.Interval(), INT_MAX)));
        connect(&m_autoSave, &QTimer::timeout, this, [this] { m_tabView.OnTimer(m_tabView.TimerID()); });
        m_autoSave.start();
    }
    tabBar()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(tabBar(), &QWidget::customContextMenuRequested, this, [this](const QPoint& point) {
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
        const int index = currentIndex();
        QWidget* page = widget(index);
        m_tabView.OnSetupTabDel();
        removeTab(index);
        delete page;
    });
    return menu;
}
