/*
 * Places a CWndDesignDlg in an options page, marks the page modified on its Changed signal and
 * passes OnApply to it.
 */
#include "core/dialogs/widgets/WindowColorPage.h"

#include "core/dialogs/widgets/CWndDesignDlg.h"

#include <QVBoxLayout>

WindowColorPage::WindowColorPage() : PropertyPage(CWndDesignDlg::Caption()) {}

void WindowColorPage::OnInitDialog(QWidget* page)
{
    m_design = new CWndDesignDlg(page);
    QObject::connect(m_design, &CWndDesignDlg::Changed, page, [this] { SetModified(); });
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(m_design);
    layout->addStretch(1);
}

// Needs OnInitDialog to have run, which creates m_design.
void WindowColorPage::OnApply()
{
    m_design->Apply();
}
