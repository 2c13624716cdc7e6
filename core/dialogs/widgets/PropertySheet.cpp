/*
 * Drives a tabbed dialog whose pages get their controls on first display. m_active names the page
 * last activated, and OnTabChanged moves it after the tab widget has switched, or switches the tab
 * back when the old page refuses to be left. A page that marks itself modified calls back into the
 * sheet, which enables the apply button until the next successful ApplyPages. Page i in m_pages
 * must belong to tab i, because both are looked up with the same index.
 */
#include "core/dialogs/widgets/PropertySheet.h"

#include "core/dialogs/widgets/DialogControls.h"
#include "core/dialogs/widgets/PropertyPage.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

PropertySheet::PropertySheet(const QString& caption, QWidget* parent) : QDialog(parent)
{
    DialogControls::SetUpWindow(this, caption);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("tabs"));
    // Every tab in sight: the sheet is as wide as its tab row.
    m_tabs->setUsesScrollButtons(false);
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int index) { OnTabChanged(index); });

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = DialogControls::Button(buttons, QStringLiteral("OK"), 1);
    QPushButton* cancel = DialogControls::Button(buttons, QStringLiteral("キャンセル"), 2);
    m_apply = DialogControls::Button(buttons, QStringLiteral("適用"), 0x3021);
    ok->setDefault(true);
    m_apply->setEnabled(false);
    buttons->addButton(ok, QDialogButtonBox::AcceptRole);
    buttons->addButton(cancel, QDialogButtonBox::RejectRole);
    buttons->addButton(m_apply, QDialogButtonBox::ApplyRole);
    // OK goes through OnOk rather than straight to accept, so a refused entry can keep the sheet
    // open.
    connect(ok, &QPushButton::clicked, this, [this] { OnOk(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_apply, &QPushButton::clicked, this, [this] { ApplyPages(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addWidget(buttons);
}

PropertySheet::~PropertySheet() = default;

void PropertySheet::AddPage(PropertyPage* page)
{
    m_pages.push_back(page);
    page->SetModifiedListener([this] { OnPageModified(); });
    // The tab holds an empty holder until the page is first shown.
    const QSignalBlocker blocker(m_tabs);
    // The first tab added becomes current and would signal that, which would make page 0 at once;
    // the blocker holds this back until SetActivePage chooses the first page.
    m_tabs->addTab(new QWidget, page->Caption());
}

QString PropertySheet::PageCaption(int index) const
{
    return m_tabs->tabText(index);
}

bool PropertySheet::SetActivePage(int index)
{
    if (index < 0 || index >= PageCount()) {
        return false;
    }
    // Nothing is active yet, but tab 0 is already current, so choosing index 0 would send no
    // signal. The page is therefore activated directly, with the signal blocked so that it happens
    // once.
    if (m_active < 0) {
        const QSignalBlocker blocker(m_tabs);
        m_tabs->setCurrentIndex(index);
        Activate(index);
        return true;
    }
    m_tabs->setCurrentIndex(index);
    // The switch runs OnTabChanged before setCurrentIndex returns. If page 0 refuses when page 2
    // is asked for, m_active is still 0 and the answer is false.
    return m_active == index;
}

void PropertySheet::Activate(int index)
{
    m_active = index;
    // Create returns at once for a page that has its window, so coming back to a page keeps its
    // controls and what was typed there.
    m_pages[static_cast<size_t>(index)]->Create(m_tabs->widget(index));
}

void PropertySheet::OnTabChanged(int index)
{
    if (index == m_active || index < 0) {
        return;
    }
    PropertyPage* leaving = m_active >= 0 ? m_pages[static_cast<size_t>(m_active)] : nullptr;
    if (leaving != nullptr && !leaving->OnKillActive()) {
        const QSignalBlocker blocker(m_tabs);
        // The tab widget already shows the new tab when this runs, so a refusal has to put the old
        // one back; m_active still names it.
        m_tabs->setCurrentIndex(m_active);
        return;
    }
    Activate(index);
}

bool PropertySheet::ApplyPages()
{
    // Checking the shown page is enough, because the other made pages passed OnKillActive when
    // they were left. Nothing has been written yet if it refuses.
    if (m_active >= 0 && !m_pages[static_cast<size_t>(m_active)]->OnKillActive()) {
        return false;
    }
    for (PropertyPage* page : m_pages) {
        if (page->Window() != nullptr) {
            page->OnApply();
            page->SetModified(false);
        }
    }
    // Done after the loop, since a page marking itself modified inside OnApply would enable the
    // button again.
    m_apply->setEnabled(false);
    return true;
}

void PropertySheet::OnOk()
{
    if (ApplyPages()) {
        accept();
    }
}

void PropertySheet::OnPageModified()
{
    m_apply->setEnabled(true);
}

void PropertySheet::DeletePageWindows()
{
    // Removing the current tab selects another, which without the blocker would run OnTabChanged
    // and make or check pages during the teardown.
    const QSignalBlocker blocker(m_tabs);
    while (m_tabs->count() > 0) {
        QWidget* holder = m_tabs->widget(0);
        m_tabs->removeTab(0);
        // removeTab does not delete the holder. Deleting it here also deletes the page window,
        // which is its child.
        delete holder;
    }
    for (PropertyPage* page : m_pages) {
        // The listeners capture this sheet, so they are dropped before it goes.
        page->SetModifiedListener({});
    }
}
