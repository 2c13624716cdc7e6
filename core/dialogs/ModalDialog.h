#pragma once
// Base of the modal dialogs that tools and commands build on their stack:
// the object holds the dialog's values and rules; DoModal hands it to the
// presenter installed for its dialog ID (the program installs its windows,
// tests a scripted answerer) and returns what the presenter answered.
// Without a presenter the dialog is cancelled, so no caller ever takes
// values back from a dialog nobody saw.

#include "core/dialogs/DialogPresenter.h"
#include "platform/WinTypes.h"

#include <QList>

// The answers of a modal run.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;

class ModalDialog {
public:
    explicit ModalDialog(UINT dialogId) : m_dialogId(dialogId) {}
    virtual ~ModalDialog() = default;
    ModalDialog(const ModalDialog&) = delete;
    ModalDialog& operator=(const ModalDialog&) = delete;

    UINT DialogId() const { return m_dialogId; }
    // IDOK or IDCANCEL; IDCANCEL with no presenter installed for the ID.
    int DoModal();

    // --- The presenters, one per dialog ID (not owned). Each call returns
    // the presenter installed before; null withdraws it ---
    static DialogPresenter* InstallPresenter(UINT dialogId, DialogPresenter* presenter);
    static DialogPresenter* InstalledPresenter(UINT dialogId);
    // Every dialog a tool or command may run: the parts file dialog (1536),
    // 2002, 2003, 2004, 2009 to 2012, 2049 to 2051, 2053, 2074, 2075, 2082,
    // 2090, 2095, 2201, 2207 and 2208, and the wait for the image editor, 2350.
    static QList<UINT> ToolDialogIds();

private:
    UINT m_dialogId;
};
