/*
 * Presents the number format and the two arrows of a dimension, and saves the choices. Only the
 * typed values, the decimal places and both magnifications, are kept as members, since their text
 * has to be parsed. OnKillActive parses them and OnApply writes the parsed members. The unit,
 * checks, rounding and arrow codes live in their controls from OnInitDialog, which reads their
 * keys, until OnApply queries them, so OnApply needs the controls to exist.
 */
#include "core/dialogs/widgets/CPropMeasMrkDlg.h"

#include "core/dialogs/widgets/DialogControls.h"
#include "core/dialogs/widgets/FieldExchange.h"
#include "core/document/MeasureStyleKeys.h"
#include "figures/widgets/CArrowMarkCombo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

// The key values replace the in-class defaults of 3 and 1.0. The remaining settings are not read
// here but in OnInitDialog, straight into their controls.
CPropMeasMrkDlg::CPropMeasMrkDlg()
    : PropertyPage(QStringLiteral("寸法値・矢印")),
      m_nPlaces(static_cast<UINT>(MeasureStyleKeys::kPlaces.Read())),
      m_dArrowMag1(MeasureStyleKeys::kArrowMag1.Read()),
      m_dArrowMag2(MeasureStyleKeys::kArrowMag2.Read())
{
}

void CPropMeasMrkDlg::OnInitDialog(QWidget* page)
{
    using namespace MeasureStyleKeys;
    // One handler serves every control on the page. The connections below use page as their
    // context object, so Qt drops them when that widget is destroyed.
    const auto modified = [this] { SetModified(); };

    auto* valueGroup = new QGroupBox(QStringLiteral("寸法値"), page);
    m_places = DialogControls::Edit(valueGroup, 5267);
    FieldExchange::ShowUnsigned(m_places, m_nPlaces);
    m_units = new QComboBox(valueGroup);
    m_units->setObjectName(QStringLiteral("5320"));
    m_units->addItems({QStringLiteral("mm"), QStringLiteral("cm"), QStringLiteral("ｍ")});
    // The stored unit is the position in this list: 0 is mm, 1 is cm and 2 is ｍ. Reordering the
    // items would change the meaning of values already saved.
    m_units->setCurrentIndex(kUnits.Read());
    m_zeroVisible = DialogControls::Check(valueGroup, QStringLiteral("小数点以下最終桁の ０ 表示"), 5266);
    m_zeroVisible->setChecked(kZeroVis.Read());
    m_comma = DialogControls::Check(valueGroup, QStringLiteral("カンマによる桁区切り表示"), 5265);
    m_comma->setChecked(kComma.Read());
    auto* roundGroup = new QGroupBox(QStringLiteral("端数処理方法"), valueGroup);
    auto* roundLayout = new QHBoxLayout(roundGroup);
    const char16_t* roundTexts[3] = {u"四捨五入", u"切り捨て", u"切り上げ"};
    const int roundState = kRoundState.Read();
    for (int i = 0; i < 3; ++i) {
        m_rounding[i] = DialogControls::Radio(roundGroup, QString::fromUtf16(roundTexts[i]), 15560 + i);
        // The stored rounding state counts from 1, while the buttons count from 0: a state of 2
        // checks m_rounding[1], 切り捨て. A state outside 1 to 3 checks none of them.
        m_rounding[i]->setChecked(roundState == i + 1);
        roundLayout->addWidget(m_rounding[i]);
        QObject::connect(m_rounding[i], &QRadioButton::clicked, page, modified);
    }
    auto* valueGrid = new QGridLayout(valueGroup);
    valueGrid->addWidget(DialogControls::Label(valueGroup, QStringLiteral("小数点以下桁数")), 0, 0);
    valueGrid->addWidget(m_places, 0, 1);
    valueGrid->addWidget(DialogControls::Label(valueGroup, QStringLiteral("単位")), 1, 0);
    valueGrid->addWidget(m_units, 1, 1);
    valueGrid->addWidget(m_zeroVisible, 2, 0, 1, 2, Qt::AlignLeft);
    valueGrid->addWidget(m_comma, 3, 0, 1, 2, Qt::AlignLeft);
    valueGrid->addWidget(roundGroup, 4, 0, 1, 2);

    auto* arrowGroup = new QGroupBox(QStringLiteral("寸法矢印"), page);
    auto* arrowGrid = new QGridLayout(arrowGroup);
    const char16_t* sides[2] = {u"左矢印", u"右矢印"};
    // The paired left and right keys are gathered into arrays so that one loop can build both
    // rows; index 0 is the left arrow throughout.
    const int codes[2] = {kArrowType1.Read(), kArrowType2.Read()};
    const double magnifications[2] = {m_dArrowMag1, m_dArrowMag2};
    const bool visible[2] = {kArrowVisible1.Read(), kArrowVisible2.Read()};
    for (int i = 0; i < 2; ++i) {
        m_arrows[i] = new CArrowMarkCombo(arrowGroup);
        // Combo and magnification numbers alternate, hence the step of two: the left row has 15522
        // and 15523, the right row 15524 and 15525.
        m_arrows[i]->setObjectName(QString::number(15522 + 2 * i));
        // Left and right marks have separate fill methods, so the row decides which one runs. Both
        // take the stored mark code, not a list position.
        if (i == 0) {
            m_arrows[i]->InitArrLftComboBox(static_cast<UINT>(codes[i]));
        } else {
            m_arrows[i]->InitArrRitComboBox(static_cast<UINT>(codes[i]));
        }
        m_magnifications[i] = DialogControls::Edit(arrowGroup, 15523 + 2 * i);
        FieldExchange::ShowDecimal(m_magnifications[i], magnifications[i]);
        m_arrowVisible[i] = DialogControls::Check(arrowGroup, QStringLiteral("表示"), 5263 + i);
        m_arrowVisible[i]->setChecked(visible[i]);
        arrowGrid->addWidget(DialogControls::Label(arrowGroup, QString::fromUtf16(sides[i])), i, 0);
        arrowGrid->addWidget(m_arrows[i], i, 1);
        arrowGrid->addWidget(DialogControls::Label(arrowGroup, QStringLiteral("倍率")), i, 2);
        arrowGrid->addWidget(m_magnifications[i], i, 3);
        arrowGrid->addWidget(m_arrowVisible[i], i, 4);
        // Qt emits activated for a choice by the user, even when the same entry is chosen again,
        // and not for setCurrentIndex. Setting the unit from its key above therefore would not
        // mark the page modified.
        QObject::connect(m_arrows[i], &QComboBox::activated, page, modified);
        QObject::connect(m_magnifications[i], &QLineEdit::textEdited, page, modified);
        QObject::connect(m_arrowVisible[i], &QCheckBox::clicked, page, modified);
    }
    QObject::connect(m_places, &QLineEdit::textEdited, page, modified);
    QObject::connect(m_units, &QComboBox::activated, page, modified);
    QObject::connect(m_zeroVisible, &QCheckBox::clicked, page, modified);
    QObject::connect(m_comma, &QCheckBox::clicked, page, modified);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(valueGroup);
    layout->addWidget(arrowGroup);
    layout->addStretch(1);
}

