#pragma once
// The scale dialog (2052 "スケール"): one of fourteen fixed scales, a free
// reduction "1/" N or an enlargement N times, the layers it applies to (all,
// or a range chosen in two lists whose entries carry their layer codes, so
// two layers of one name stay apart) and whether texts follow the scale.
// The fixed-scope form (after a drawing is opened) disables the scope, the
// lists and the text switch. A free value that is not a positive finite
// number is refused with the range warning and the dialog stays open. The
// caller reads the members after OK.

#include "core/document/ScaleChooser.h"
#include "platform/WinTypes.h"

#include <QDialog>

#include <array>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;

class CScaleDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kFixedScaleCount = 14;
    static constexpr int kReduceIndex = 14;
    static constexpr int kEnlargeIndex = 15;
    // The denominators of the fixed scales, by index.
    static constexpr std::array<double, kFixedScaleCount> kDenominators = {
        10000, 5000, 2500, 1000, 500, 250, 200, 125, 100, 50, 30, 20, 10, 1};

    explicit CScaleDlg(QWidget* parent = nullptr);

    // --- Set before the dialog is shown ---
    // The entries of both layer lists, in the order given.
    void SetLayers(const std::vector<ScaleLayer>& layers) { m_layers = layers; }
    void SetFixedScope(BOOL fixed) { m_bFixedScope = fixed; }
    // 0 the range of layers, 1 all layers.
    void SetScope(int scope) { m_nScope = scope; }
    void SetFirstLayer(UINT code) { m_nFirstLayer = code; }
    void SetLastLayer(UINT code) { m_nLastLayer = code; }
    void SetCharProportional(BOOL proportional) { m_bCharProportional = proportional; }
    // A listed denominator selects its button; below 1 the enlargement with
    // its reciprocal, otherwise "1/" with the value.
    void SetDrawScale(double denominator);

    // --- Read after OK ---
    int Scope() const { return m_nScope; }
    UINT FirstLayer() const { return m_nFirstLayer; }
    UINT LastLayer() const { return m_nLastLayer; }
    int ScaleIndex() const { return m_nScaleIndex; }
    double DrawScale() const { return m_dDrawScale; }
    BOOL IsCharProportional() const { return m_bCharProportional; }
    double Reduce() const { return m_dReduce; }
    double Enlarge() const { return m_dEnlarge; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OnInitDialog();
    void OnScaleRadio(int index);
    void OnScopeRadio(int scope);
    void OnOk();

    std::vector<ScaleLayer> m_layers;
    BOOL m_bCharProportional = TRUE;
    double m_dReduce = 1.0;
    double m_dEnlarge = 1.0;
    BOOL m_bFixedScope = FALSE;
    int m_nScope = 1;
    UINT m_nFirstLayer = 1;
    UINT m_nLastLayer = 1;
    int m_nScaleIndex = 0;
    double m_dDrawScale = 1.0;
    bool m_initialised = false;

    std::array<QRadioButton*, 16> m_scaleRadios = {};
    QLineEdit* m_reduceEdit = nullptr;
    QLineEdit* m_enlargeEdit = nullptr;
    QRadioButton* m_rangeRadio = nullptr;
    QRadioButton* m_allRadio = nullptr;
    QComboBox* m_firstList = nullptr;
    QComboBox* m_lastList = nullptr;
    QCheckBox* m_proportional = nullptr;
};
