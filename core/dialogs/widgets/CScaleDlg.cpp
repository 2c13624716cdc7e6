/*
 * Lets the user choose a drawing scale and the layers it covers, and returns both through members.
 * The setters only fill members, and the first showEvent copies these into the controls, so they
 * must be called before that. Radio clicks update the scale index and the scope at once, while
 * typed values, layers and the text switch wait for OnOk, which validates before it stores them
 * and accepts last. The scale is kept as a denominator, so 1/50 is held as 50 and an enlargement
 * of 4 times as 0.25.
 */
#include "core/dialogs/widgets/CScaleDlg.h"

#include "core/dialogs/RangeWarning.h"
#include "core/dialogs/widgets/DialogControls.h"
#include "core/dialogs/widgets/FieldExchange.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Scale buttons are numbered by index from here: index 0 is 5188 and index 15 is 5203, directly
// before the two free edits 5204 and 5205.
constexpr int kFirstScaleRadio = 5188;

// The comparison alone would let infinity through, so the finite test is needed too. NaN, zero and
// negative numbers also give false.
bool IsPositiveFinite(double value)
{
    return std::isfinite(value) && value > 0.0;
}

}  // namespace

CScaleDlg::CScaleDlg(QWidget* parent) : QDialog(parent)
{
    DialogControls::SetUpWindow(this, QStringLiteral("スケール"));

    auto* fixedGroup = new QGroupBox(QStringLiteral("既定スケール"), this);
    auto* fixedGrid = new QGridLayout(fixedGroup);
    for (int index = 0; index < kFixedScaleCount; ++index) {
        const QString text = QStringLiteral("1/%1").arg(static_cast<int>(kDenominators[static_cast<size_t>(index)]));
        m_scaleRadios[static_cast<size_t>(index)] = DialogControls::Radio(fixedGroup, text, kFirstScaleRadio + index);
        // Fills the grid downwards, seven buttons to a column: index 9, the scale 1/50, lands in
        // row 2 of column 1.
        fixedGrid->addWidget(m_scaleRadios[static_cast<size_t>(index)], index % 7, index / 7, Qt::AlignLeft);
    }

    auto* freeGroup = new QGroupBox(QStringLiteral("任意スケール"), this);
    auto* freeGrid = new QGridLayout(freeGroup);
    m_scaleRadios[kReduceIndex] =
        DialogControls::Radio(freeGroup, QStringLiteral("1/"), kFirstScaleRadio + kReduceIndex);
    m_scaleRadios[kEnlargeIndex] = DialogControls::Radio(freeGroup, QString(), kFirstScaleRadio + kEnlargeIndex);
    m_reduceEdit = DialogControls::Edit(freeGroup, 5204);
    m_enlargeEdit = DialogControls::Edit(freeGroup, 5205);
    freeGrid->addWidget(m_scaleRadios[kReduceIndex], 0, 0, Qt::AlignLeft);
    freeGrid->addWidget(m_reduceEdit, 0, 1);
    freeGrid->addWidget(m_scaleRadios[kEnlargeIndex], 1, 0, Qt::AlignLeft);
    freeGrid->addWidget(m_enlargeEdit, 1, 1);
    freeGrid->addWidget(DialogControls::Label(freeGroup, QStringLiteral("倍")), 1, 2);
    // One group for all sixteen scale buttons, whichever box holds them.
    for (int index = 0; index <= kEnlargeIndex; ++index) {
        QRadioButton* radio = m_scaleRadios[static_cast<size_t>(index)];
        // Qt's automatic exclusion works among buttons of one parent, so the two boxes could each
        // keep a button checked. It is switched off, and OnScaleRadio clears the other buttons
        // itself.
        radio->setAutoExclusive(false);
        connect(radio, &QRadioButton::clicked, this, [this, index] { OnScaleRadio(index); });
    }

    auto* scopeGroup = new QGroupBox(QStringLiteral("設定条件"), this);
    m_rangeRadio = DialogControls::Radio(scopeGroup, QStringLiteral("選択レイヤのみ"), 5321);
    m_allRadio = DialogControls::Radio(scopeGroup, QStringLiteral("全てのレイヤ"), 5322);
    connect(m_rangeRadio, &QRadioButton::clicked, this, [this] { OnScopeRadio(0); });
    connect(m_allRadio, &QRadioButton::clicked, this, [this] { OnScopeRadio(1); });
    auto* layerGroup = new QGroupBox(QStringLiteral("選択レイヤ"), scopeGroup);
    m_firstList = new QComboBox(layerGroup);
    m_firstList->setObjectName(QStringLiteral("5323"));
    m_lastList = new QComboBox(layerGroup);
    m_lastList->setObjectName(QStringLiteral("5324"));
    auto* lists = new QHBoxLayout(layerGroup);
    lists->addWidget(m_firstList);
    lists->addWidget(DialogControls::Label(layerGroup, QStringLiteral("～")));
    lists->addWidget(m_lastList);
    auto* scope = new QVBoxLayout(scopeGroup);
    scope->addWidget(m_rangeRadio, 0, Qt::AlignLeft);
    scope->addWidget(m_allRadio, 0, Qt::AlignLeft);
    scope->addWidget(layerGroup);

    m_proportional = DialogControls::Check(this, QStringLiteral("文字サイズは縮尺に比例"), 5325);

    auto* left = new QVBoxLayout;
    left->addWidget(fixedGroup);
    left->addWidget(freeGroup);
    auto* right = new QVBoxLayout;
    right->addWidget(scopeGroup);
    right->addWidget(m_proportional, 0, Qt::AlignLeft);
    right->addStretch();
    right->addWidget(DialogControls::OkCancel(this, [this] { OnOk(); }));
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addLayout(right);
}

