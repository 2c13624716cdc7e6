#pragma once
// A picker with images for the arrow marks of the process-wide arrow table,
// drawn for the left or the right end of a line. Init rebuilds the list and
// preselects a code; SelectArrowMarkCode looks the chosen shown name up in
// the table (0 for no selection or no match).

#include "platform/WinTypes.h"

#include <QComboBox>

class CArrowMarkCombo : public QComboBox {
    Q_OBJECT
public:
    explicit CArrowMarkCombo(QWidget* parent = nullptr);

    void InitArrLftComboBox(UINT arrowCode);
    void InitArrRitComboBox(UINT arrowCode);
    UINT SelectArrowMarkCode() const;
};
