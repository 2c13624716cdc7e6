/*
 * Edits the grid's visibility, pitches and divisions, together with a list of ready-made pitch
 * pairs. The first showing fills the controls from the members. Choosing a pair copies it into the
 * pitch edits, while the list buttons turn the edits into list entries. Apply writes the settings
 * and the whole list to the profile and leaves the window open; OK copies the controls into the
 * members for the caller and closes. While X and Y are linked, changes to X are carried over to Y.
 */
#include "core/dialogs/widgets/CGridDlg.h"

#include "core/dialogs/GridStyleProfile.h"
#include "core/dialogs/widgets/DialogControls.h"
#include "platform/Numbers.h"
#include "platform/Profile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

using namespace GridStyleProfile;

// Only digits can be typed, so a pitch is a whole number of millimetres; the pattern also lets the
// edit be empty.
QLineEdit* PitchEdit(QWidget* parent, int id)
{
    QLineEdit* edit = DialogControls::Edit(parent, id);
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    return edit;
}

// A division count: the spin (named after the spin control) and its edit
// (named after the edit control).
QSpinBox* DivisionSpin(QWidget* parent, int editId, int spinId)
{
    auto* spin = new QSpinBox(parent);
    spin->setObjectName(QString::number(spinId));
    spin->setRange(CGridDlg::kMinDivisions, CGridDlg::kMaxDivisions);
    // The spin box creates its line edit itself, so it has to be looked up among the children to
    // be named.
    if (auto* edit = spin->findChild<QLineEdit*>()) {
        edit->setObjectName(QString::number(editId));
    }
    return spin;
}

// The digits of an edit as a whole number; an empty edit is 0.
int WholeNumber(const QString& text)
{
    // The conversion also fails for a number beyond the range of int, such as 3000000000, which
    // then counts as 0 as well.
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? value : 0;
}

// The pitch edits hold digits only, so the decimals of a stored pitch such as "10.0" must go
// before it is shown.
QString PitchText(double pitch)
{
    return QString::number(Numbers::RoundHalfUp(pitch));
}

// Entries are numbered from 1, while the combo box counts from 0.
QString ItemKey(int number)
{
    return kItemKeyPrefix + QString::number(number);
}

}  // namespace

CGridDlg::CGridDlg(QWidget* parent) : QDialog(parent)
{
    DialogControls::SetUpWindow(this, QStringLiteral("グリッド"));
    m_show = DialogControls::Check(this, QStringLiteral("グリッドを表示"), 5158);
    m_linked = DialogControls::Check(this, QStringLiteral("ＸＹ連動"), 5170);
    // The clicked signal comes from the user only; a setChecked in code does not run the handler.
    connect(m_linked, &QCheckBox::clicked, this, [this] { OnBnClickedCheckLinked(); });

    auto* pitchGroup = new QGroupBox(QStringLiteral("間隔"), this);
    m_pitchX = PitchEdit(pitchGroup, 5160);
    m_pitchY = PitchEdit(pitchGroup, 5161);
    auto* pitches = new QGridLayout(pitchGroup);
    pitches->addWidget(DialogControls::Label(pitchGroup, QStringLiteral("Ｘ")), 0, 0);
    pitches->addWidget(m_pitchX, 0, 1);
    pitches->addWidget(DialogControls::Label(pitchGroup, QStringLiteral("mm")), 0, 2);
    pitches->addWidget(DialogControls::Label(pitchGroup, QStringLiteral("Ｙ")), 1, 0);
    pitches->addWidget(m_pitchY, 1, 1);
    pitches->addWidget(DialogControls::Label(pitchGroup, QStringLiteral("mm")), 1, 2);
    // The textChanged signal fires for text set by code as well as for typing, so the order in
    // which code fills X and Y matters.
    connect(m_pitchX, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (m_linked->isChecked()) {
            m_pitchY->setText(text);
        }
    });

    auto* divideGroup = new QGroupBox(QStringLiteral("分割数"), this);
    m_divideX = DivisionSpin(divideGroup, 5162, 5164);
    m_divideY = DivisionSpin(divideGroup, 5163, 5165);
    auto* divisions = new QGridLayout(divideGroup);
    divisions->addWidget(DialogControls::Label(divideGroup, QStringLiteral("Ｘ")), 0, 0);
    divisions->addWidget(m_divideX, 0, 1);
    divisions->addWidget(DialogControls::Label(divideGroup, QStringLiteral("Ｙ")), 1, 0);
    divisions->addWidget(m_divideY, 1, 1);
    connect(m_divideX, &QSpinBox::valueChanged, this, [this](int value) {
        if (m_linked->isChecked()) {
            m_divideY->setValue(value);
        }
    });

    m_pairs = new QComboBox(this);
    m_pairs->setObjectName(QStringLiteral("5166"));
    // The activated signal is silent when code changes the selection, so places that select a pair
    // themselves call the handler where the edits must follow.
    connect(m_pairs, &QComboBox::activated, this, [this] { OnCbnSelchangeComboPitch(); });
    QPushButton* add = DialogControls::Button(this, QStringLiteral("追加"), 5167);
    QPushButton* change = DialogControls::Button(this, QStringLiteral("変更"), 5168);
    QPushButton* remove = DialogControls::Button(this, QStringLiteral("削除"), 5169);
    QPushButton* apply = DialogControls::Button(this, QStringLiteral("適用"), 5171);
    connect(add, &QPushButton::clicked, this, [this] { OnBnClickedButtonAdd(); });
    connect(change, &QPushButton::clicked, this, [this] { OnBnClickedButtonChange(); });
    connect(remove, &QPushButton::clicked, this, [this] { OnBnClickedButtonDelete(); });
    connect(apply, &QPushButton::clicked, this, [this] { OnBnClickedButtonApply(); });

    auto* groups = new QHBoxLayout;
    groups->addWidget(pitchGroup);
    groups->addWidget(divideGroup);
    auto* listButtons = new QHBoxLayout;
    listButtons->addWidget(add);
    listButtons->addWidget(change);
    listButtons->addWidget(remove);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(apply);
    bottom->addStretch();
    bottom->addWidget(DialogControls::OkCancel(this, [this] { OnOk(); }));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_show, 0, Qt::AlignLeft);
    layout->addWidget(m_linked, 0, Qt::AlignLeft);
    layout->addLayout(groups);
    layout->addWidget(m_pairs);
    layout->addLayout(listButtons);
    layout->addLayout(bottom);
}

void CGridDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A window can be shown more than once; filling it again would discard the user's input and
    // add the list entries a second time.
    if (!m_initialised) {
        m_initialised = true;
        OnInitDialog();
    }
}

void CGridDlg::OnInitDialog()
{
    m_show->setChecked(m_bShowGrid);
    m_linked->setChecked(m_bXYLinked);
    // The link box is already set here, so setting X also sets Y. Y has to come second, both here
    // and for the divisions, to end with its own value.
    m_pitchX->setText(PitchText(m_dPitchX));
    m_pitchY->setText(PitchText(m_dPitchY));
    // Setting the link box by code does not run its click handler, so the Y fields are enabled or
    // disabled here.
    m_pitchY->setEnabled(!m_bXYLinked);
    m_divideY->setEnabled(!m_bXYLinked);
    m_divideX->setValue(m_nDivideX);
    m_divideY->setValue(m_nDivideY);

    // The list ends at the first empty entry. Only entry 1 has a fallback, so a profile without a
    // list still offers one pair, and a missing entry 2 simply ends it.
    for (int number = 1;; ++number) {
        const QString fallback = number == 1 ? QString(kDefaultPair) : QString();
        const QString pair = Profile::GetProfileString(kSelectListSection, ItemKey(number), fallback);
        if (pair.isEmpty()) {
            break;
        }
        m_pairs->addItem(pair);
    }
    // The pair equal to the pitches just shown is selected. If there is none, the first pair is
    // selected instead and its values replace those in the edits.
    const int found = m_pairs->findText(FormatPitchPair(), Qt::MatchExactly);
    if (found >= 0) {
        m_pairs->setCurrentIndex(found);
    } else {
        m_pairs->setCurrentIndex(m_pairs->count() > 0 ? 0 : -1);
        OnCbnSelchangeComboPitch();
    }
}

// Pitches 10 and 5 give "10.0,5.0". Pairs are compared as exact text, so an entry is recognised
// only when it is written in this form.
QString CGridDlg::FormatPitchPair() const
{
    return Numbers::FormatDouble(WholeNumber(m_pitchX->text()), "%.1f") + QLatin1Char(',')
           + Numbers::FormatDouble(WholeNumber(m_pitchY->text()), "%.1f");
}

