/*
 * Edits the two radii and the rotation of a CFixEllipseDL. The radii are plain numbers, while the
 * rotation has radios for a fixed angle or the mouse. Values come from the dialog in the
 * constructor and go back in OnOk, which writes them after all three fields have parsed. Cancel
 * leaves the dialog untouched.
 */
#include "core/dialogs/widgets/FixEllipseWindow.h"

#include "core/dialogs/CFixEllipseDL.h"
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

FixEllipseWindow::FixEllipseWindow(CFixEllipseDL& dialog, QWidget* parent) : QDialog(parent), m_dialog(dialog)
{
    DialogControls::SetUpWindow(this, QStringLiteral("固定長楕円"));
    auto* radiusGroup = new QGroupBox(QStringLiteral("長径 および 短径"), this);
    // The edits are created in the order X, Y, which is also the order of the Tab key, as Qt
    // follows creation order by default.
    m_radiusX = DialogControls::Edit(radiusGroup, 5155);
    m_radiusY = DialogControls::Edit(radiusGroup, 5156);
    FieldExchange::ShowDecimal(m_radiusX, dialog.FixedEllipseRadiusX());
    FieldExchange::ShowDecimal(m_radiusY, dialog.FixedEllipseRadiusY());
    auto* radii = new QGridLayout(radiusGroup);
    radii->addWidget(DialogControls::Label(radiusGroup, QStringLiteral("Ｘ軸半径")), 0, 0);
    radii->addWidget(m_radiusX, 0, 1);
    radii->addWidget(DialogControls::Label(radiusGroup, QStringLiteral("mm")), 0, 2);
    radii->addWidget(DialogControls::Label(radiusGroup, QStringLiteral("Ｙ軸半径")), 1, 0);
    radii->addWidget(m_radiusY, 1, 1);
    radii->addWidget(DialogControls::Label(radiusGroup, QStringLiteral("mm")), 1, 2);

    auto* angleGroup = new QGroupBox(QStringLiteral("回転角"), this);
    m_mouse = DialogControls::Radio(angleGroup, QStringLiteral("ﾏｳｽ指定"), 5157);
    m_fixed = DialogControls::Radio(angleGroup, QStringLiteral("回転角固定"), 5154);
    m_angle = DialogControls::Edit(angleGroup, 5153);
    FieldExchange::ShowDecimal(m_angle, dialog.FixedEllipseRotAngle());
    auto* angles = new QGridLayout(angleGroup);
    angles->addWidget(m_mouse, 0, 0);
    angles->addWidget(m_fixed, 1, 0);
    angles->addWidget(m_angle, 1, 1);
    angles->addWidget(DialogControls::Label(angleGroup, QStringLiteral("度")), 1, 2);
    // Ties the angle edit to its two radios and sets the opening choice from the dialog; the
    // radius edits are not part of this and do not depend on the radios.
    FixedOrMouse::Connect(m_mouse, m_fixed, m_angle, dialog.IsSpecifiedFixRot());

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(radiusGroup);
    layout->addWidget(angleGroup);
    layout->addWidget(DialogControls::OkCancel(this, [this] { OnOk(); }));
}

void FixEllipseWindow::OnOk()
{
    double radiusX = 0.0;
    double radiusY = 0.0;
    double angle = 0.0;
    // Fields are read in the order X radius, Y radius, angle, and the first refusal ends the
    // chain. If Y is refused, X is already in its local but the angle has not been read, and the
    // dialog has received nothing. The angle must parse even when the mouse radio is checked.
    if (!FieldExchange::TakeDecimal(m_radiusX, radiusX) || !FieldExchange::TakeDecimal(m_radiusY, radiusY) ||
        !FieldExchange::TakeDecimal(m_angle, angle)) {
        return;
    }
    m_dialog.OnBnClickedOk(m_mouse->isChecked(), m_fixed->isChecked());
    // Both radii go over in one call, X first; swapping the arguments would compile unnoticed, as
    // both are doubles.
    m_dialog.SetFixedEllipseRadius(radiusX, radiusY);
    m_dialog.SetFixedEllipseRotAngle(angle);
    accept();
}
