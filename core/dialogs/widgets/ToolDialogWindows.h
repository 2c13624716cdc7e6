#pragma once
// The program's windows of the tool dialogs: while the object lives, every
// dialog of core/dialogs that a tool or command runs
// (ModalDialog::ToolDialogIds) is shown as its window, modal over the
// active window. Installed by the program at start; the presenters
// installed before are given back when it ends. The text attribute and
// text re-edit windows list the fonts of the source given (the installed
// faces when none is).

#include "core/dialogs/DialogPresenter.h"
#include "figures/widgets/CFontComboBox.h"
#include "platform/WinTypes.h"

#include <QList>

class ToolDialogWindows : public DialogPresenter {
public:
    explicit ToolDialogWindows(CFontComboBox::FontSource fonts = {});
    ~ToolDialogWindows() override;
    ToolDialogWindows(const ToolDialogWindows&) = delete;
    ToolDialogWindows& operator=(const ToolDialogWindows&) = delete;

    int Present(ModalDialog& dialog) override;

private:
    CFontComboBox::FontSource m_fonts;
    QList<UINT> m_dialogIds;
    QList<DialogPresenter*> m_previous;
};
