/*
 * Offers the marker shapes as radios beside their symbols, with an edit for the scale. Building
 * the page reads both settings from the profile; OnKillActive checks the scale and keeps it in a
 * member, and OnApply collects the checked radio and writes both. A scale typed but not yet
 * accepted by OnKillActive is therefore not what gets written.
 */
#include "core/dialogs/widgets/CDotMarkDlg.h"

#include "core/dialogs/RangeWarning.h"
#include "core/dialogs/widgets/DialogControls.h"
#include "core/dialogs/widgets/FieldExchange.h"
#include "core/document/OptionProfileKeys.h"
#include "platform/Numbers.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The seven radios are numbered from here without a gap, in the order of kShapes.
constexpr int kFirstMarkerRadio = 5000;
constexpr int kScaleEdit = 5007;
// Both limits are themselves allowed.
constexpr double kLowestScale = 0.001;
constexpr double kHighestScale = 1000.0;

struct MarkerShape {
    const char16_t* text;
    const char16_t* symbol;
};
// The position in the table decides the stored code, index + 1: the circle at index 1 is code 2.
// Moving a row would change what stored codes mean.
constexpr MarkerShape kShapes[7] = {{u"アスタリスク", u"＊"}, {u"円", u"○"},   {u"点", u"・"},
                                     {u"プラス", u"＋"},       {u"四角", u"□"}, {u"三角", u"△"},
                                     {u"クロス", u"×"}};

}  // namespace

CDotMarkDlg::CDotMarkDlg()
    : PropertyPage(QStringLiteral("点マーカー")), m_dMarkerScale(OptionProfileKeys::kDotMarkerScale.Read())
{
}

void CDotMarkDlg::OnInitDialog(QWidget* page)
{
    // Both values are read afresh when the page is built, so it shows the profile as it is then
    // and not as it was at construction.
    m_nMarkerCode = OptionProfileKeys::kDotMarkerCode.Read();
    m_dMarkerScale = OptionProfileKeys::kDotMarkerScale.Read();

    auto* shapeGroup = new QGroupBox(QStringLiteral("点形状"), page);
    auto* shapes = new QGridLayout(shapeGroup);
    for (int i = 0; i < 7; ++i) {
        m_radios[i] = DialogControls::Radio(shapeGroup, QString::fromUtf16(kShapes[i].text), kFirstMarkerRadio + i);
        // A stored code outside 1 to 7 checks no radio.
        m_radios[i]->setChecked(i + 1 == m_nMarkerCode);
        shapes->addWidget(DialogControls::Label(shapeGroup, QString::fromUtf16(kShapes[i].symbol)), i, 0);
        shapes->addWidget(m_radios[i], i, 1);
        shapes->setColumnStretch(2, 1);
        QObject::connect(m_radios[i], &QRadioButton::clicked, page, [this] { SetModified(); });
    }
    m_scale = DialogControls::Edit(page, kScaleEdit);
    // The scale as the profile keeps it.
    m_scale->setText(Numbers::FormatDouble(m_dMarkerScale, "%.6f"));
    QObject::connect(m_scale, &QLineEdit::textEdited, page, [this] { SetModified(); });

    auto* scaleRow = new QHBoxLayout;
    scaleRow->addWidget(DialogControls::Label(page, QStringLiteral("配置倍率")));
    scaleRow->addWidget(m_scale);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(shapeGroup);
    layout->addLayout(scaleRow);
    layout->addStretch(1);
}

bool CDotMarkDlg::OnKillActive()
{
    // The number goes into a local first, so a rejected scale leaves the member with the last
    // accepted one.
    double scale = 0.0;
    if (!FieldExchange::TakeDecimal(m_scale, scale)) {
        return false;
    }
    if (scale < kLowestScale || scale > kHighestScale) {
        RangeWarning::Show(QStringLiteral("配置倍率"), QStringLiteral("0.001 ～ 1000 の範囲の"));
        // The rejected text is selected as a whole, so the next typing replaces it. An entry of 0
        // or 1500 ends here; 0.001 and 1000 pass.
        m_scale->setFocus(Qt::OtherFocusReason);
        m_scale->selectAll();
        return false;
    }
    m_dMarkerScale = scale;
    return true;
}

void CDotMarkDlg::OnApply()
{
    // With no radio checked the code keeps the value it was read with.
    for (int i = 0; i < 7; ++i) {
        if (m_radios[i]->isChecked()) {
            m_nMarkerCode = i + 1;
        }
    }
    OptionProfileKeys::kDotMarkerCode.Write(m_nMarkerCode);
    OptionProfileKeys::kDotMarkerScale.Write(m_dMarkerScale);
}
