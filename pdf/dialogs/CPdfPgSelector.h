#pragma once
// The modal page selector of a PDF import: one row per page with its paper
// size, whether it is imported, the layer its figures go to and its scale
// denominator. The caller sets the page-size names (one per page, in page
// order) and the file path before the run; after OK the three arrays hold
// one entry per page. Enter and Escape never close it: only OK, Cancel or
// the close box do.

#include <QDialog>
#include <QStringList>

#include <vector>

class CEditListCtrl;
class QPushButton;

class CPdfPgSelector : public QDialog {
    Q_OBJECT
public:
    explicit CPdfPgSelector(QWidget* parent = nullptr);
    ~CPdfPgSelector() override;

    // Inputs, set before the run
    void SetPdfPath(const QString& path);
    void SetPageSizes(const QStringList& names) { m_pageSizes = names; }

    // Sets up the list and fills it; runs once, when the dialog is first
    // shown.
    void OnInitDialog();

    // Results: chosen flag (1 or 0), layer code and scale per page.
    const std::vector<int>& Chosen() const { return m_chosen; }
    const std::vector<int>& Layers() const { return m_layers; }
    const std::vector<int>& Scales() const { return m_scales; }

    CEditListCtrl* List() const { return m_list; }

    // The buttons' commands
    void OnBnClickedAllOn() { CheckAll(true); }
    void OnBnClickedAllOff() { CheckAll(false); }
    void OnBnClickedOk();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void FillPageList();
    void CheckAll(bool chosen);
    void OnItemChanged(int row, int column);

    CEditListCtrl* m_list = nullptr;
    QStringList m_pageSizes;
    std::vector<int> m_chosen;
    std::vector<int> m_layers;
    std::vector<int> m_scales;
    bool m_initialized = false;
    bool m_filling = false;
};
