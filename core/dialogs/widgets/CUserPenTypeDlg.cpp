/*
 * Shows and edits the dash and gap lengths of a line type held in the shared table
 * CDrawCode::c_pCode. OnInitDialog selects the first user type and fills the edits through
 * ShowPitches; choosing another type goes through OnTypeChanged. OnApply fetches the type again,
 * replaces its lengths with the parsed texts and hands it back to the table, so m_nPenType must
 * match the type on show.
 */
#include "core/dialogs/widgets/CUserPenTypeDlg.h"

#include "core/dialogs/widgets/DialogControls.h"
#include "figures/codes/CDrawCode.h"
#include "figures/widgets/CPenAttrCombo.h"
#include "platform/Numbers.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

constexpr UINT kFirstUserPenType = 17;
constexpr int kFirstPitchEdit = 5298;

}  // namespace

double CUserPenTypeDlg::ParsePitch(const QString& text)
{
    const double value = Numbers::ParseDouble(text);
    return std::isfinite(value) ? value : 0.0;
}

void CUserPenTypeDlg::OnInitDialog(QWidget* page)
{
    m_types = new CPenAttrCombo(page);
    m_types->setObjectName(QStringLiteral("5309"));
    auto* group = new QGroupBox(QStringLiteral("要素間隔"), page);
    auto* grid = new QGridLayout(group);
    for (int i = 0; i < kEditCount; ++i) {
        // Even indexes are dashes and odd ones gaps, a pair to a row. Index 3 is "空白2": row 1,
        // label in column 2 and edit in column 3.
        const QString label = (i % 2 == 0 ? QStringLiteral("線分") : QStringLiteral("空白")) + QString::number(i / 2 + 1);
        m_edits[i] = DialogControls::Edit(group, kFirstPitchEdit + i);
        grid->addWidget(DialogControls::Label(group, label), i / 2, (i % 2) * 2);
        grid->addWidget(m_edits[i], i / 2, (i % 2) * 2 + 1);
        // The textEdited signal is not sent for setText, so ShowPitches can fill the edits without
        // marking the page modified.
        QObject::connect(m_edits[i], &QLineEdit::textEdited, page, [this] { SetModified(); });
    }
    m_nPenType = kFirstUserPenType;
    m_types->InitTypComboBox(m_nPenType);
    ShowPitches();
    QObject::connect(m_types, &QComboBox::activated, page, [this] { OnTypeChanged(); });

    auto* typeRow = new QHBoxLayout;
    typeRow->addWidget(DialogControls::Label(page, QStringLiteral("線種")));
    typeRow->addWidget(m_types, 1);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(typeRow);
    layout->addWidget(group);
    layout->addStretch(1);
}

void CUserPenTypeDlg::ShowPitches()
{
    CDrawPenType penType;
    CPitchArray pitches;
    // When the type is not found, the array stays empty and the loop below disables every edit.
    if (CDrawCode::c_pCode->SearchPnTypData(m_nPenType, penType)) {
        penType.PenPitch(pitches);
    }
    for (int i = 0; i < kEditCount; ++i) {
        const bool present = i < pitches.GetSize();
        m_edits[i]->setEnabled(present);
        if (present) {
            m_edits[i]->setText(Numbers::FormatDouble(pitches[i], "%.3f"));
        }
    }
}

void CUserPenTypeDlg::OnTypeChanged()
{
    m_nPenType = m_types->SelectTypCode();
    // A fixed type leaves the previous texts standing but greyed, and choosing it does not mark
    // the page modified.
    if (m_nPenType > CDrawCode::kLastFixedPenType) {
        ShowPitches();
        SetModified();
        return;
    }
    for (QLineEdit* edit : m_edits) {
        edit->setEnabled(false);
    }
}

void CUserPenTypeDlg::OnApply()
{
    CDrawPenType penType;
    CPitchArray pitches;
    // An unknown type, or one for which PenPitch fails, leaves the table untouched.
    if (!CDrawCode::c_pCode->SearchPnTypData(m_nPenType, penType) || !penType.PenPitch(pitches)) {
        return;
    }
    // Bounds the loop by both the type's lengths and the ten edits. A type with 4 lengths reads
    // edits 0 to 3; lengths beyond the tenth keep their values.
    const qsizetype shown = std::min<qsizetype>(pitches.GetSize(), kEditCount);
    for (qsizetype i = 0; i < shown; ++i) {
        pitches[i] = ParsePitch(m_edits[i]->text());
    }
    // The count of dashes and gaps stays the type's own.
    penType.ChangePenPitch(penType.PenSegment(), pitches);
    CDrawCode::c_pCode->ChangePnTypData(m_nPenType, penType);
}
