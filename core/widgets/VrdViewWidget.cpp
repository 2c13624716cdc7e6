/*
 * Connects a drawing view to a Qt window. Qt events are translated into flags, virtual keys and
 * device points and handed to the view, which answers through callbacks for repainting, screen
 * coordinates and the context menu. The view's image is brought up to date and copied in the paint
 * event. The callbacks hold this widget's address, so the constructor sets them and the destructor
 * takes them away. Its first update waits for the first resize that gives the window a real area.
 */
#include "core/widgets/VrdViewWidget.h"

#include "core/view/CCadFunc.h"
#include "core/view/ViewCommandIds.h"
#include "core/widgets/ViewContextMenu.h"
#include "core/widgets/ViewPrintDialogs.h"
#include "platform/CommandLayer.h"
#include "platform/MenuResources.h"
#include "platform/Messages.h"
#include "platform/widgets/QtMenus.h"

#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

// The drawing view's context menu and the delete command.
constexpr UINT kEditContextMenu = 2020;
constexpr UINT kDeleteCommand = 42101;

// Rounds down instead of towards zero: -0.5 becomes -1, so a point just left of or above the
// window stays outside it, where a plain cast would give 0.
CPoint DevicePoint(const QPointF& position)
{
    return CPoint(static_cast<LONG>(std::floor(position.x())), static_cast<LONG>(std::floor(position.y())));
}

}  // namespace

// Each flag is an independent bit, so they combine freely: the left button with Shift gives 1 | 4
// = 5.
UINT VrdViewWidget::MouseFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    UINT flags = 0;
    flags |= buttons & Qt::LeftButton ? CVrdView::kLeftButton : 0u;
    flags |= buttons & Qt::RightButton ? CVrdView::kRightButton : 0u;
    flags |= modifiers & Qt::ShiftModifier ? CCadFunc::kShiftKey : 0u;
    flags |= modifiers & Qt::ControlModifier ? CCadFunc::kControlKey : 0u;
    flags |= buttons & Qt::MiddleButton ? CVrdView::kMiddleButton : 0u;
    return flags;
}

UINT VrdViewWidget::VirtualKey(int key)
{
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9)) {
        return static_cast<UINT>(key);  // the same codes
    }
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) {
        // Qt numbers the function keys consecutively, so the offset from F1 is enough: F5 gives
        // 0x70 + 4 = 0x74.
        return 0x70u + static_cast<UINT>(key - Qt::Key_F1);
    }
    switch (key) {
    case Qt::Key_Backspace: return 0x08;
    case Qt::Key_Tab: return 0x09;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 0x0D;
    case Qt::Key_Shift: return 0x10;
    case Qt::Key_Control: return 0x11;
    case Qt::Key_Alt: return 0x12;
    case Qt::Key_Escape: return 0x1B;
    case Qt::Key_Space: return 0x20;
    case Qt::Key_PageUp: return 0x21;
    case Qt::Key_PageDown: return 0x22;
    case Qt::Key_End: return 0x23;
    case Qt::Key_Home: return 0x24;
    case Qt::Key_Left: return CVrdView::kKeyLeft;
    case Qt::Key_Up: return CVrdView::kKeyUp;
    case Qt::Key_Right: return CVrdView::kKeyRight;
    case Qt::Key_Down: return CVrdView::kKeyDown;
    case Qt::Key_Insert: return 0x2D;
    case Qt::Key_Delete: return CVrdView::kKeyDelete;
    default: return 0;
    }
}

