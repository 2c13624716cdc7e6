#pragma once
// The layer dialog (2005 "レイヤ"): sixteen tabs of sixteen layers, each
// cell with the layer's name and scale, a preview of its elements and the
// push buttons "作図" (make current), "表示" (shown) and "ロック" (locked);
// bulk buttons for all layers and the rename of the current layer.
// Switches and names are written to the document at once, so the drawing
// shows them while the dialog is open. The dialog keeps the layer table as
// it was when it opened: Cancel writes back every record that changed, OK
// keeps them. The current layer is never hidden or locked. The caller
// reads the chosen layer after OK (CurrentLayer).

#include "figures/codes/CDrawCode.h"
#include "platform/WinTypes.h"

#include <QDialog>

#include <array>

class CVrdDoc;
class QButtonGroup;
class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QWidget;

class CLayerViewDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kCellCount = 16;
    static constexpr UINT kLayerCount = 256;
    // The pixels of a cell's preview, inside its one-pixel frame.
    static constexpr int kPreviewWidth = 186;
    static constexpr int kPreviewHeight = 100;

    explicit CLayerViewDlg(QWidget* parent = nullptr);

    // --- Set before the dialog is shown ---
    // Required; not owned.
    void SetDocument(CVrdDoc* doc) { m_pDoc = doc; }
    // Paper width and height in millimetres.
    void SetPaperSize(const CSize& size) { m_sizePaper = size; }
    // A code outside 1 to 256 sets nothing.
    void SetCurrentLayer(UINT code);

    // The lowest marked layer; 256 when none is marked.
    UINT CurrentLayer() const;

    // Paints the previews of the selected tab's cells.
    void DrawLayer();
    // The selected tab, 0 to 15.
    int CurrentTab() const;

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    struct Cell {
        QGroupBox* frame = nullptr;
        QLabel* preview = nullptr;
        QPushButton* draw = nullptr;
        QPushButton* view = nullptr;
        QPushButton* lock = nullptr;
    };

    QWidget* MakeCells();
    QWidget* MakeButtons();
    void OnInitDialog();
    UINT CodeOfCell(int cell) const { return static_cast<UINT>(16 * CurrentTab() + cell + 1); }
    bool IsCurrent(UINT code) const { return code >= 1 && code <= kLayerCount && m_bCurLayer[code - 1]; }
    // Fills the cells of a tab from the document's layer table.
    void SetLayerState(int tab);
    void OnTcnSelchangeTabLayerselect(int tab);
    void OnBnClickedRadioDraw(int cell);
    void OnBnClickedCheckView(int cell);
    void OnBnClickedCheckLock(int cell);
    enum class Bulk { showAll, hideOthers, lockOthers, unlockAll };
    void OnBulkButton(Bulk bulk);
    void OnBnClickedButtonLayername();
    // Writes back every record that differs from the table kept at opening.
    void RestoreLayerTable();

    CVrdDoc* m_pDoc = nullptr;
    CSize m_sizePaper;
    std::array<bool, kLayerCount> m_bCurLayer{};
    std::array<QString, kCellCount> m_strLayerName;
    std::array<Cell, kCellCount> m_cells;
    QTabWidget* m_tabs = nullptr;
    QWidget* m_cellPanel = nullptr;
    QButtonGroup* m_drawButtons = nullptr;
    bool m_initialised = false;
    // The table and the modified flag as the dialog found them.
    CDrawLayerMap m_openedLayers;
    BOOL m_openedModified = FALSE;
};
