#pragma once
// The program's one DocumentDialogs object, installed by the application at
// start (CVrdDoc::InstallDocumentDialogs) and withdrawn at exit. The text
// style runs the text-attribute dialog ("文字情報設定"); the entries whose
// dialogs the program does not have yet answer as without dialogs: cancelled,
// nothing changes.

#include "core/document/DocumentDialogs.h"

class ProgramDocumentDialogs : public DocumentDialogs {
public:
    bool ChooseScale(const ScaleRequest& request, ScaleChoice& choice) override;
    bool ChoosePdfFile(QString& path) override;
    bool ChoosePrinter(QString& printerName) override;
    bool EditLayers(CVrdDoc& doc, const CSize& paperSize, UINT& currentLayer) override;
    bool EditGrid(GridDialogValues& values) override;
    bool EditPaper(PaperDialogValues& values) override;
    bool EditTextStyle(TextStyleValues& values) override;
    bool EditOptions() override;
    bool EditMeasureStyle() override;
    void ShowDataStatistics(const DataStatistics& counts) override;
};
