/*
 * Chooses whether the projection of an arc is given by mouse or by a fixed value, and edits that
 * value. The constructor shows the stored value before FixedOrMouse sets the first choice and
 * field state. OnOk reads the field, then reports the choice and the value to the dialog object.
 */
#include "core/dialogs/widgets/ProArcWindow.h"

#include "core/dialogs/CProArcDL.h"
#include "core/dialogs/widgets/DialogControls.h"
#include "core/dialogs/widgets/FieldExchange.h"
#include "core/dialogs/widgets/FixedOrMouse.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

ProArcWindow::ProArcWindow(CProArcDL& dialog, QWidget* parent) : QDialog(parent), m_dialog(dialog)
{
    DialogControls::SetUpWindow(this, QStringLiteral("張出指定円弧"));
    auto* group = new QGroupBox(QStringLiteral("張出値"), this);
    m_mouse = DialogControls::Radio(group, QStringLiteral("ﾏｳｽ指定"), 5149);
    m_fixed = DialogControls::Radio(group, QStringLiteral("張出固定"), 5152);
    m_projection = DialogControls::Edit(group, 5151);
    FieldExchange::ShowDecimal(m_projection, dialog.FixedProjection());
    auto* groupLayout = new QGridLayout(group);
    groupLayout->addWidget(m_mouse, 0, 0);
    groupLayout->addWidget(m_fixed, 1, 0);
    groupLayout->addWidget(m_projection, 1, 1);
    groupLayout->addWidget(DialogControls::Label(group, QStringLiteral("mm")), 1, 2);
    // A flag of 1 opens with the field enabled; any other value starts with the mouse button and a
    // disabled field.
    FixedOrMouse::Connect(m_mouse, m_fixed, m_projection, dialog.IsSpecifiedFixPro());

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(DialogControls::OkCancel(this, [this] { OnOk(); }));
}

void ProArcWindow::OnOk()
{
    double projection = 0.0;
    // The field is read even when the mouse button is checked and the field disabled, so its value
    // must be acceptable in both cases.
    if (!FieldExchange::TakeDecimal(m_projection, projection)) {
        return;
    }
    m_dialog.OnBnClickedOk(m_mouse->isChecked(), m_fixed->isChecked());
    m_dialog.SetFixedProjection(projection);
    accept();
}
