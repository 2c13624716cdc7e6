#pragma once
// An edit box on a tool bar that carries a command id (the coordinate
// inputs of a coordinate bar); its field is Qt's line edit.

#include "platform/CObject.h"

#include <QLineEdit>

class CVrdEditBoxButton : public QLineEdit, public CObject {
    Q_OBJECT
    VRD_DECLARE_SERIAL(CVrdEditBoxButton)
public:
    explicit CVrdEditBoxButton(QWidget* parent = nullptr);
    ~CVrdEditBoxButton() override;

    // The command and the field's width in pixels.
    void SetButton(UINT commandId, int width);
    UINT CommandId() const { return m_command; }

private:
    UINT m_command = 0;
};