bool CPropMeasMrkDlg::OnKillActive()
{
    // The checks run from left to right and stop at the first refusal, so later fields are then
    // not examined, while earlier ones have already updated their members.
    return FieldExchange::TakeUnsigned(m_places, m_nPlaces) &&
           FieldExchange::TakeDecimal(m_magnifications[0], m_dArrowMag1) &&
           FieldExchange::TakeDecimal(m_magnifications[1], m_dArrowMag2);
}

void CPropMeasMrkDlg::OnApply()
{
    using namespace MeasureStyleKeys;
    kPlaces.Write(static_cast<int>(m_nPlaces));
    kUnits.Write(m_units->currentIndex());
    kZeroVis.Write(m_zeroVisible->isChecked());
    kComma.Write(m_comma->isChecked());
    // Turns the button position back into the state counted from 1, so the third button writes 3.
    // With no button checked nothing is written and the key keeps its former value.
    for (int i = 0; i < 3; ++i) {
        if (m_rounding[i]->isChecked()) {
            kRoundState.Write(i + 1);
        }
    }
    // The mark code is saved instead of the combo index, matching what OnInitDialog passes when it
    // fills the lists.
    kArrowType1.Write(static_cast<int>(m_arrows[0]->SelectArrowMarkCode()));
    kArrowType2.Write(static_cast<int>(m_arrows[1]->SelectArrowMarkCode()));
    // These come from the members and not from the edits, so they are as recent as the last
    // successful OnKillActive.
    kArrowMag1.Write(m_dArrowMag1);
    kArrowMag2.Write(m_dArrowMag2);
    kArrowVisible1.Write(m_arrowVisible[0]->isChecked());
    kArrowVisible2.Write(m_arrowVisible[1]->isChecked());
}
