#pragma once
// The options sheet ("オプション") of the document's option command: the
// point marker, window colour, snap, auto-save, line-type, default-pen and
// selectable kinds pages, in that tab order. The pages write their profile sections
// and the line-type table themselves when the sheet applies them.

#include "core/dialogs/widgets/CAutoSaveDlg.h"
#include "core/dialogs/widgets/CDefaultPenDlg.h"
#include "core/dialogs/widgets/CDotMarkDlg.h"
#include "core/dialogs/widgets/CSelectElemDlg.h"
#include "core/dialogs/widgets/CSnapModeDlg.h"
#include "core/dialogs/widgets/CUserPenTypeDlg.h"
#include "core/dialogs/widgets/PropertySheet.h"
#include "core/dialogs/widgets/WindowColorPage.h"

class CSetUpOption : public PropertySheet {
    Q_OBJECT
public:
    explicit CSetUpOption(QWidget* parent = nullptr, int firstPage = 0);
    ~CSetUpOption() override;

private:
    void InitializeSheet();

    WindowColorPage m_wndDesign;
    CDotMarkDlg m_dotMark;
    CSnapModeDlg m_snapMode;
    CAutoSaveDlg m_autoSave;
    CUserPenTypeDlg m_userPenType;
    CDefaultPenDlg m_defaultPen;
    CSelectElemDlg m_selectElem;
};
