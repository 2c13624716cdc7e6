#pragma once
// Shows one kind of modal dialog to the user: it reads the values the
// caller set in the dialog object, lets the user change them and, for OK,
// writes them back through the object's own rules. Installed per dialog ID
// with ModalDialog::InstallPresenter.

class ModalDialog;

class DialogPresenter {
public:
    virtual ~DialogPresenter() = default;
    // IDOK or IDCANCEL.
    virtual int Present(ModalDialog& dialog) = 0;
};
