/*
 * Holds five dimension-style values between the profile and a settings page. The constructor reads
 * the keys into member arrays, OnInitDialog shows those members in edits and checks, and OnApply
 * writes them back. Key tables, members, titles and controls share one index, so a reordering must
 * be made in all of them. Typed distances reach m_distances only through OnKillActive, which
 * therefore has to succeed before OnApply for new text to be saved.
 */
#include "core/dialogs/widgets/CPropMeasAstDlg.h"

#include "core/dialogs/widgets/AssistLineIllustration.h"
#include "core/dialogs/widgets/DialogControls.h"
#include "core/dialogs/widgets/FieldExchange.h"
#include "core/document/MeasureStyleKeys.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// The order must follow the titles in OnInitDialog, because the loops pair them by index: entry 2,
// kValueFloat, is shown beside ③ in edit 5312.
const ProfileDecimal* const kDistanceKeys[3] = {&MeasureStyleKeys::kAssistOffset,
                                                &MeasureStyleKeys::kAssistOverHeight, &MeasureStyleKeys::kValueFloat};
const ProfileInt* const kShowKeys[2] = {&MeasureStyleKeys::kShowAssistLine1, &MeasureStyleKeys::kShowAssistLine2};

}  // namespace

CPropMeasAstDlg::CPropMeasAstDlg() : PropertyPage(QStringLiteral("寸法・補助線"))
{
    for (int i = 0; i < 3; ++i) {
        m_distances[i] = kDistanceKeys[i]->Read();
    }
    for (int i = 0; i < 2; ++i) {
        // Any nonzero stored number counts as shown and becomes 1, so OnApply writes back just 0
        // or 1.
        m_showLines[i] = kShowKeys[i]->Read() != 0 ? 1 : 0;
    }
}

void CPropMeasAstDlg::OnInitDialog(QWidget* page)
{
    auto* distanceGroup = new QGroupBox(QStringLiteral("補助線寸法"), page);
    auto* distanceGrid = new QGridLayout(distanceGroup);
    const char16_t* titles[3] = {u"① 補助浮き", u"② 線上高さ", u"③ 文字浮き"};
    for (int i = 0; i < 3; ++i) {
        m_distanceEdits[i] = DialogControls::Edit(distanceGroup, 5310 + i);
        FieldExchange::ShowDecimal(m_distanceEdits[i], m_distances[i]);
        distanceGrid->addWidget(DialogControls::Label(distanceGroup, QString::fromUtf16(titles[i])), i, 0);
        distanceGrid->addWidget(m_distanceEdits[i], i, 1);
        distanceGrid->addWidget(DialogControls::Label(distanceGroup, QStringLiteral("mm")), i, 2);
        QObject::connect(m_distanceEdits[i], &QLineEdit::textEdited, page, [this] { SetModified(); });
    }
    auto* showGroup = new QGroupBox(QStringLiteral("補助線１，２の有無"), page);
    auto* showLayout = new QVBoxLayout(showGroup);
    const char16_t* showTitles[2] = {u"④ 補助線１表示", u"⑤ 補助線２表示"};
    for (int i = 0; i < 2; ++i) {
        m_showChecks[i] = DialogControls::Check(showGroup, QString::fromUtf16(showTitles[i]), 5313 + i);
        m_showChecks[i]->setChecked(m_showLines[i] != 0);
        showLayout->addWidget(m_showChecks[i], 0, Qt::AlignLeft);
        QObject::connect(m_showChecks[i], &QCheckBox::clicked, page, [this] { SetModified(); });
    }
    auto* fields = new QVBoxLayout;
    fields->addWidget(distanceGroup);
    fields->addWidget(showGroup);
    fields->addStretch(1);
    auto* layout = new QHBoxLayout(page);
    layout->addWidget(new AssistLineIllustration(page), 1);
    layout->addLayout(fields);
}

bool CPropMeasAstDlg::OnKillActive()
{
    // The loop stops at the first refused field. Distances before it have already been taken, so
    // m_distances can hold a mix of new and former values until a later pass succeeds.
    for (int i = 0; i < 3; ++i) {
        if (!FieldExchange::TakeDecimal(m_distanceEdits[i], m_distances[i])) {
            return false;
        }
    }
    for (int i = 0; i < 2; ++i) {
        m_showLines[i] = m_showChecks[i]->isChecked() ? 1 : 0;
    }
    return true;
}

void CPropMeasAstDlg::OnApply()
{
    for (int i = 0; i < 3; ++i) {
        kDistanceKeys[i]->Write(m_distances[i]);
    }
    for (int i = 0; i < 2; ++i) {
        // The checks are read again here, so their latest state is saved even if it changed after
        // OnKillActive. The distances get no second reading.
        m_showLines[i] = m_showChecks[i]->isChecked() ? 1 : 0;
        kShowKeys[i]->Write(m_showLines[i]);
    }
}
