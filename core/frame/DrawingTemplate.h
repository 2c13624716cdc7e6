#pragma once
// What the application needs to open a drawing window: the document string
// (window title, document name, new-file name, filter name, filter
// extension, file type id and name, separated by "\n"), the container
// resource, the document's run-time class and the window's factory.

#include "platform/WinTypes.h"

#include <QString>

#include <functional>

class CVrdDoc;
class CVrdFrame;
class LayerGroupPane;
class QWidget;
class ViewPropertyPane;
struct CRuntimeClass;

struct DrawingTemplate {
    enum DocStringIndex { windowTitle = 0, docName, fileNewName, filterName, filterExt, regFileTypeId, regFileTypeName };
    using FrameFactory =
        std::function<CVrdFrame*(CVrdDoc* document, ViewPropertyPane*, LayerGroupPane*, QWidget* parent)>;

    UINT resourceId = 0;
    UINT containerResourceId = 0;
    QString documentString;
    const CRuntimeClass* documentClass = nullptr;
    FrameFactory makeFrame;

    // One field of the document string; empty past its end.
    QString GetDocString(DocStringIndex index) const;
};
