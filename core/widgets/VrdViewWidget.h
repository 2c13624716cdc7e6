#pragma once
// The window of a drawing view: shows the view's screen image and turns
// resizes, paints, mouse events and keys into the view's calls. The paint
// event paints the image only when the view was invalidated and otherwise
// just copies it, so figures that tools drew outside a paint stay; erasing
// does nothing. A double click reaches the view only as a double click
// (press, release, double click, release), never as a second press. Owns
// the view.

#include "core/view/CVrdView.h"

#include <QMenu>
#include <QPointer>
#include <QWidget>

class CommandLayer;

class VrdViewWidget : public QWidget {
    Q_OBJECT
public:
    explicit VrdViewWidget(CVrdDoc* document, QWidget* parent = nullptr);
    ~VrdViewWidget() override;

    CVrdView& View() { return m_view; }
    // The program's command layer (not owned; null for none): the Delete
    // key then runs the delete command through it and the context menu
    // comes from the registered menu with the command states of the moment.
    void SetCommandLayer(CommandLayer* commands);
    // The context menu the view opened last, while it is open.
    QMenu* ContextMenu() const { return m_contextMenu; }

    // Qt's modifiers and buttons as the view's mouse flags (left 1, right
    // 2, Shift 4, Ctrl 8, middle 0x10).
    static UINT MouseFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
    // The view's virtual key of a Qt key; 0 for a key the view does not know.
    static UINT VirtualKey(int key);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void UpdateCursor(CPoint point);
    void ShowContextMenu(CPoint screen);

    CVrdView m_view;
    bool m_initialised = false;
    QPointer<QMenu> m_contextMenu;
    CommandLayer* m_commands = nullptr;
};