VrdViewWidget::VrdViewWidget(CVrdDoc* document, QWidget* parent) : QWidget(parent), m_view(document)
{
    // The whole client area comes from the image: no background erase.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    // Without tracking Qt sends moves only while a button is held, and neither the cursor shape
    // nor the view would follow a free pointer.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    m_view.SetResolution(logicalDpiX(), logicalDpiY());
    // update() only schedules a paint event, so several requests can merge into one and the view
    // is not painted from inside its own call.
    m_view.SetRepaintRequest([this](const QRect& rect) { update(rect); });
    m_view.SetScreenMapping([this](CPoint point) {
        const QPoint global = mapToGlobal(QPoint(point.x, point.y));
        return CPoint(global.x(), global.y());
    });
    m_view.SetContextMenuRequest([this](CPoint screen) { ShowContextMenu(screen); });
    // Printing and its preview are the view's commands, shown in the print dialogs.
    m_view.Commands().MapCommand(ViewCommandIds::kFilePrint,
                                 [this](UINT) { ViewPrintDialogs::PrintWithDialog(m_view, window()); });
    // ShowPrintPreview is false only for a view without a document; closing the preview is no
    // failure and shows no message.
    m_view.Commands().MapCommand(ViewCommandIds::kFilePrintPreview, [this](UINT) {
        if (!ViewPrintDialogs::ShowPrintPreview(m_view, window())) {
            Messages::ShowMessage(ViewPrintDialogs::PreviewFailedText(), Messages::Icon::Error);
        }
    });
}

VrdViewWidget::~VrdViewWidget()
{
    // The view is the first member and is destroyed last, so a callback made during its
    // destruction would reach a widget that is already partly gone. The delete command can stay,
    // as it captures the command layer and not this widget.
    m_view.SetRepaintRequest({});
    m_view.SetContextMenuRequest({});
    m_view.SetScreenMapping({});
}

void VrdViewWidget::SetCommandLayer(CommandLayer* commands)
{
    // The pointer is kept twice, here for the context menu and inside the delete lambda. The layer
    // must therefore outlive its use by this widget, or be withdrawn first with a null call, which
    // clears both.
    m_commands = commands;
    if (commands) {
        m_view.SetDeleteCommand([commands] { commands->Execute(kDeleteCommand); });
    } else {
        m_view.SetDeleteCommand({});
    }
}

void VrdViewWidget::paintEvent(QPaintEvent* event)
{
    // Must come before the copy, so that an invalidated view has redrawn its image. Source and
    // target are the same rectangle, so only the exposed part is copied, to its own place.
    m_view.PaintIfNeeded();
    QPainter painter(this);
    painter.drawImage(event->rect(), m_view.Screen(), event->rect());
}

void VrdViewWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_view.SetClientSize(width(), height());
    // Runs once, after the view has its size. A first resize to 0 x 0 leaves the flag unset, and a
    // later one to 800 x 600 then does the initial update.
    if (!m_initialised && width() > 0 && height() > 0) {
        m_initialised = true;
        m_view.OnInitialUpdate();
    }
}

void VrdViewWidget::mousePressEvent(QMouseEvent* event)
{
    const UINT flags = MouseFlags(event->buttons(), event->modifiers());
    const CPoint point = DevicePoint(event->position());
    switch (event->button()) {
    case Qt::LeftButton: m_view.OnLButtonDown(flags, point); break;
    case Qt::RightButton: m_view.OnRButtonDown(flags, point); break;
    case Qt::MiddleButton: m_view.OnMButtonDown(flags, point); break;
    default: break;
    }
    // Asked after the view has handled the press, so the shape matches the state the press left
    // behind.
    UpdateCursor(point);
}

void VrdViewWidget::mouseReleaseEvent(QMouseEvent* event)
{
    // On a release Qt's buttons() no longer contains the released button: letting go of the left
    // one while the right is held gives the flag 2 alone.
    const UINT flags = MouseFlags(event->buttons(), event->modifiers());
    const CPoint point = DevicePoint(event->position());
    switch (event->button()) {
    case Qt::LeftButton: m_view.OnLButtonUp(flags, point); break;
    case Qt::RightButton: m_view.OnRButtonUp(flags, point); break;
    case Qt::MiddleButton: m_view.OnMButtonUp(flags, point); break;
    default: break;
    }
    UpdateCursor(point);
}

void VrdViewWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt would turn the double click into a second press; the view expects
    // the double click alone.
    const UINT flags = MouseFlags(event->buttons(), event->modifiers());
    const CPoint point = DevicePoint(event->position());
    switch (event->button()) {
    case Qt::LeftButton: m_view.OnLButtonDblClk(flags, point); break;
    case Qt::MiddleButton: m_view.OnMButtonDblClk(flags, point); break;
    default: break;
    }
}

