#include "core/dialogs/widgets/PropertyPage.h"

#include <QVBoxLayout>
#include <QWidget>

void PropertyPage::Create(QWidget* holder)
{
    if (m_window != nullptr) {
        return;
    }
    m_window = new QWidget(holder);
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_window);
    OnInitDialog(m_window);
    // A page made while the sheet is on the screen shows only when told.
    m_window->show();
}

void PropertyPage::SetModified(bool modified)
{
    m_modified = modified;
    if (modified && m_listener) {
        m_listener();
    }
}
