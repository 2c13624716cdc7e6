/*
 * Lets the user pick a paper by its text, and keeps that text, not a code, as the selection.
 * SetPaperType turns a code into text and PaperType turns it back, both through the same table.
 * The members are copied into the controls on the first show, so they must be set before it. OK
 * copies them back only once both size fields are accepted, which leaves them unchanged after a
 * cancel or a refused entry.
 */
#include "core/dialogs/widgets/CPaperSlctDlg.h"

#include "core/dialogs/widgets/DialogControls.h"
#include "core/dialogs/widgets/FieldExchange.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <utility>

namespace {

// The sheets in the order PaperType compares them, then the free size.
const std::pair<UINT, const char16_t*> kPapers[] = {
    {0, u"A0 （1189mm×841mm）"},  {1, u"A1 （841mm×594mm）"},   {2, u"A2 （594mm×420mm）"},
    {3, u"A3 （420mm×297mm）"},   {4, u"A4 （297mm×210mm）"},   {5, u"A5 （210mm×148mm）"},
    {10, u"B0 （1456mm×1030mm）"}, {11, u"B1 （1030mm×728mm）"}, {12, u"B2 （728mm×515mm）"},
    {13, u"B3 （515mm×364mm）"},  {14, u"B4 （364mm×257mm）"},  {15, u"B5 （257mm×182mm）"},
    {CPaperSlctDlg::kFreePaper, u"自由サイズ"},
};

QLineEdit* DigitsEdit(QWidget* parent, int id)
{
    QLineEdit* edit = DialogControls::Edit(parent, id);
    // The pattern admits digits only, so no sign or decimal point can be typed, while an empty
    // field is still allowed. The edit is the validator's parent and deletes it.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    return edit;
}

}  // namespace

CPaperSlctDlg::CPaperSlctDlg(QWidget* parent) : QDialog(parent)
{
    DialogControls::SetUpWindow(this, QStringLiteral("Dialog"));
    m_papers = new QComboBox(this);
    m_papers->setObjectName(QStringLiteral("5126"));
    m_papers->setEditable(true);
    // The field accepts text that is not in the list; this policy keeps Enter from adding such
    // text as a new entry.
    m_papers->setInsertPolicy(QComboBox::NoInsert);
    // activated is emitted for a choice by the user and not for setCurrentIndex, so OnInitDialog
    // has to set the enabled states itself.
    connect(m_papers, &QComboBox::activated, this, [this] { OnCbnSelchangeComboPapertype(); });

    auto* freeGroup = new QGroupBox(QStringLiteral("自由サイズ"), this);
    m_freeX = DigitsEdit(freeGroup, 5127);
    m_freeY = DigitsEdit(freeGroup, 5128);
    auto* sizes = new QGridLayout(freeGroup);
    sizes->addWidget(DialogControls::Label(freeGroup, QStringLiteral("X")), 0, 0);
    sizes->addWidget(m_freeX, 0, 1);
    sizes->addWidget(DialogControls::Label(freeGroup, QStringLiteral("mm")), 0, 2);
    sizes->addWidget(DialogControls::Label(freeGroup, QStringLiteral("Y")), 1, 0);
    sizes->addWidget(m_freeY, 1, 1);
    sizes->addWidget(DialogControls::Label(freeGroup, QStringLiteral("mm")), 1, 2);

    auto* orientGroup = new QGroupBox(QStringLiteral("向き"), this);
    m_portrait = DialogControls::Radio(orientGroup, QStringLiteral("縦"), 5129);
    m_landscape = DialogControls::Radio(orientGroup, QStringLiteral("横"), 5130);
    auto* orients = new QVBoxLayout(orientGroup);
    orients->addWidget(m_portrait, 0, Qt::AlignLeft);
    orients->addWidget(m_landscape, 0, Qt::AlignLeft);

    auto* groups = new QHBoxLayout;
    groups->addWidget(freeGroup);
    groups->addWidget(orientGroup);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(DialogControls::Label(this, QStringLiteral("用紙種別")));
    layout->addWidget(m_papers);
    layout->addLayout(groups);
    layout->addWidget(DialogControls::OkCancel(this, [this] { OnBnClickedOk(); }));
}

QString CPaperSlctDlg::PaperText(UINT code)
{
    for (const auto& [paperCode, text] : kPapers) {
        if (paperCode == code) {
            return QString::fromUtf16(text);
        }
    }
    return QString();
}

void CPaperSlctDlg::SetPaperType(UINT code)
{
    const QString text = PaperText(code);
    // An empty text is how PaperText reports an unknown code, such as 7.
    if (!text.isEmpty()) {
        m_strPaper = text;
    }
}

UINT CPaperSlctDlg::PaperType() const
{
    for (const auto& [code, text] : kPapers) {
        // The free size is skipped because it is the fallback anyway. The comparison takes the
        // whole text: "A4" typed alone gives 9, the full entry with its measurements gives 4.
        if (code != kFreePaper && m_strPaper == QString::fromUtf16(text)) {
            return code;
        }
    }
    return kFreePaper;
}

void CPaperSlctDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Filling the list on a second show would append every entry again.
    if (!m_initialised) {
        m_initialised = true;
        OnInitDialog();
    }
}

void CPaperSlctDlg::OnInitDialog()
{
    QStringList texts;
    for (const auto& entry : kPapers) {
        texts.append(QString::fromUtf16(entry.second));
    }
    // After sorting, a position in the list is not a paper code: B0 stands at index 6 but has code
    // 10. Lookups therefore go by text.
    texts.sort();
    m_papers->addItems(texts);
    // The first entry that begins with the paper text; nothing for no text.
    const int index = m_strPaper.isEmpty() ? -1 : m_papers->findText(m_strPaper, Qt::MatchStartsWith);
    m_papers->setCurrentIndex(index);
    // Selecting index -1 empties the edit field, so a text without an entry is put back
    // afterwards. A beginning such as "A4" does find its entry and is replaced by the full text.
    if (index < 0) {
        m_papers->setEditText(m_strPaper);
    }
    FieldExchange::ShowDecimal(m_freeX, m_dFreeX);
    FieldExchange::ShowDecimal(m_freeY, m_dFreeY);
    const bool free = m_strPaper == PaperText(kFreePaper);
    m_freeX->setEnabled(free);
    m_freeY->setEnabled(free);
    (m_nOrient == 0 ? m_portrait : m_landscape)->setChecked(true);
}

void CPaperSlctDlg::OnCbnSelchangeComboPapertype()
{
    const bool free = m_papers->currentText() == PaperText(kFreePaper);
    m_freeX->setEnabled(free);
    m_freeY->setEnabled(free);
    m_portrait->setEnabled(!free);
    m_landscape->setEnabled(!free);
}

void CPaperSlctDlg::OnBnClickedOk()
{
    // Both fields are read into locals, whichever paper is chosen, so that a good X followed by a
    // refused Y changes no member. Returning without accept keeps the dialog open.
    double width = m_dFreeX;
    double height = m_dFreeY;
    if (!FieldExchange::TakeDecimal(m_freeX, width) || !FieldExchange::TakeDecimal(m_freeY, height)) {
        return;
    }
    // Disabled radio buttons keep their check, so the orientation is stored for the free size too.
    if (m_portrait->isChecked()) {
        m_nOrient = 0;
    } else if (m_landscape->isChecked()) {
        m_nOrient = 1;
    }
    // The text is stored as typed; PaperType decides later whether it names a sheet.
    m_strPaper = m_papers->currentText();
    m_dFreeX = width;
    m_dFreeY = height;
    accept();
}
