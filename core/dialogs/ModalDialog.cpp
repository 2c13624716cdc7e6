#include "core/dialogs/ModalDialog.h"

#include <QHash>

namespace {

QHash<UINT, DialogPresenter*>& Presenters()
{
    static QHash<UINT, DialogPresenter*> presenters;
    return presenters;
}

}  // namespace

int ModalDialog::DoModal()
{
    DialogPresenter* presenter = InstalledPresenter(m_dialogId);
    if (presenter == nullptr) {
        return IDCANCEL;
    }
    // A presenter answers OK or Cancel; anything else counts as Cancel, so
    // a caller that loops until OK never takes an unknown answer for one.
    return presenter->Present(*this) == IDOK ? IDOK : IDCANCEL;
}

DialogPresenter* ModalDialog::InstallPresenter(UINT dialogId, DialogPresenter* presenter)
{
    DialogPresenter* previous = Presenters().value(dialogId, nullptr);
    if (presenter == nullptr) {
        Presenters().remove(dialogId);
    } else {
        Presenters().insert(dialogId, presenter);
    }
    return previous;
}

DialogPresenter* ModalDialog::InstalledPresenter(UINT dialogId)
{
    return Presenters().value(dialogId, nullptr);
}

QList<UINT> ModalDialog::ToolDialogIds()
{
    return {1536, 2002, 2003, 2004, 2009, 2010, 2011, 2012, 2049, 2050, 2051, 2053, 2074,
            2075, 2082, 2090, 2095, 2201, 2207, 2208, 2350};
}
