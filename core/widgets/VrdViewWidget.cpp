#include "core/widgets/VrdViewWidget.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace {

CPoint DevicePoint(const QPointF& position)
{
    return CPoint(static_cast<LONG>(position.x()), static_cast<LONG>(position.y()));
}

UINT MouseFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    UINT flags = 0;
    flags |= buttons & Qt::LeftButton ? 0x0001u : 0u;
    flags |= buttons & Qt::RightButton ? 0x0002u : 0u;
    flags |= modifiers & Qt::ShiftModifier ? 0x0004u : 0u;
    flags |= modifiers & Qt::ControlModifier ? 0x0008u : 0u;
    flags |= buttons & Qt::MiddleButton ? 0x0010u : 0u;
    return flags;
}

}  // namespace

VrdViewWidget::VrdViewWidget(CVrdDoc* document, QWidget* parent) : QWidget(parent), m_view(document)
{
    // The whole client area comes from the image: no background erase.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setMouseTracking(true);
    m_view.SetResolution(logicalDpiX(), logicalDpiY());
    m_view.SetRepaintRequest([this](const QRect& rect) { update(rect); });
}

VrdViewWidget::~VrdViewWidget()
{
    m_view.SetRepaintRequest({});
}

void VrdViewWidget::paintEvent(QPaintEvent* event)
{
    m_view.PaintIfNeeded();
    QPainter painter(this);
    painter.drawImage(event->rect(), m_view.Screen(), event->rect());
}

void VrdViewWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_view.SetClientSize(width(), height());
    if (!m_initialised && width() > 0 && height() > 0) {
        m_initialised = true;
        m_view.OnInitialUpdate();
    }
}

void VrdViewWidget::mousePressEvent(QMouseEvent* event)
{
    const UINT flags = MouseFlags(event->buttons(), event->modifiers());
    const CPoint point = DevicePoint(event->position());
    if (event->button() == Qt::LeftButton) {
        m_view.OnLButtonDown(flags, point);
    } else if (event->button() == Qt::RightButton) {
        m_view.OnRButtonDown(flags, point);
    } else if (event->button() == Qt::MiddleButton) {
        m_view.SetHandLast(point);
    }
}

void VrdViewWidget::mouseReleaseEvent(QMouseEvent* event)
{
    const UINT flags = MouseFlags(event->buttons(), event->modifiers());
    const CPoint point = DevicePoint(event->position());
    if (event->button() == Qt::LeftButton) {
        m_view.OnLButtonUp(flags, point);
    } else if (event->button() == Qt::RightButton) {
        m_view.OnRButtonUp(flags, point);
    }
}

void VrdViewWidget::mouseMoveEvent(QMouseEvent* event)
{
    const CPoint point = DevicePoint(event->position());
    if (event->buttons() & Qt::MiddleButton) {
        m_view.HandMoveProc(point);
        return;
    }
    m_view.OnMouseMove(MouseFlags(event->buttons(), event->modifiers()), point);
}

void VrdViewWidget::wheelEvent(QWheelEvent* event)
{
    m_view.ZoomDefaultProc(static_cast<short>(event->angleDelta().y()), DevicePoint(event->position()));
}
