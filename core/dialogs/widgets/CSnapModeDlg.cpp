/*
 * Carries ten snap settings from the profile to check boxes and back. The constructor reads them
 * into fields, OnInitDialog builds the checks from those fields, and OnApply copies the checks
 * into the fields and writes the profile. Between these steps a click merely marks the page as
 * modified.
 */
#include "core/dialogs/widgets/CSnapModeDlg.h"

#include "core/dialogs/widgets/DialogControls.h"
#include "core/document/OptionProfileKeys.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kStateCheck = 5277;
constexpr int kKindChecks[9] = {5233, 5234, 5236, 5238, 5240, 5242, 5244, 5246, 5248};
constexpr const char16_t* kKindTexts[9] = {u"点",   u"端点", u"中点",   u"中心点",  u"４半円点",
                                           u"交点", u"接点", u"線上点", u"垂線の足"};

}  // namespace

CSnapModeDlg::CSnapModeDlg() : PropertyPage(QStringLiteral("スナップモード"))
{
    m_bSnapState = OptionProfileKeys::kSnapState.Read();
    for (int i = 0; i < OptionProfileKeys::kSnapKindCount; ++i) {
        m_bSnapKind[i] = OptionProfileKeys::kSnapKinds[static_cast<size_t>(i)].Read();
    }
}

void CSnapModeDlg::OnInitDialog(QWidget* page)
{
    m_state = DialogControls::Check(page, QStringLiteral("フリーモードの時、自動吸着"), kStateCheck);
    m_state->setChecked(m_bSnapState != 0);
    auto* kindGroup = new QGroupBox(QStringLiteral("スナップ位置"), page);
    auto* kinds = new QGridLayout(kindGroup);
    // The grid fills downwards in columns of five: kind 6 lands in row 1 of column 1, and the
    // second column holds four checks.
    for (int i = 0; i < 9; ++i) {
        m_kinds[i] = DialogControls::Check(kindGroup, QString::fromUtf16(kKindTexts[i]), kKindChecks[i]);
        m_kinds[i]->setChecked(m_bSnapKind[i] != 0);
        kinds->addWidget(m_kinds[i], i % 5, i / 5, Qt::AlignLeft);
    }
    for (QCheckBox* check : m_kinds) {
        // The clicked signal comes from the user's action and not from setChecked, so filling the
        // page above or setting the kinds in code does not mark it modified.
        QObject::connect(check, &QCheckBox::clicked, page, [this] { SetModified(); });
    }
    QObject::connect(m_state, &QCheckBox::clicked, page, [this] { SetModified(); });
    QPushButton* allOn = DialogControls::Button(page, QStringLiteral("全てON"), 5278);
    QPushButton* allOff = DialogControls::Button(page, QStringLiteral("全てOFF"), 5279);
    QObject::connect(allOn, &QPushButton::clicked, page, [this] { SetAllKinds(true); });
    QObject::connect(allOff, &QPushButton::clicked, page, [this] { SetAllKinds(false); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(allOn);
    buttons->addWidget(allOff);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(m_state, 0, Qt::AlignLeft);
    layout->addWidget(kindGroup);
    layout->addLayout(buttons);
    layout->addStretch(1);
}

void CSnapModeDlg::SetAllKinds(bool on)
{
    for (QCheckBox* check : m_kinds) {
        check->setChecked(on);
    }
    // Needed here because setChecked emits no clicked signal, so the connections made in
    // OnInitDialog stay silent.
    SetModified();
}

// Reads the widgets directly, so OnInitDialog must have made them first. The values go out as 1 or
// 0.
void CSnapModeDlg::OnApply()
{
    m_bSnapState = m_state->isChecked() ? 1 : 0;
    OptionProfileKeys::kSnapState.Write(m_bSnapState);
    for (int i = 0; i < 9; ++i) {
        m_bSnapKind[i] = m_kinds[i]->isChecked() ? 1 : 0;
        OptionProfileKeys::kSnapKinds[static_cast<size_t>(i)].Write(m_bSnapKind[i]);
    }
}
