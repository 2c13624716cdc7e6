#pragma once
// A value row of the drawing's property grid. Its data word is the
// property ID, which names the document value the row shows; when the user
// has changed the value, the grid hands it back to the document through
// SetPropValueToDoc. Rows keep no link to the document between calls.

#include "core/panes/PropertyGridProperty.h"

class CVrdDoc;

class CVrdProperty : public PropertyGridProperty {
public:
    CVrdProperty(const QString& caption, const QVariant& value, const QString& description, DWORD id);

    // Turns the value into a code or number and calls the document
    // operation of the ID; an ID the row does not know does nothing.
    virtual void SetPropValueToDoc(CVrdDoc* document, DWORD id);
    // FALSE when the value gives the ID nothing to set (a name that is no
    // code, a text that is no choice), so that no edit needs recording.
    virtual BOOL IsValueApplicable(const CVrdDoc* document, DWORD id) const;
};
