/*
 * Sets the starting choice and field state directly, then lets clicks switch the field, because
 * setChecked does not emit clicked and the first state needs its own setEnabled call.
 */
#include "core/dialogs/widgets/FixedOrMouse.h"

#include <QLineEdit>
#include <QRadioButton>

void FixedOrMouse::Connect(QRadioButton* mouse, QRadioButton* fixed, QLineEdit* field, int flag)
{
    if (flag == 1) {
        fixed->setChecked(true);
    } else {
        mouse->setChecked(true);
        field->setEnabled(false);
    }
    QObject::connect(mouse, &QRadioButton::clicked, field, [field] { field->setEnabled(false); });
    QObject::connect(fixed, &QRadioButton::clicked, field, [field] { field->setEnabled(true); });
}
