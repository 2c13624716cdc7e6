#pragma once
// The document's dialogs as the program shows them: the PDF file of an
// import and the printer of the print set-up. The settings dialogs answer
// "cancel" and the statistics show nothing until their widgets exist.

#include "core/document/DocumentDialogs.h"

class QWidget;

class AppDocumentDialogs : public DocumentDialogs {
public:
    // The dialogs' parent (not owned; may be null).
    explicit AppDocumentDialogs(QWidget* parent = nullptr) : m_parent(parent) {}
    void SetParent(QWidget* parent) { m_parent = parent; }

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

private:
    QWidget* m_parent;
};
