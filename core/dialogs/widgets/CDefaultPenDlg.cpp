/*
 * Shows the stored pen defaults for new elements and writes the chosen ones back. The pickers are
 * filled from the stored codes and asked for their selected code on apply. The arrow scale takes a
 * longer way: OnKillActive parses the edit into a member, and OnApply writes that member, so the
 * page must have passed OnKillActive before it is applied.
 */
#include "core/dialogs/widgets/CDefaultPenDlg.h"

#include "core/dialogs/widgets/DialogControls.h"
#include "core/dialogs/widgets/FieldExchange.h"
#include "core/document/OptionProfileKeys.h"
#include "figures/widgets/CArrowMarkCombo.h"
#include "figures/widgets/CPenAttrCombo.h"
#include "platform/Numbers.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// The new picker belongs to the parent, and its control number becomes the object name by which it
// can be found.
template <class Picker>
Picker* MakePicker(QWidget* parent, int id)
{
    auto* picker = new Picker(parent);
    picker->setObjectName(QString::number(id));
    return picker;
}

}  // namespace

void CDefaultPenDlg::OnInitDialog(QWidget* page)
{
    using namespace OptionProfileKeys;
    m_color = MakePicker<CPenAttrCombo>(page, 5314);
    m_type = MakePicker<CPenAttrCombo>(page, 5309);
    m_width = MakePicker<CPenAttrCombo>(page, 5311);
    m_startArrow = MakePicker<CArrowMarkCombo>(page, 5312);
    m_endArrow = MakePicker<CArrowMarkCombo>(page, 5313);
    // One picker class serves colour, line type and width; the Init call decides which of them it
    // offers, so each must be paired with the matching Select call in OnApply.
    m_color->InitColComboBox(static_cast<UINT>(kPenColor.Read()));
    m_type->InitTypComboBox(static_cast<UINT>(kPenType.Read()));
    m_width->InitWdtComboBox(static_cast<UINT>(kPenWidth.Read()));
    m_startArrow->InitArrLftComboBox(static_cast<UINT>(kStartArrow.Read()));
    m_endArrow->InitArrRitComboBox(static_cast<UINT>(kEndArrow.Read()));
    m_dArrowMag = kArrowMag.Read();
    // Any stored value other than 0 counts as on and is brought to 1 here, so applying writes only
    // 0 or 1.
    m_bAlwaysOnePixel = kAlwaysOnePixel.Read() != 0 ? 1 : 0;

    m_arrowMag = DialogControls::Edit(page, 5315);
    // The scale as the profile keeps it.
    m_arrowMag->setText(Numbers::FormatDouble(m_dArrowMag, "%.6f"));
    auto* screenGroup = new QGroupBox(QStringLiteral("画面線幅"), page);
    m_onePixel = DialogControls::Check(screenGroup, QStringLiteral("常に１ピクセル"), 5358);
    m_onePixel->setChecked(m_bAlwaysOnePixel != 0);
    (new QVBoxLayout(screenGroup))->addWidget(m_onePixel, 0, Qt::AlignLeft);

    // The two picker classes meet in their base class QComboBox. The activated signal comes from
    // the user's choice only, not from selections made by code.
    for (QComboBox* picker : std::initializer_list<QComboBox*>{m_color, m_type, m_width, m_startArrow, m_endArrow}) {
        QObject::connect(picker, &QComboBox::activated, page, [this] { SetModified(); });
    }
    QObject::connect(m_arrowMag, &QLineEdit::textEdited, page, [this] { SetModified(); });
    QObject::connect(m_onePixel, &QCheckBox::clicked, page, [this] { SetModified(); });

    auto* grid = new QGridLayout;
    const std::pair<const char16_t*, QWidget*> rows[] = {
        {u"標準線色", m_color},     {u"標準線種", m_type},     {u"標準線幅", m_width},
        {u"起点矢印", m_startArrow}, {u"終点矢印", m_endArrow}, {u"矢印倍率", m_arrowMag}};
    int row = 0;
    for (const auto& [label, control] : rows) {
        grid->addWidget(DialogControls::Label(page, QString::fromUtf16(label)), row, 0);
        grid->addWidget(control, row, 1);
        ++row;
    }
    // After the loop row is 6, so row - 1 is 5, the line of the arrow scale; the remark stands to
    // the right of its edit.
    grid->addWidget(DialogControls::Label(page, QStringLiteral("起終点共通")), row - 1, 2);
    grid->setColumnStretch(1, 1);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(grid);
    layout->addWidget(screenGroup);
    layout->addStretch(1);
}

// A text that cannot be taken as a number returns false.
bool CDefaultPenDlg::OnKillActive()
{
    return FieldExchange::TakeDecimal(m_arrowMag, m_dArrowMag);
}

void CDefaultPenDlg::OnApply()
{
    using namespace OptionProfileKeys;
    kPenColor.Write(static_cast<int>(m_color->SelectColCode()));
    kPenType.Write(static_cast<int>(m_type->SelectTypCode()));
    kPenWidth.Write(static_cast<int>(m_width->SelectWdtCode()));
    kStartArrow.Write(static_cast<int>(m_startArrow->SelectArrowMarkCode()));
    kEndArrow.Write(static_cast<int>(m_endArrow->SelectArrowMarkCode()));
    m_bAlwaysOnePixel = m_onePixel->isChecked() ? 1 : 0;
    // The scale comes from the last successful OnKillActive, not from the edit's present text.
    kArrowMag.Write(m_dArrowMag);
    kAlwaysOnePixel.Write(m_bAlwaysOnePixel);
}
