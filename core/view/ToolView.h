#pragma once
// What a tool may use of the drawing view it works in. The drawing view
// implements it; tests supply a view with a fixed mapping. Tools reach the
// document, the screen and the view's settings only through these calls.

#include "platform/WinTypes.h"

#include <QString>

#include <memory>

class CDC;
class CVrdDoc;

class ToolView {
public:
    virtual ~ToolView() = default;

    // The document shown by the view's tab view; null while there is none.
    virtual CVrdDoc* GetDocument() const = 0;

    // --- Screen ---
    // Sets the view's mapping on the context (drawing millimetres times the
    // window scale as logical units, Y up) and writes the view's window
    // scale into CCadFunc::c_nWndScale.
    virtual void OnPrepareDC(CDC* dc) = 0;
    // A context on the view's client area, drawing straight onto what the
    // screen shows (outside any paint); not yet prepared.
    virtual std::unique_ptr<CDC> GetClientDC() = 0;
    // Repaints the whole view; the tools' temporary figures are wiped and
    // come back through their RedrawTmpData.
    virtual void Invalidate() = 0;

    // --- The view's own grid adherence, copied into CCadFunc::c_bOnGrid ---
    virtual void SetViewOnGrid(BOOL onGrid) = 0;
    virtual BOOL IsViewOnGrid() const = 0;

    // --- Frame ---
    // Shows a tool's prompt in the status bar.
    virtual void SetTxtStatusBar(const QString& text) = 0;
    // Ends the current tool and returns to the view's default command.
    virtual void DefaultCommand() = 0;
};
