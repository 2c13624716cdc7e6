/*
 * Edits three selection switches and saves them to the profile on apply. OnInitDialog reads the
 * keys into m_bSelect and the checks, and m_bSelect then serves as the last known state. Single
 * clicks are compared with it, and the two buttons at the bottom look at the checks themselves, so
 * the page is marked modified just when something differs.
 */
#include "core/dialogs/widgets/CSelectElemDlg.h"

#include "core/dialogs/widgets/DialogControls.h"
#include "core/document/OptionProfileKeys.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The order must match the texts and the check numbers in OnInitDialog: index 0 is the line switch
// in check 5342, index 2 the other kinds in 5344.
const ProfileInt* const kSelectKeys[3] = {&OptionProfileKeys::kLineSelect, &OptionProfileKeys::kStringSelect,
                                          &OptionProfileKeys::kOtherSelect};

}  // namespace

void CSelectElemDlg::OnInitDialog(QWidget* page)
{
    auto* group = new QGroupBox(QStringLiteral("選択要素"), page);
    auto* checks = new QVBoxLayout(group);
    const char16_t* texts[3] = {u"　線分", u"　文字列", u"　その他"};
    for (int i = 0; i < 3; ++i) {
        m_bSelect[i] = kSelectKeys[i]->Read();
        m_checks[i] = DialogControls::Check(group, QString::fromUtf16(texts[i]), 5342 + i);
        m_checks[i]->setChecked(m_bSelect[i] != 0);
        checks->addWidget(m_checks[i], 0, Qt::AlignLeft);
        // clicked is emitted for user clicks and not for setChecked, so the changes made by SetAll
        // do not come through OnCheckClicked.
        QObject::connect(m_checks[i], &QCheckBox::clicked, page, [this, i] { OnCheckClicked(i); });
    }
    QPushButton* all = DialogControls::Button(page, QStringLiteral("全て選択"), 5345);
    QPushButton* none = DialogControls::Button(page, QStringLiteral("全てOFF"), 5346);
    QObject::connect(all, &QPushButton::clicked, page, [this] { SetAll(true); });
    QObject::connect(none, &QPushButton::clicked, page, [this] { SetAll(false); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(all);
    buttons->addWidget(none);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(group);
    layout->addLayout(buttons);
    layout->addStretch(1);
}

void CSelectElemDlg::OnCheckClicked(int index)
{
    const BOOL state = m_checks[index]->isChecked() ? 1 : 0;
    if (state != m_bSelect[index]) {
        m_bSelect[index] = state;
        SetModified();
    }
}

// Changes just the checks that differ, then refreshes m_bSelect in one pass and reports a single
// modification. If they all have the wanted state already, the page stays as it was.
void CSelectElemDlg::SetAll(bool on)
{
    bool changed = false;
    for (QCheckBox* check : m_checks) {
        if (check->isChecked() != on) {
            check->setChecked(on);
            changed = true;
        }
    }
    if (changed) {
        ReadChecks();
        SetModified();
    }
}

// Copies the visible states as 0 or 1. It uses the check pointers directly, so OnInitDialog must
// have run before this or OnApply is called.
void CSelectElemDlg::ReadChecks()
{
    for (int i = 0; i < 3; ++i) {
        m_bSelect[i] = m_checks[i]->isChecked() ? 1 : 0;
    }
}

void CSelectElemDlg::OnApply()
{
    // Taking the states again makes the saved values match what the page shows, whichever way the
    // checks were last changed.
    ReadChecks();
    for (int i = 0; i < 3; ++i) {
        kSelectKeys[i]->Write(m_bSelect[i]);
    }
}
