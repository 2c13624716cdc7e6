#pragma once
// The dialogs of the document's settings commands as the document asks
// them: it fills the values a dialog starts with and takes them back after
// OK. The application installs its widgets behind this interface
// (CVrdDoc::InstallDocumentDialogs); tests answer with fixed values. Each
// operation shows its dialog modally and returns false when the user
// cancels. The scale dialog is the ScaleChooser in its command form.

#include "core/document/ScaleChooser.h"
#include "platform/WinTypes.h"

#include <QString>

#include <array>

class CVrdDoc;

struct GridDialogValues {
    BOOL shown = FALSE;
    BOOL linked = FALSE;
    // Millimetres.
    double pitchX = 0.0;
    double pitchY = 0.0;
    int divisionsX = 1;
    int divisionsY = 1;
};

struct PaperDialogValues {
    // A0..A5 = 0..5, free size 9, B0..B5 = 10..15.
    UINT paperType = 3;
    // 0 portrait, 1 landscape.
    UINT orient = 1;
    // Millimetres; read back for a free size.
    double width = 0.0;
    double height = 0.0;
};

struct TextStyleValues {
    double height = 5.0;
    double width = 3.0;
    double spacing = 0.0;
    double lineSpacing = 0.0;
    BOOL italic = FALSE;
    BOOL bold = FALSE;
    BOOL underline = FALSE;
    int direction = 1;
    int basePoint = 1;
    // Codes of the process-wide font and colour tables; 0 for a name they lack.
    UINT fontCode = 0;
    int charset = 128;
    UINT colorCode = 0;
};

// The ten counts of the data statistics, in the order the dialog shows them.
enum class StatisticsRow {
    dots,
    linesAndPolylines,
    circlesAndArcs,
    ellipsesAndEllipticArcs,
    splines,
    texts,
    compoundFigures,
    dimensionsAndLeaders,
    hatchings,
    picturesAndOle,
};
inline constexpr int kStatisticsRowCount = 10;
using DataStatistics = std::array<qsizetype, kStatisticsRowCount>;

class DocumentDialogs : public ScaleChooser {
public:
    // The file dialog for opening a PDF file ("PDF Files (*.pdf)|*.pdf||").
    virtual bool ChoosePdfFile(QString& path) = 0;
    // The print setup; the name of the printer chosen.
    virtual bool ChoosePrinter(QString& printerName) = 0;
    // The layer dialog: it reads the document's layer table and changes layer
    // states and names through the document while it is open, and previews
    // the document's elements. `currentLayer` arrives as the current layer
    // and leaves as the first marked one (256 when none is marked).
    virtual bool EditLayers(CVrdDoc& doc, const CSize& paperSize, UINT& currentLayer) = 0;
    virtual bool EditGrid(GridDialogValues& values) = 0;
    virtual bool EditPaper(PaperDialogValues& values) = 0;
    virtual bool EditTextStyle(TextStyleValues& values) = 0;
    // The options sheet ("オプション") and the dimension-line sheet ("寸法線"):
    // their pages write the profile themselves.
    virtual bool EditOptions() = 0;
    virtual bool EditMeasureStyle() = 0;
    // Shows the counts and their total.
    virtual void ShowDataStatistics(const DataStatistics& counts) = 0;
};
