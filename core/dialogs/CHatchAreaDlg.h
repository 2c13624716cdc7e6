#pragma once
// Dialog 2050 "ハッチング範囲指定": how the hatching tool takes its area
// next: by one of the area-drawing tools (polygon, rectangle, circle, arc:
// the registered prototype of DRAWTYPE 48, 47, 49, 50, kept only when it
// is a CAreaDraw) or "範囲確定" (the area chosen so far is complete). It
// has no OK button: each choice closes it with OK.

#include "core/dialogs/ModalDialog.h"

class CAreaDraw;

class CHatchAreaDlg : public ModalDialog {
public:
    static constexpr UINT IDD = 2050;

    CHatchAreaDlg() : ModalDialog(IDD) {}

    // Stored without effect on the dialog.
    void SetDocDataState(int state) { m_docDataState = state; }
    // While nonzero "範囲確定" is disabled.
    void SetAreaSelState(int state) { m_areaSelState = state; }
    int AreaSelState() const { return m_areaSelState; }
    // The chosen area tool, or null.
    CAreaDraw* GetAreaMethod() const { return m_areaTool; }
    int IsAreaDecide() const { return m_areaDecided; }

    // --- The buttons: each returns the answer that closes the dialog, or 0
    // when it stays open ---
    int OnBnClickedBtnHatchPoly();
    int OnBnClickedBtnHatchRect();
    int OnBnClickedBtnHatchCirc();
    int OnBnClickedBtnHatchArc();
    int OnBnClickedBtnHatchDecd();
    int OnBnClickedBtnHatchElem() { return IDOK; }
    int OnBnClickedBtnHatchClos() { return IDOK; }
    int OnBnClickedBtnHatchStup() { return 0; }
    // The default button (Enter) does nothing.
    int OnBnClickedOk() { return 0; }

private:
    int ChooseAreaTool(int drawType);

    int m_docDataState = 1;
    int m_areaSelState = 1;
    int m_areaDecided = 0;
    CAreaDraw* m_areaTool = nullptr;
};
