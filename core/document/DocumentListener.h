#pragma once
// What a view of a document implements: the document tells every listener
// when its content changed and when it closes. Listeners are not owned.

#include "platform/WinTypes.h"

class COleDocument;
class CObject;

class DocumentListener {
public:
    virtual ~DocumentListener() = default;
    // The document changed; `hint` and `hintObject` say what, as the caller chose.
    virtual void OnDocumentUpdate(COleDocument& document, DocumentListener* sender, INT_PTR hint,
                                  CObject* hintObject) = 0;
    // The document is closing; the listener must forget it.
    virtual void OnDocumentClosing(COleDocument& document) { (void)document; }
};
