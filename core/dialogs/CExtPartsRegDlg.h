#pragma once
// The registration dialog (dialog 2074 "部品登録"): the part's name, whether
// its texts stay horizontal or turn with it, and a preview of the part with
// its insertion points. OK saves the part through the parts file dialog and
// closes only when the file was written; the tool owns the part, the dialog
// borrows it (null shows no part).

#include "core/dialogs/ModalDialog.h"

#include <QString>

class CDC;
class CExternalParts;

class CExtPartsRegDlg : public ModalDialog {
public:
    static constexpr UINT IDD = 2074;
    static constexpr int kPreview = 5328;
    static constexpr int kNameEdit = 5329;
    static constexpr int kHorizontalRadio = 5330;
    static constexpr int kRotateRadio = 5331;

    explicit CExtPartsRegDlg(CExternalParts* parts);

    // --- Values the window exchanges ---
    const QString& Name() const { return m_strName; }
    void SetName(const QString& name) { m_strName = name; }
    CExternalParts* Parts() const { return m_pParts; }
    // Radio 5331 when the part's texts turn with it.
    bool IsRotateChecked() const;
    void OnBnClickedRadioHorizontal();
    void OnBnClickedRadioRotate();

    // The OK button with the name as typed: an empty name is refused with
    // "部品名を入力して下さい。"; otherwise the part takes the name and the
    // save dialog runs. TRUE when the dialog may close: the file was written.
    BOOL OnBnClickedOk();
    // Writes the part to the path (replacing a file there only once the
    // new one is complete); a failure is shown and gives FALSE.
    static BOOL SavePartsFile(const CExternalParts& parts, const QString& path);

    // Paints the part into the preview's client rectangle (device pixels):
    // 254000 logical units to the inch, y up, fitted by SetPreviewMapping,
    // the part in black and a red circle of 5000 units at each insertion point.
    void DrawPreview(CDC& dc, const CRect& clientRect) const;

private:
    QString m_strName;
    CExternalParts* m_pParts;
};
