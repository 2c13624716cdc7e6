#pragma once
// The name entry of the layer dialog's rename button (dialog 2006
// "レイヤ名変更"): one edit (5118) preset with the current layer's name;
// the caller reads the text back after OK.

#include <QDialog>

class QLineEdit;

class CJLayerName : public QDialog {
    Q_OBJECT
public:
    explicit CJLayerName(QWidget* parent = nullptr);

    void SetLayerName(const QString& name);
    QString LayerName() const { return m_strLayerName; }

private:
    void OnOk();

    QString m_strLayerName;
    QLineEdit* m_edit = nullptr;
};
