#pragma once
// The dimension-style sheet ("寸法線") of the document's dimension set-up
// command: the value and arrows, the value's text and the extension lines.
// Each page writes its keys of "Measure Style" when the sheet applies it;
// the dimension tools read them when they start.

#include "core/dialogs/widgets/CPropMeasAstDlg.h"
#include "core/dialogs/widgets/CPropMeasMrkDlg.h"
#include "core/dialogs/widgets/CPropMeasStrDlg.h"
#include "core/dialogs/widgets/PropertySheet.h"

class CSetUpMeasure : public PropertySheet {
    Q_OBJECT
public:
    // The text page lists the faces of the source (the installed ones when empty).
    explicit CSetUpMeasure(QWidget* parent = nullptr, int firstPage = 0, CFontComboBox::FontSource fonts = {});
    ~CSetUpMeasure() override;

private:
    void InitializeSheet();

    CPropMeasMrkDlg m_markPage;
    CPropMeasStrDlg m_textPage;
    CPropMeasAstDlg m_assistPage;
};
