/*
 * Shows four hatching values of the dialog object in edit fields and writes them back when OK is
 * pressed. The constructor fills the fields from the getters and lays them out from a small table.
 * OnOk reads the fields into locals, hands them to the setters and closes the window; cancelling
 * leaves the dialog's values as they were.
 */
#include "core/dialogs/widgets/HatchingWindow.h"

#include "core/dialogs/CHatchingDlg.h"
#include "core/dialogs/widgets/DialogControls.h"
#include "core/dialogs/widgets/FieldExchange.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

HatchingWindow::HatchingWindow(CHatchingDlg& dialog, QWidget* parent) : QDialog(parent), m_dialog(dialog)
{
    DialogControls::SetUpWindow(this, QStringLiteral("ハッチング数値指定"));
    m_pitch = DialogControls::Edit(this, 5187);
    m_angle = DialogControls::Edit(this, 5188);
    m_number = DialogControls::Edit(this, 5189);
    m_space = DialogControls::Edit(this, 5190);
    FieldExchange::ShowDecimal(m_pitch, dialog.GetHatchingPitch());
    FieldExchange::ShowDecimal(m_angle, dialog.GetHatchingAngle());
    FieldExchange::ShowUnsigned(m_number, dialog.GetHatchingNumber());
    FieldExchange::ShowDecimal(m_space, dialog.GetHatchingSpace());
    auto* fields = new QGridLayout;
    // The table pairs title, field and unit, so the order of its entries is the order of the rows
    // on screen. The edits must already exist here, because their pointers are copied into it.
    const struct {
        const char16_t* title;
        QLineEdit* edit;
        const char16_t* unit;
    } rows[] = {{u"配置ピッチ", m_pitch, u"mm"}, {u"角度", m_angle, u"度"}, {u"本数", m_number, u"本"},
                {u"複線間隔", m_space, u"mm"}};
    int row = 0;
    for (const auto& line : rows) {
        fields->addWidget(DialogControls::Label(this, QString::fromUtf16(line.title)), row, 0);
        fields->addWidget(line.edit, row, 1);
        fields->addWidget(DialogControls::Label(this, QString::fromUtf16(line.unit)), row, 2);
        ++row;
    }
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(DialogControls::OkCancel(this, [this] { OnOk(); }));
}

void HatchingWindow::OnOk()
{
    double pitch = 0.0;
    double angle = 0.0;
    UINT number = 0;
    double space = 0.0;
    // Fields are taken from top to bottom and the first one refused ends the chain. With a bad
    // angle, the number and spacing are not read, no setter runs and the window stays open, so the
    // dialog never holds a mix of old and new values.
    if (!FieldExchange::TakeDecimal(m_pitch, pitch) || !FieldExchange::TakeDecimal(m_angle, angle) ||
        !FieldExchange::TakeUnsigned(m_number, number) || !FieldExchange::TakeDecimal(m_space, space)) {
        return;
    }
    m_dialog.SetHatchingPitch(pitch);
    m_dialog.SetHatchingAngle(angle);
    m_dialog.SetHatchingNumber(number);
    m_dialog.SetHatchingSpace(space);
    accept();
}
