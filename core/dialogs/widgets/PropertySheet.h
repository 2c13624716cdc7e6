#pragma once
// A modal property sheet: tabs over its pages, with "OK", "キャンセル" and
// "適用". Pages are made when first shown. OK and "適用" apply every page
// made while the sheet is shown, in tab order, each through its own apply;
// "キャンセル" applies nothing (what "適用" wrote stays). Leaving a page and
// both buttons first run the shown page's number exchange, so a refused
// entry keeps the user on its page. The pages are not owned: a derived
// sheet holds them as members and calls DeletePageWindows in its destructor.

#include <QDialog>

#include <vector>

class PropertyPage;
class QPushButton;
class QTabWidget;

class PropertySheet : public QDialog {
    Q_OBJECT
public:
    PropertySheet(const QString& caption, QWidget* parent);
    ~PropertySheet() override;

    // --- Pages, added before the sheet shows ---
    void AddPage(PropertyPage* page);
    int PageCount() const { return static_cast<int>(m_pages.size()); }
    QString PageCaption(int index) const;
    // Shows a page, making it first; false when the shown page refuses
    // to be left. The sheet's constructor names the first page shown.
    bool SetActivePage(int index);
    int ActivePageIndex() const { return m_active; }

    // --- The buttons' work ---
    // "適用": false when the shown page refuses its entries.
    bool ApplyPages();
    QPushButton* ApplyButton() const { return m_apply; }

protected:
    // Deletes the pages' windows while the pages still exist.
    void DeletePageWindows();

private:
    void Activate(int index);
    void OnTabChanged(int index);
    void OnOk();
    void OnPageModified();

    QTabWidget* m_tabs = nullptr;
    QPushButton* m_apply = nullptr;
    std::vector<PropertyPage*> m_pages;
    int m_active = -1;
};
