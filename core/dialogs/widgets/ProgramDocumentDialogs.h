#pragma once
// The program's one DocumentDialogs object, installed by the application at
// start (CVrdDoc::InstallDocumentDialogs) and withdrawn at exit. The text
// style runs the text-attribute dialog ("文字情報設定"), the PDF file and the
// printer Qt's own dialogs over the main window; the entries whose dialogs
// the program does not have yet answer as without dialogs: cancelled,
// nothing changes.

#include "core/document/DocumentDialogs.h"
#include "figures/widgets/CFontComboBox.h"

class QWidget;

class ProgramDocumentDialogs : public DocumentDialogs {
public:
    // The parent of the file and printer dialogs (not owned; may be null).
    explicit ProgramDocumentDialogs(QWidget* parent = nullptr) : m_parent(parent) {}
    void SetParent(QWidget* parent) { m_parent = parent; }
    // The faces the dimension-style sheet lists (the installed ones when empty).
    void SetFontSource(CFontComboBox::FontSource fonts) { m_fonts = std::move(fonts); }

    // Qt's file and printer dialogs, the text-attribute dialog.
    bool ChoosePdfFile(QString& path) override;
    bool ChoosePrinter(QString& printerName) override;
    bool EditTextStyle(TextStyleValues& values) override;

    // The layer, scale, paper, grid and statistics dialogs.
    bool ChooseScale(const ScaleRequest& request, ScaleChoice& choice) override;
    bool EditLayers(CVrdDoc& doc, const CSize& paperSize, UINT& currentLayer) override;
    bool EditGrid(GridDialogValues& values) override;
    bool EditPaper(PaperDialogValues& values) override;
    void ShowDataStatistics(const DataStatistics& counts) override;

    // The property sheets of the options and of the dimension style.
    bool EditOptions() override;
    bool EditMeasureStyle() override;

private:
    QWidget* m_parent;
    CFontComboBox::FontSource m_fonts;
};
