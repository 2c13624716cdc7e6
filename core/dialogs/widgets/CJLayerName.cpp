/*
 * Edits one line of text and copies it into a member only on OK, so after a cancel the getter
 * still returns the name that was set before.
 */
#include "core/dialogs/widgets/CJLayerName.h"

#include "core/dialogs/widgets/DialogControls.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QVBoxLayout>

CJLayerName::CJLayerName(QWidget* parent) : QDialog(parent)
{
    DialogControls::SetUpWindow(this, QStringLiteral("レイヤ名変更"));
    m_edit = DialogControls::Edit(this, 5118);
    m_edit->setMinimumWidth(240);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_edit);
    layout->addWidget(DialogControls::OkCancel(this, [this] { OnOk(); }));
}

void CJLayerName::SetLayerName(const QString& name)
{
    m_strLayerName = name;
    m_edit->setText(name);
}

void CJLayerName::OnOk()
{
    m_strLayerName = m_edit->text();
    accept();
}
