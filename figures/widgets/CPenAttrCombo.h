#pragma once
// A picker with images for colours, line types or line widths of the
// process-wide code tables. Each Init call rebuilds the list from its table
// and preselects a code; the Select calls turn the chosen item back into a
// code by looking its text up in the table (0 for no selection or no match).

#include "platform/WinTypes.h"

#include <QComboBox>

class CPenAttrCombo : public QComboBox {
    Q_OBJECT
public:
    explicit CPenAttrCombo(QWidget* parent = nullptr);

    // --- Filling (an empty table leaves the picker as it was; a code not in
    // the table leaves it without a selection) ---
    void InitColComboBox(UINT colorCode);
    // The reserved line type 16 is not offered.
    void InitTypComboBox(UINT penTypeCode);
    void InitWdtComboBox(UINT penWidthCode);

    // --- The chosen code ---
    UINT SelectColCode() const;
    UINT SelectTypCode() const;
    UINT SelectWdtCode() const;
};
