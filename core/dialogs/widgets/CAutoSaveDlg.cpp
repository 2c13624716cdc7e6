/*
 * Shows the stored auto-save switch and interval and writes them back when the page is applied.
 * The controls themselves hold the edited state: nothing is copied into members, and a change
 * merely marks the page as modified.
 */
#include "core/dialogs/widgets/CAutoSaveDlg.h"

#include "core/dialogs/widgets/DialogControls.h"
#include "core/document/OptionProfileKeys.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

constexpr int kLongestInterval = 60;

}  // namespace

void CAutoSaveDlg::OnInitDialog(QWidget* page)
{
    auto* group = new QGroupBox(QStringLiteral("自動保存設定"), page);
    m_saveState = DialogControls::Check(group, QStringLiteral("オートセーブを有効"), 5279);
    // Only a stored 1 ticks the box; applying writes 1 or 0.
    m_saveState->setChecked(OptionProfileKeys::kSaveState.Read() == 1);
    m_interval = new QSpinBox(group);
    m_interval->setObjectName(QStringLiteral("5281"));
    m_interval->setRange(0, kLongestInterval);
    // The spin box limits what it is given, so a stored 90 appears as 60. The value is set before
    // the signal is connected, because valueChanged also fires for values set by code and would
    // mark an untouched page as modified.
    m_interval->setValue(OptionProfileKeys::kIntervalTime.Read());
    QObject::connect(m_saveState, &QCheckBox::clicked, page, [this] { SetModified(); });
    QObject::connect(m_interval, &QSpinBox::valueChanged, page, [this] { SetModified(); });

    auto* interval = new QHBoxLayout;
    interval->addWidget(DialogControls::Label(group, QStringLiteral("保存間隔")));
    interval->addWidget(m_interval);
    interval->addWidget(DialogControls::Label(group, QStringLiteral("分")));
    interval->addStretch(1);
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(m_saveState, 0, Qt::AlignLeft);
    groupLayout->addLayout(interval);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(group);
    layout->addStretch(1);
}

void CAutoSaveDlg::OnApply()
{
    OptionProfileKeys::kSaveState.Write(m_saveState->isChecked() ? 1 : 0);
    OptionProfileKeys::kIntervalTime.Write(m_interval->value());
}
