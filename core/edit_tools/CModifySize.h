#pragma once
// The resize of the whole selection about a base point by one ratio: by
// two lengths the user draws, the length after resizing over the
// reference length (type 22 "参照指定"), or by the magnification dialog
// (type 23 "倍率指定"). The resized working copies of CBasicEdit are shown
// for confirmation; a click writes them back under their IDs and clears
// the selection. Each prototype keeps the dialog's mode, scale number and
// magnification from one use to the next.

#include "core/edit_tools/CBasicEdit.h"

class CModifySize : public CBasicEdit {
    VRD_DECLARE_DYNCREATE(CModifySize)
public:
    static constexpr EDITTYPE kByReference = 22;
    static constexpr EDITTYPE kByMagnification = 23;
    // The magnification mode goes from the base point straight to the
    // confirmation through its dialog.
    enum class Step : EDITSTEP {
        basePoint = 0,
        referenceStart = 1,
        referenceEnd = 2,
        resizedStart = 3,
        resizedEnd = 4,
        confirm = 5
    };

    CModifySize();
    explicit CModifySize(EDITTYPE type);
    ~CModifySize() override;

    // CBasicEdit's start and no reference length; the kept dialog values stay.
    void InitializeFunc(ToolView* view) override;
    // The magnification dialog (type 23 outside the selection phase): OK
    // with a positive finite magnification resizes the copies for
    // confirmation; any other value is refused with the range warning and
    // the dialog shows again; Cancel clears the selection and ends the tool.
    void StartDialog(ToolView* view) override;
    // After a repaint: the length's rubber line while one is drawn, the
    // resized copies at the confirmation.
    void RedrawTmpData(ToolView* view, CDC* pDC) override;
    void OnLButtonDown(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnMouseMove(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnMouseWheel(ToolView* view, UINT flags, short delta, const CDPoint& point) override;
    void OnRButtonDown(ToolView* view, UINT flags, const CDPoint& point) override;
    void DrawTempData(ToolView* view, CDC* pDC, const CDPoint& point) override;

    // Scales every copy but the groups and solid fills about the base
    // point by the ratio, in each copy's layer space.
    void DataShiftMagnif(ToolView* view, const CDPoint& base, double ratio);

    BOOL IsStateDirect() const { return m_bStateDirect; }
    UINT ScaleNumber() const { return m_nScaleNumber; }
    double SizeMagnif() const { return m_dSizeMagnif; }

protected:
    QString ToolName() const override;

private:
    Step SizeStep() const { return static_cast<Step>(m_edStep); }
    void SetSizeStep(Step step) { m_edStep = static_cast<EDITSTEP>(step); }
    void ShowSizePrompt(ToolView* view, Step step) const;
    void OnReferenceClick(ToolView* view, const CDPoint& point);
    void OnReferenceRight(ToolView* view, const CDPoint& point);
    // Writes the resized copies back, clears the selection and starts over.
    void Commit(ToolView* view);
    // The start of the length being drawn.
    const CDPoint& LengthStart() const;
    void DrawLengthLine(ToolView* view, CDC* pDC, const CDPoint& to) const;
    void DrawSizeOnClient(ToolView* view, int mode);

    BOOL m_bStateDirect = TRUE;
    UINT m_nScaleNumber = 1;
    double m_dSizeMagnif = 1.0;
    double m_dRefLength = 0.0;
};
