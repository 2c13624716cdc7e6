#pragma once
// The page list of the PDF page selector: one row per page (check box and
// page number, paper size, layer, scale). A double-click on a layer or scale
// cell opens an in-place editor (owned, absent while nothing is edited);
// EndEdit checks the typed number and stores it exactly as typed. A
// double-click on a page or size cell opens the PDF file in the desktop's
// associated program (DesktopOpen). The list swallows Enter and Escape.

#include <QString>
#include <QTableWidget>

class QLineEdit;

class CEditListCtrl : public QTableWidget {
    Q_OBJECT
public:
    enum Column { kPageColumn = 0, kSizeColumn = 1, kLayerColumn = 2, kScaleColumn = 3 };
    // Identifier of the in-place editor (its object name is "8013").
    static constexpr int kEditorId = 8013;

    explicit CEditListCtrl(QWidget* parent = nullptr);
    ~CEditListCtrl() override;

    void SetPdfPath(const QString& path) { m_pdfPath = path; }

    // Editing a cell
    // Opens the editor over a layer or scale cell; false for another column
    // or while an edit is in progress.
    bool BeginEdit(int row, int column);
    // 1 when editing ended (stored or dropped), 0 when the typed value was
    // refused (its message shown, the editor keeps the focus).
    int EndEdit(bool commit);
    bool IsEditing() const { return m_editor != nullptr; }
    QLineEdit* Editor() const { return m_editor; }

    // 0 valid, -1 not a number, -2 below the lowest, -3 above the highest.
    static int CheckNumberRange(const QString& text, const int* lowest, const int* highest);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void OpenPdfFile();

    QString m_pdfPath;
    QLineEdit* m_editor = nullptr;
    int m_editRow = -1;
    int m_editColumn = -1;
};
