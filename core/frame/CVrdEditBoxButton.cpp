/*
 * Keeps the command id with the box and fixes its width, so a layout cannot stretch it.
 */
#include "core/frame/CVrdEditBoxButton.h"

VRD_IMPLEMENT_SERIAL(CVrdEditBoxButton, CObject, 1)

CVrdEditBoxButton::CVrdEditBoxButton(QWidget* parent) : QLineEdit(parent) {}

CVrdEditBoxButton::~CVrdEditBoxButton() = default;

void CVrdEditBoxButton::SetButton(UINT commandId, int width)
{
    m_command = commandId;
    setFixedWidth(width);
}