void CGridDlg::OnCbnSelchangeComboPitch()
{
    const QString pair = m_pairs->currentText();
    const qsizetype comma = pair.indexOf(QLatin1Char(','));
    // Without a selection or a comma the edits keep their values.
    if (m_pairs->currentIndex() < 0 || comma < 0) {
        return;
    }
    // For "10.0,5.0" the comma is at 4: the text before it gives 10 for X and the text after it 5
    // for Y.
    m_pitchX->setText(PitchText(Numbers::ParseDouble(pair.left(comma))));
    m_pitchY->setText(PitchText(Numbers::ParseDouble(pair.mid(comma + 1))));
}

// Ticking the box brings the Y divisions to the X count at once; unticking changes no value and
// only opens the Y fields again.
void CGridDlg::OnBnClickedCheckLinked()
{
    const bool linked = m_linked->isChecked();
    if (linked) {
        m_divideY->setValue(m_divideX->value());
    }
    m_pitchY->setEnabled(!linked);
    m_divideY->setEnabled(!linked);
}

void CGridDlg::OnBnClickedButtonAdd()
{
    const QString pair = FormatPitchPair();
    // A pair already in the list is not added twice, and the selection then stays where it is. The
    // profile learns of list changes only through Apply.
    if (m_pairs->findText(pair, Qt::MatchExactly) < 0) {
        m_pairs->addItem(pair);
        m_pairs->setCurrentIndex(m_pairs->count() - 1);
    }
}

void CGridDlg::OnBnClickedButtonChange()
{
    const int selected = m_pairs->currentIndex();
    // Without a selection the pair is appended, since the insert position is then the end of the
    // list.
    const int at = selected >= 0 ? selected : m_pairs->count();
    m_pairs->insertItem(at, FormatPitchPair());
    // The new pair pushes the old one down by one place, where it is removed. With entry 1 of
    // three selected, the old one moves to 2 and 2 < 4 holds; after an append nothing follows, so
    // nothing is removed.
    if (at + 1 < m_pairs->count()) {
        m_pairs->removeItem(at + 1);
    }
    m_pairs->setCurrentIndex(at);
}

void CGridDlg::OnBnClickedButtonDelete()
{
    const int selected = m_pairs->currentIndex();
    if (selected >= 0) {
        m_pairs->removeItem(selected);
        // The first remaining pair becomes the selection and its values go to the edits through
        // the call below; with an empty list that call returns at once and the edits stay.
        m_pairs->setCurrentIndex(m_pairs->count() > 0 ? 0 : -1);
    }
    OnCbnSelchangeComboPitch();
}

// Apply and OK both take the numbers through here, so they agree on what an empty edit means. The
// two check boxes are left to the callers.
void CGridDlg::ReadEdits()
{
    m_dPitchX = WholeNumber(m_pitchX->text());
    m_dPitchY = WholeNumber(m_pitchY->text());
    m_nDivideX = m_divideX->value();
    m_nDivideY = m_divideY->value();
}

void CGridDlg::OnBnClickedButtonApply()
{
    // The numbers written below come from the members, so they must be refreshed from the controls
    // first.
    ReadEdits();
    const auto onOff = [](bool on) { return on ? QStringLiteral("ON") : QStringLiteral("OFF"); };
    Profile::WriteProfileString(kSection, kGridView, onOff(m_show->isChecked()));
    Profile::WriteProfileString(kSection, kPitchX, Numbers::FormatDouble(m_dPitchX, "%.1f"));
    Profile::WriteProfileString(kSection, kPitchY, Numbers::FormatDouble(m_dPitchY, "%.1f"));
    Profile::WriteProfileString(kSection, kXyLinked, onOff(m_linked->isChecked()));
    Profile::WriteProfileInt(kSection, kDivideX, m_nDivideX);
    Profile::WriteProfileInt(kSection, kDivideY, m_nDivideY);
    const int count = m_pairs->count();
    for (int index = 0; index < count; ++index) {
        // The index is shifted by one to match the reading loop, which starts at entry 1.
        Profile::WriteProfileString(kSelectListSection, ItemKey(index + 1), m_pairs->itemText(index));
    }
    // An empty key ends the list: entries stored beyond it are not read.
    Profile::WriteProfileString(kSelectListSection, ItemKey(count + 1), QString());
}

// The caller finds the result in the members; this method itself writes nothing to the profile.
void CGridDlg::OnOk()
{
    ReadEdits();
    m_bShowGrid = m_show->isChecked();
    m_bXYLinked = m_linked->isChecked();
    accept();
}