void VrdViewWidget::mouseMoveEvent(QMouseEvent* event)
{
    const CPoint point = DevicePoint(event->position());
    // Hit test, cursor, move: the order in which Windows sends the matching messages for a pointer
    // movement.
    m_view.OnNcHitTest(point);
    UpdateCursor(point);
    m_view.OnMouseMove(MouseFlags(event->buttons(), event->modifiers()), point);
}

void VrdViewWidget::wheelEvent(QWheelEvent* event)
{
    // The view takes the delta as a short. Limiting it first keeps its direction, since a bare
    // cast would turn 40000 into -25536.
    m_view.OnMouseWheel(MouseFlags(event->buttons(), event->modifiers()),
                        static_cast<short>(std::clamp(event->angleDelta().y(), -32768, 32767)),
                        DevicePoint(event->position()));
    event->accept();
}

void VrdViewWidget::keyPressEvent(QKeyEvent* event)
{
    const UINT key = VirtualKey(event->key());
    if (key == 0) {
        // The base class ignores the event, which lets Qt offer an unknown key to the parent
        // widget.
        QWidget::keyPressEvent(event);
        return;
    }
    const UINT flags = event->isAutoRepeat() ? CVrdView::kKeyAutoRepeat : 0u;
    m_view.OnKeyDown(key, static_cast<UINT>(std::max(event->count(), 1)), flags);
    event->accept();
}

void VrdViewWidget::UpdateCursor(CPoint point)
{
    // Starts as the arrow, so a view that leaves the shape alone ends in unsetCursor, which gives
    // the window its parent's cursor again.
    CVrdView::CursorShape shape = CVrdView::CursorShape::arrow;
    m_view.OnSetCursor(CCadFunc::kHitClient, point, shape);
    switch (shape) {
    case CVrdView::CursorShape::blank: setCursor(Qt::BlankCursor); break;
    case CVrdView::CursorShape::sizeAll: setCursor(Qt::SizeAllCursor); break;
    case CVrdView::CursorShape::sizeNWSE: setCursor(Qt::SizeFDiagCursor); break;
    case CVrdView::CursorShape::sizeNESW: setCursor(Qt::SizeBDiagCursor); break;
    case CVrdView::CursorShape::sizeVertical: setCursor(Qt::SizeVerCursor); break;
    case CVrdView::CursorShape::sizeHorizontal: setCursor(Qt::SizeHorCursor); break;
    case CVrdView::CursorShape::arrow: unsetCursor(); break;
    }
}

void VrdViewWidget::ShowContextMenu(CPoint screen)
{
    // At most one menu is open per view. Closing the old one also deletes it, and the QPointer
    // becomes null by itself when that happens.
    if (m_contextMenu) {
        m_contextMenu->close();
    }
    QMenu* menu = nullptr;
    // Without a command layer the registered menu is not even looked up, and the built-in menu
    // below is used. The same goes for a menu that is missing or empty.
    const std::vector<MenuItem>* items = m_commands ? MenuResources::Find(kEditContextMenu) : nullptr;
    if (items && !items->empty()) {
        // The popup is the menu's first sub-menu, or the menu itself when
        // it holds the commands directly.
        if (items->front().kind == MenuItem::Kind::SubMenu) {
            menu = QtMenus::CreatePopup(kEditContextMenu, 0, *m_commands, this);
        } else {
            menu = new QMenu(this);
            QtMenus::Fill(*menu, *items, *m_commands);
        }
        if (menu) {
            // The menu is built anew for each opening, so its item states are fetched here, just
            // before it appears.
            QtMenus::UpdateItems(*menu, *m_commands);
        }
    } else {
        menu = CreateViewContextMenu(this);
    }
    if (menu == nullptr) {
        return;
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    m_contextMenu = menu;
    // popup() returns at once, which is why the menu lives on the heap and deletes itself on
    // closing.
    menu->popup(QPoint(screen.x, screen.y));
}
