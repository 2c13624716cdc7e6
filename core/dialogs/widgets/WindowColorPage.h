#pragma once
// The window colour page "画面デザイン" as a page of the options sheet: it
// makes the page widget (CWndDesignDlg) when the tab is first shown, takes
// its changes as the page's modifications and applies through it.

#include "core/dialogs/widgets/PropertyPage.h"

class CWndDesignDlg;

class WindowColorPage : public PropertyPage {
public:
    WindowColorPage();

    void OnApply() override;

protected:
    void OnInitDialog(QWidget* page) override;

private:
    CWndDesignDlg* m_design = nullptr;
};
