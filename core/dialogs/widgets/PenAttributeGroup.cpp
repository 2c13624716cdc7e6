/*
 * Builds four rows of check box and list, and reports the boxes and selections by attribute
 * number. Number 0 is the layer, and 1 to 3 are the pen pickers, which sit one place lower in
 * their own array.
 */
#include "core/dialogs/widgets/PenAttributeGroup.h"

#include "core/dialogs/widgets/DialogControls.h"
#include "figures/widgets/CPenAttrCombo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>

PenAttributeGroup::PenAttributeGroup(const QString& title, const Ids& ids, const QStringList& layerNames,
                                     int layerIndex, const UINT codes[4], QWidget* parent)
    : QGroupBox(title, parent)
{
    const char16_t* titles[4] = {u"レイヤ", u"線色", u"線種", u"線幅"};
    m_layers = new QComboBox(this);
    m_layers->addItems(layerNames);
    // An index of -1 means no selection, used when there are no layer names.
    m_layers->setCurrentIndex(layerNames.isEmpty() ? -1 : layerIndex);
    for (auto*& pen : m_pens) {
        pen = new CPenAttrCombo(this);
    }
    // Place 0 of codes is not read.
    m_pens[0]->InitColComboBox(codes[1]);
    m_pens[1]->InitTypComboBox(codes[2]);
    m_pens[2]->InitWdtComboBox(codes[3]);

    auto* grid = new QGridLayout(this);
    for (int i = 0; i < 4; ++i) {
        m_checks[i] = DialogControls::Check(this, QString::fromUtf16(titles[i]), ids.checks[i]);
        QComboBox* list = i == 0 ? m_layers : m_pens[i - 1];
        list->setObjectName(QString::number(ids.lists[i]));
        // New boxes start clear, so the lists start disabled to match. The toggled signal also
        // fires for SetChecked, which keeps each pair in step without a click.
        list->setEnabled(false);
        connect(m_checks[i], &QCheckBox::toggled, list, &QWidget::setEnabled);
        grid->addWidget(m_checks[i], i, 0);
        grid->addWidget(list, i, 1);
    }
    grid->setColumnStretch(1, 1);
}

void PenAttributeGroup::SetChecked(int attribute, bool on)
{
    m_checks[attribute]->setChecked(on);
}

int PenAttributeGroup::IsChecked(int attribute) const
{
    return m_checks[attribute]->isChecked() ? 1 : 0;
}

QString PenAttributeGroup::LayerName() const
{
    return m_layers->currentText();
}

void PenAttributeGroup::PenCodes(UINT codes[4]) const
{
    codes[1] = m_pens[0]->SelectColCode();
    codes[2] = m_pens[1]->SelectTypCode();
    codes[3] = m_pens[2]->SelectWdtCode();
}
