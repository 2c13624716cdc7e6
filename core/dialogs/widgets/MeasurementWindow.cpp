/*
 * Chooses between two kinds of measurement and whether the value is placed. The constructor shows
 * the dialog object's settings and OnOk writes them back; there is no input to refuse, so OK
 * always closes the window.
 */
#include "core/dialogs/widgets/MeasurementWindow.h"

#include "core/dialogs/CMeasurementDlg.h"
#include "core/dialogs/widgets/DialogControls.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

MeasurementWindow::MeasurementWindow(CMeasurementDlg& dialog, QWidget* parent) : QDialog(parent), m_dialog(dialog)
{
    DialogControls::SetUpWindow(this, QStringLiteral("計測"));
    auto* kindGroup = new QGroupBox(QStringLiteral("計測種別"), this);
    // The shared group box makes the two buttons exclusive. Type 2 checks the area button and any
    // other type the distance button, so OnOk passes exactly one true flag.
    m_distance = DialogControls::Radio(kindGroup, QStringLiteral("距離"), 5316);
    m_area = DialogControls::Radio(kindGroup, QStringLiteral("面積"), 5317);
    (dialog.GetMeasurementType() == 2 ? m_area : m_distance)->setChecked(true);
    auto* kinds = new QVBoxLayout(kindGroup);
    kinds->addWidget(m_distance);
    kinds->addWidget(m_area);
    m_place = DialogControls::Check(this, QStringLiteral("計測値の配置"), 5318);
    m_place->setChecked(dialog.IsValuePlotState() != 0);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(kindGroup);
    layout->addWidget(m_place);
    layout->addWidget(DialogControls::OkCancel(this, [this] { OnOk(); }));
}

void MeasurementWindow::OnOk()
{
    m_dialog.OnBnClickedOk(m_distance->isChecked(), m_area->isChecked());
    m_dialog.SetValuePlotState(m_place->isChecked() ? 1 : 0);
    accept();
}
