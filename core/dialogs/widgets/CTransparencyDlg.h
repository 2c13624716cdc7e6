#pragma once
// Dialog 2092 "透明度変更": the constant alpha of one picture, set with a
// slider of 0 to 100 (alpha = position x 255 / 100, rounded) while a
// preview shows the picture on the paper with its grid. The slider changes
// the picture it was given at once; the caller hands it a copy and keeps
// or drops that copy by the answer. It owns no picture.

#include "core/view/ViewToolServices.h"

#include <QDialog>

class QSlider;
class TransparencyPreview;

class CTransparencyDlg : public QDialog, public TransparencyDialog {
    Q_OBJECT
public:
    static constexpr UINT IDD = 2092;
    static constexpr int kPreview = 5328;
    static constexpr int kSlider = 5327;

    explicit CTransparencyDlg(QWidget* parent = nullptr);

    // --- TransparencyDialog ---
    void SetPicture(CVrdPicture* picture) override;
    void SetPaperColor(COLORREF color) override;
    void SetGridsColor(COLORREF color) override;
    // Sets the slider from the picture's alpha, then runs the window.
    int DoModal() override;

    // The slider's position for an alpha, and the alpha of a position.
    static int SliderPosition(BYTE alpha);
    static BYTE AlphaOfPosition(int position);

    // Prepares the controls as opening does (DoModal calls it; tests that
    // show the window themselves call it first).
    void OnInitDialog();

private:
    void OnHScroll(int position);

    CVrdPicture* m_picture = nullptr;
    COLORREF m_paper = 0;
    COLORREF m_grid = 0;
    TransparencyPreview* m_preview = nullptr;
    QSlider* m_slider = nullptr;
};
