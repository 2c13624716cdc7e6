#pragma once
// One column of the attribute dialogs: a group of four check boxes, each
// followed by its list (layer names, then the colour, pen-type and
// pen-width pickers). A checked box enables its list, a clear one disables
// it. The lists open with the entry given selected; every list still
// answers with its selection when it is disabled.

#include "platform/WinTypes.h"

#include <QGroupBox>
#include <QStringList>

#include <array>

class CPenAttrCombo;
class QCheckBox;
class QComboBox;

class PenAttributeGroup : public QGroupBox {
    Q_OBJECT
public:
    // Control IDs of the four boxes and the four lists, in the order
    // layer, colour, pen type, pen width.
    struct Ids {
        std::array<int, 4> checks;
        std::array<int, 4> lists;
    };
    // `codes` holds the colour, pen-type and pen-width codes at places 1 to 3.
    PenAttributeGroup(const QString& title, const Ids& ids, const QStringList& layerNames, int layerIndex,
                      const UINT codes[4], QWidget* parent);

    void SetChecked(int attribute, bool on);
    int IsChecked(int attribute) const;
    QString LayerName() const;
    // The pickers' codes at places 1 to 3; place 0 is left as it is.
    void PenCodes(UINT codes[4]) const;

private:
    std::array<QCheckBox*, 4> m_checks = {};
    QComboBox* m_layers = nullptr;
    std::array<CPenAttrCombo*, 3> m_pens = {};
};