// Only an exact match picks a fixed button, which works because the listed denominators are whole
// numbers that a double holds exactly. 50 gives index 9, 75 gives the free reduction with 75, and
// 0.25 gives an enlargement of 4. The free value that is not used keeps its former number.
void CScaleDlg::SetDrawScale(double denominator)
{
    m_dDrawScale = denominator;
    for (int index = 0; index < kFixedScaleCount; ++index) {
        if (denominator == kDenominators[static_cast<size_t>(index)]) {
            m_nScaleIndex = index;
            return;
        }
    }
    if (denominator < 1.0) {
        m_nScaleIndex = kEnlargeIndex;
        m_dEnlarge = 1.0 / denominator;
    } else {
        m_nScaleIndex = kReduceIndex;
        m_dReduce = denominator;
    }
}

void CScaleDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A dialog can be shown more than once. Without this flag each showing would append the layers
    // to both lists again and overwrite what the user had typed.
    if (!m_initialised) {
        m_initialised = true;
        OnInitDialog();
    }
}

void CScaleDlg::OnInitDialog()
{
    FieldExchange::ShowDecimal(m_reduceEdit, m_dReduce);
    FieldExchange::ShowDecimal(m_enlargeEdit, m_dEnlarge);
    m_proportional->setChecked(m_bCharProportional != 0);
    // With both scope buttons disabled, no click can reach OnScopeRadio and enable the lists
    // again. OnOk still reads the disabled controls, so the values set by the caller come back
    // through them.
    if (m_bFixedScope) {
        m_rangeRadio->setEnabled(false);
        m_allRadio->setEnabled(false);
        m_firstList->setEnabled(false);
        m_lastList->setEnabled(false);
        m_proportional->setEnabled(false);
    }
    // setChecked does not emit clicked, so OnScopeRadio does not run here and the lists have to be
    // disabled directly. A scope other than 1 is shown as the layer range.
    if (m_nScope == 1) {
        m_allRadio->setChecked(true);
        m_firstList->setEnabled(false);
        m_lastList->setEnabled(false);
    } else {
        m_rangeRadio->setChecked(true);
    }
    const int index = m_nScaleIndex >= 0 && m_nScaleIndex <= kEnlargeIndex ? m_nScaleIndex : 0;
    m_scaleRadios[static_cast<size_t>(index)]->setChecked(true);
    // For the same reason OnScaleRadio has not run, so the edits are matched to the checked button
    // here: for a fixed scale both are disabled.
    m_reduceEdit->setEnabled(index == kReduceIndex);
    m_enlargeEdit->setEnabled(index == kEnlargeIndex);
    for (const ScaleLayer& layer : m_layers) {
        // The layer code travels as item data; findData below and currentData in OnOk depend on
        // it.
        m_firstList->addItem(layer.name, layer.code);
        m_lastList->addItem(layer.name, layer.code);
    }
    // The entry of the layer's code; the first entry when none has it.
    const int first = m_firstList->findData(m_nFirstLayer);
    const int last = m_lastList->findData(m_nLastLayer);
    // With no layers both lists stay empty with a current index of -1, a case OnOk handles.
    if (!m_layers.empty()) {
        m_firstList->setCurrentIndex(first >= 0 ? first : 0);
        m_lastList->setCurrentIndex(last >= 0 ? last : 0);
    }
}

