#pragma once
// The window of one drawing inside the main window's MDI area: always
// maximised, it holds the drawing's tab view. It keeps the message text that
// belongs to its drawing (the active view's prompt in place of the idle
// text), hands its document and active view to the property pane and the
// layer-group pane when it becomes the active window, and empties both when
// the last drawing window closes. The panes and the document are not owned.

#include "platform/WinTypes.h"

#include <QMdiSubWindow>
#include <QString>

class CVrdDoc;
class LayerGroupPane;
class QStatusBar;
class VrdTabWidget;
class ViewPropertyPane;

class CVrdFrame : public QMdiSubWindow {
    Q_OBJECT
public:
    // Message ids of the framework: the idle text "レディ", the close
    // command's prompt and its form while print preview is open.
    static constexpr UINT kIdleMessage = 57345;
    static constexpr UINT kCloseMessage = 61190;
    static constexpr UINT kClosePreviewMessage = 61445;

    CVrdFrame(CVrdDoc* document, ViewPropertyPane* propertyPane, LayerGroupPane* groupPane,
              QWidget* parent = nullptr);
    ~CVrdFrame() override;

    VrdTabWidget* TabWidget() const { return m_tabWidget; }

    // --- Message text, polled by the main window ---
    BOOL IsStatusbarUpdate() const { return m_bStatusbarUpdate; }
    // FALSE when nothing changed since the last call; otherwise the ids of
    // the last message request, and the change flag is cleared.
    BOOL GetIDMsgVrdFrame(UINT& lastMessage, UINT& tracking);
    const QString& GetStatusbarString() const { return m_strStatusbarString; }
    // Shows the text, or else the message of the id, in the message bar
    // (the status bar of the main window holding the MDI area, when there
    // is one). The idle message gives way to the active view's prompt.
    // Returns the id of the message request before this one.
    UINT OnSetMessageString(UINT id, const QString* text = nullptr);
    // Print preview replaces the close command's prompt by its own.
    void SetPrintPreviewOpen(bool open) { m_printPreviewOpen = open; }

    // --- Activation and closing (also run by Qt's activation and close) ---
    void OnMDIActivate(BOOL activate);
    void OnDestroy();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QStatusBar* MessageBar() const;

    BOOL m_bStatusbarUpdate = FALSE;
    QString m_strStatusbarString;
    UINT m_nIDLastMessage = 0;
    UINT m_nIDTracking = 0;
    bool m_printPreviewOpen = false;
    VrdTabWidget* m_tabWidget = nullptr;
};
