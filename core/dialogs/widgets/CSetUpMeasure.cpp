/*
 * Builds a three-page sheet from its page members, opens it on the requested page, and calls
 * DeletePageWindows while those members still exist.
 */
#include "core/dialogs/widgets/CSetUpMeasure.h"

CSetUpMeasure::CSetUpMeasure(QWidget* parent, int firstPage, CFontComboBox::FontSource fonts)
    : PropertySheet(QStringLiteral("寸法線"), parent), m_textPage(std::move(fonts))
{
    InitializeSheet();
    SetActivePage(firstPage);
}

CSetUpMeasure::~CSetUpMeasure()
{
    DeletePageWindows();
}

void CSetUpMeasure::InitializeSheet()
{
    AddPage(&m_markPage);
    AddPage(&m_textPage);
    AddPage(&m_assistPage);
}