void CScaleDlg::OnScaleRadio(int index)
{
    // The clicked button is set again too. With automatic exclusion off, clicking a checked button
    // would uncheck it, and this loop restores it, so one scale stays selected.
    for (int other = 0; other <= kEnlargeIndex; ++other) {
        m_scaleRadios[static_cast<size_t>(other)]->setChecked(other == index);
    }
    m_nScaleIndex = index;
    // For a free scale m_dDrawScale keeps its earlier value for now; OnOk works it out from the
    // edit.
    if (index < kFixedScaleCount) {
        m_dDrawScale = kDenominators[static_cast<size_t>(index)];
    }
    m_reduceEdit->setEnabled(index == kReduceIndex);
    m_enlargeEdit->setEnabled(index == kEnlargeIndex);
}

void CScaleDlg::OnScopeRadio(int scope)
{
    m_nScope = scope;
    m_firstList->setEnabled(scope == 0);
    m_lastList->setEnabled(scope == 0);
}

void CScaleDlg::OnOk()
{
    // Parsing into locals leaves the members unchanged if either text is refused. Both edits must
    // parse, even the one that is disabled.
    double reduce = m_dReduce;
    double enlarge = m_dEnlarge;
    if (!FieldExchange::TakeDecimal(m_reduceEdit, reduce) || !FieldExchange::TakeDecimal(m_enlargeEdit, enlarge)) {
        return;
    }
    // A free scale of 0 or below would leave the command a denominator it
    // cannot use: refused here, so that OK never applies a scale unasked.
    QLineEdit* freeEdit = m_nScaleIndex == kReduceIndex    ? m_reduceEdit
                          : m_nScaleIndex == kEnlargeIndex ? m_enlargeEdit
                                                           : nullptr;
    // For a fixed scale this picks up the enlargement, but it is not tested then because freeEdit
    // is null.
    const double freeValue = m_nScaleIndex == kReduceIndex ? reduce : enlarge;
    if (freeEdit != nullptr && !IsPositiveFinite(freeValue)) {
        RangeWarning::Show(QStringLiteral("任意スケール"), QStringLiteral("0.0 より大きな"));
        freeEdit->setFocus(Qt::OtherFocusReason);
        freeEdit->selectAll();
        return;
    }
    m_dReduce = reduce;
    m_dEnlarge = enlarge;
    m_bCharProportional = m_proportional->isChecked() ? TRUE : FALSE;
    // The codes come from the item data of the chosen entries. A list without a current entry
    // gives layer code 1.
    m_nFirstLayer = m_firstList->currentIndex() >= 0 ? m_firstList->currentData().toUInt() : 1;
    m_nLastLayer = m_lastList->currentIndex() >= 0 ? m_lastList->currentData().toUInt() : 1;
    if (m_nScaleIndex == kReduceIndex) {
        m_dDrawScale = m_dReduce;
    } else if (m_nScaleIndex == kEnlargeIndex) {
        // Converts the factor to a denominator: 4 times becomes 0.25. The check above has already
        // refused zero, so the division has a positive divisor. A fixed scale needs no branch,
        // since its denominator was stored earlier.
        m_dDrawScale = 1.0 / m_dEnlarge;
    }
    accept();
}
