/*
 * Adds the seven page members in tab order, which differs from their declaration order, before
 * selecting the first page; the destructor body runs while they still exist.
 */
#include "core/dialogs/widgets/CSetUpOption.h"

CSetUpOption::CSetUpOption(QWidget* parent, int firstPage) : PropertySheet(QStringLiteral("オプション"), parent)
{
    InitializeSheet();
    SetActivePage(firstPage);
}

CSetUpOption::~CSetUpOption()
{
    DeletePageWindows();
}

void CSetUpOption::InitializeSheet()
{
    AddPage(&m_dotMark);
    AddPage(&m_wndDesign);
    AddPage(&m_snapMode);
    AddPage(&m_autoSave);
    AddPage(&m_userPenType);
    AddPage(&m_defaultPen);
    AddPage(&m_selectElem);
}
