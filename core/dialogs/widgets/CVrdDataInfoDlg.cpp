/*
 * Shows element counts as read-only text with a total beneath. The constructor builds the rows
 * with zeros, and SetCounts stores a new set of counts and rewrites the texts. The total is summed
 * from the stored counts, not from the texts.
 */
#include "core/dialogs/widgets/CVrdDataInfoDlg.h"

#include "core/dialogs/widgets/DialogControls.h"

#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The row's index is added to this id, so the ten rows take 5331 to 5340, just below the total's
// 5341.
constexpr int kFirstCountEdit = 5331;
constexpr int kTotalEdit = 5341;

// The row texts, leading blanks included, in the order of StatisticsRow.
constexpr const char16_t* kRowTexts[kStatisticsRowCount] = {
    u" 点",     u" 線分・連続線", u" 円・円弧",       u" 楕円・楕円弧", u" 曲線",
    u" 文字",   u" グループ図形", u" 寸法線・引出線", u" ハッチング",   u" 画像・OLE",
};

// Makes a right-aligned field that the user can select and copy from but not change. Its starting
// "0" agrees with the zero-initialised m_counts, so the window is consistent even before SetCounts
// is called.
QLineEdit* CountEdit(QWidget* parent, int id)
{
    QLineEdit* edit = DialogControls::Edit(parent, id);
    edit->setReadOnly(true);
    edit->setAlignment(Qt::AlignRight);
    edit->setText(QStringLiteral("0"));
    return edit;
}

}  // namespace

CVrdDataInfoDlg::CVrdDataInfoDlg(QWidget* parent) : QDialog(parent)
{
    DialogControls::SetUpWindow(this, QStringLiteral("データ情報"));
    auto* group = new QGroupBox(QStringLiteral("データ数"), this);
    auto* rows = new QGridLayout(group);
    for (int row = 0; row < kStatisticsRowCount; ++row) {
        // The row index ties three things together: the edit's id, its text in kRowTexts and its
        // entry in m_counts. A change in the order of one must be made in the others.
        m_edits[static_cast<size_t>(row)] = CountEdit(group, kFirstCountEdit + row);
        rows->addWidget(DialogControls::Label(group, QString::fromUtf16(kRowTexts[row])), row, 0);
        rows->addWidget(m_edits[static_cast<size_t>(row)], row, 1);
    }
    auto* separator = new QFrame(this);
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Sunken);
    m_total = CountEdit(this, kTotalEdit);
    auto* totalRow = new QGridLayout;
    totalRow->addWidget(DialogControls::Label(this, QStringLiteral("データ合計")), 0, 0);
    totalRow->addWidget(m_total, 0, 1);

    auto* box = new QDialogButtonBox(this);
    QPushButton* ok = DialogControls::Button(box, QStringLiteral("OK"), 1);
    ok->setDefault(true);
    box->addButton(ok, QDialogButtonBox::AcceptRole);
    // The button's own click closes the window; the box's accepted signal is not connected.
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(separator);
    layout->addLayout(totalRow);
    layout->addWidget(box);
}

void CVrdDataInfoDlg::SetCounts(const DataStatistics& counts)
{
    // Stored before the total is taken, because CalcTotalNumber reads m_counts.
    m_counts = counts;
    for (int row = 0; row < kStatisticsRowCount; ++row) {
        m_edits[static_cast<size_t>(row)]->setText(QString::number(m_counts[static_cast<size_t>(row)]));
    }
    m_total->setText(QString::number(CalcTotalNumber()));
}

qsizetype CVrdDataInfoDlg::CalcTotalNumber() const
{
    qsizetype total = 0;
    for (qsizetype count : m_counts) {
        total += count;
    }
    return total;
}
