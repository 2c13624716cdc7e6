#pragma once
// Base of the drawing objects (pens, brushes, fonts, regions, bitmaps). An
// object is empty until one of its Create operations succeeds; it then has a
// handle until DeleteObject or destruction. A device context copies what it
// needs when an object is selected, so deleting a selected object never
// leaves the context pointing at freed data.

#include "platform/GdiTypes.h"

class CGdiObject {
public:
    CGdiObject() = default;
    virtual ~CGdiObject() = default;
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;

    // Null while nothing is created.
    HGDIOBJ GetSafeHandle() const;
    // Frees the object's contents; FALSE when nothing was created.
    BOOL DeleteObject();

protected:
    // Subclasses call these when their contents are made or dropped.
    void MarkCreated() { m_created = true; }
    bool IsCreated() const { return m_created; }
    virtual void ReleaseContents() {}

private:
    bool m_created = false;
};
