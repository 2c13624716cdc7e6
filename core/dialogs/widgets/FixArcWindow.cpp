/*
 * Edits the radius and angle of a CFixArcDL, with radios that choose between a fixed radius and
 * the mouse. The constructor fills the fields from the dialog, and OnOk parses them into locals
 * before it changes anything there. A refused entry thus leaves both the dialog and the open
 * window as they were.
 */
#include "core/dialogs/widgets/FixArcWindow.h"

#include "core/dialogs/CFixArcDL.h"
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

FixArcWindow::FixArcWindow(CFixArcDL& dialog, QWidget* parent) : QDialog(parent), m_dialog(dialog)
{
    DialogControls::SetUpWindow(this, QStringLiteral("固定長円弧"));
    auto* radiusGroup = new QGroupBox(QStringLiteral("半径"), this);
    m_mouse = DialogControls::Radio(radiusGroup, QStringLiteral("ﾏｳｽ指定"), 5148);
    m_fixed = DialogControls::Radio(radiusGroup, QStringLiteral("半径固定"), 5150);
    m_radius = DialogControls::Edit(radiusGroup, 5147);
    FieldExchange::ShowDecimal(m_radius, dialog.FixedArcRadius());
    auto* radiusLayout = new QGridLayout(radiusGroup);
    radiusLayout->addWidget(m_mouse, 0, 0);
    radiusLayout->addWidget(m_fixed, 1, 0);
    radiusLayout->addWidget(m_radius, 1, 1);
    radiusLayout->addWidget(DialogControls::Label(radiusGroup, QStringLiteral("mm")), 1, 2);
    // Called once both radios and the edit exist, since it ties the three together; the last
    // argument is the dialog's current choice of a fixed radius.
    FixedOrMouse::Connect(m_mouse, m_fixed, m_radius, dialog.IsSpecifiedFixRad());

    auto* angleGroup = new QGroupBox(QStringLiteral("角度"), this);
    m_angle = DialogControls::Edit(angleGroup, 5146);
    FieldExchange::ShowDecimal(m_angle, dialog.FixedArcAngle());
    auto* angleLayout = new QGridLayout(angleGroup);
    angleLayout->addWidget(DialogControls::Label(angleGroup, QStringLiteral("角度固定")), 0, 0);
    angleLayout->addWidget(m_angle, 0, 1);
    angleLayout->addWidget(DialogControls::Label(angleGroup, QStringLiteral("度")), 0, 2);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(radiusGroup);
    layout->addWidget(angleGroup);
    layout->addWidget(DialogControls::OkCancel(this, [this] { OnOk(); }));
}

void FixArcWindow::OnOk()
{
    // Locals hold the entries until both have parsed. With a good radius of 25 and a refused
    // angle, 25 stays here and the dialog keeps its old radius.
    double radius = 0.0;
    double angle = 0.0;
    // A disabled field is exchanged too.
    if (!FieldExchange::TakeDecimal(m_radius, radius) || !FieldExchange::TakeDecimal(m_angle, angle)) {
        // The test stops at the first refused field, so the user sees one prompt at a time, the
        // radius before the angle.
        return;
    }
    m_dialog.OnBnClickedOk(m_mouse->isChecked(), m_fixed->isChecked());
    // Stored even when the mouse radio is checked, so the number in the disabled field is kept as
    // well.
    m_dialog.SetFixedArcRadius(radius);
    m_dialog.SetFixedArcAngle(angle);
    accept();
}
