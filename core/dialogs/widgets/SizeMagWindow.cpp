/*
 * Shows a magnification dialog's state and hands the user's choices back to it. The two mode
 * radios go through ApplyMode, which tells the dialog the mode and enables the matching controls.
 * A click on a scale reports at once, together with the typed denominator. The direct
 * magnification is read from its field when OK is pressed, and a refused entry keeps the window
 * open.
 */
#include "core/dialogs/widgets/SizeMagWindow.h"

#include "core/dialogs/CSizeMagDlg.h"
#include "core/dialogs/NumberExchange.h"
#include "core/dialogs/widgets/DialogControls.h"
#include "core/dialogs/widgets/FieldExchange.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

SizeMagWindow::SizeMagWindow(CSizeMagDlg& dialog, QWidget* parent) : QDialog(parent), m_dialog(dialog)
{
    DialogControls::SetUpWindow(this, QStringLiteral("倍率指定"));
    m_directRadio = DialogControls::Radio(this, QStringLiteral("直接倍率指定"), CSizeMagDlg::kDirectRadio);
    m_magnif = DialogControls::Edit(this, CSizeMagDlg::kMagnifEdit);
    FieldExchange::ShowDecimal(m_magnif, dialog.DirectMagnif());
    auto* directRow = new QHBoxLayout;
    directRow->addWidget(m_directRadio);
    directRow->addWidget(m_magnif);
    directRow->addWidget(DialogControls::Label(this, QStringLiteral("倍")));

    m_scaleRadio =
        DialogControls::Radio(this, QStringLiteral("スケール指定　　 現在のスケール："), CSizeMagDlg::kScaleRadio);
    auto* scaleRow = new QHBoxLayout;
    scaleRow->addWidget(m_scaleRadio);
    scaleRow->addWidget(DialogControls::Label(this, dialog.CurrentScaleText(), CSizeMagDlg::kCurrentScaleLabel));
    scaleRow->addStretch(1);

    // The scale radios have the group box as parent, so they exclude each other without clearing
    // the two mode radios, whose parent is the window.
    auto* group = new QGroupBox(QStringLiteral("変更スケール"), this);
    auto* grid = new QGridLayout(group);
    for (unsigned number = 1; number <= CSizeMagDlg::kScaleCount; ++number) {
        QRadioButton* radio =
            DialogControls::Radio(group, CSizeMagDlg::ScaleText(number), CSizeMagDlg::ScaleRadioId(number));
        // Scale numbers start at 1 and m_scales at 0. The array has eight places, so kScaleCount
        // must not be greater than that.
        m_scales[number - 1] = radio;
        const int index = static_cast<int>(number) - 1;
        // Four radios to a row: number 6 has index 5 and lands in row 1, column 1.
        grid->addWidget(radio, index / 4, index % 4);
        connect(radio, &QRadioButton::clicked, this, [this, index] { OnScale(index); });
    }
    m_denominator = DialogControls::Edit(group, CSizeMagDlg::kDenominatorEdit);
    FieldExchange::ShowDecimal(m_denominator, dialog.Denominator());
    // Column 4 is free beside the second row of radios, which ends at column 3.
    grid->addWidget(m_denominator, 1, 4);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(directRow);
    layout->addLayout(scaleRow);
    layout->addWidget(DialogControls::Label(this, QStringLiteral("↓")), 0, Qt::AlignHCenter);
    layout->addWidget(group);
    layout->addWidget(DialogControls::OkCancel(this, [this] { OnOk(); }));

    // The selected scale must lie between 1 and kScaleCount, as it is used as an index without a
    // check.
    m_scales[dialog.GetSelectedScale() - 1]->setChecked(true);
    const int mode = dialog.IsStateDirect() ? CSizeMagDlg::kModeDirect : CSizeMagDlg::kModeScale;
    (mode == CSizeMagDlg::kModeDirect ? m_directRadio : m_scaleRadio)->setChecked(true);
    // setChecked does not send clicked, so the starting mode is applied by hand to set which
    // controls are enabled.
    ApplyMode(mode);
    connect(m_directRadio, &QRadioButton::clicked, this, [this] { ApplyMode(CSizeMagDlg::kModeDirect); });
    connect(m_scaleRadio, &QRadioButton::clicked, this, [this] { ApplyMode(CSizeMagDlg::kModeScale); });
}

void SizeMagWindow::ApplyMode(int mode)
{
    m_dialog.OnBnClickedRadMagnification(mode);
    const bool direct = mode == CSizeMagDlg::kModeDirect;
    m_magnif->setEnabled(direct);
    for (QRadioButton* radio : m_scales) {
        radio->setEnabled(!direct);
    }
    m_denominator->setEnabled(!direct);
}

double SizeMagWindow::TypedDenominator() const
{
    double denominator = 0.0;
    // Parses without refusing: text that is no number simply counts as 0, so an unfinished
    // denominator does not block a click on a scale or OK.
    return NumberExchange::ParseDecimal(m_denominator->text(), denominator) ? denominator : 0.0;
}

void SizeMagWindow::OnScale(int index)
{
    m_dialog.OnBnClickedRadScale(index, TypedDenominator());
}

void SizeMagWindow::OnOk()
{
    // Starts from the stored magnification, and the field is read in direct mode alone. In scale
    // mode the disabled field cannot hold up OK, and the stored value is passed on unchanged.
    double magnif = m_dialog.DirectMagnif();
    if (m_dialog.IsStateDirect() && !FieldExchange::TakeDecimal(m_magnif, magnif)) {
        return;
    }
    m_dialog.OnBnClickedOk(magnif, TypedDenominator());
    accept();
}
