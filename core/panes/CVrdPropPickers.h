#pragma once
// The picker rows of the property grid: colour, line type, line width and
// the two arrow ends. Each lists the shown names of its process-wide code
// table, draws its value as the sample image of the code (48 pixels wide,
// 12 high, 3 for line types) followed by its name, and is edited only by
// choosing in the matching attribute picker. The name list holds the names
// in the order offered, so that a code's name stands at the image's index.

#include "core/panes/CVrdProperty.h"

#include <QImage>

class QComboBox;

// What the five picker rows share: their images, names and drawing.
class PickerPropertyData {
public:
    // Line types lose one more index from code 17 on (16 is never listed).
    enum class Kind { color, penType, penWidth, leftArrow, rightArrow };

    explicit PickerPropertyData(Kind kind);
    // The images and names of the kind; choices are added to the row.
    void Load(PropertyGridProperty& row);
    // The code of a shown name in the global table; 0 for none.
    UINT CodeOf(const QString& name) const;
    // The image and name index of a code; -1 when none.
    int IndexOf(UINT code) const;
    // Image and name of the value, nothing for an empty value, a name that
    // is no code or a code past the name list.
    void Draw(QPainter& painter, const QRect& rect, const QString& value) const;
    // The picker as the row's drop-down; its list is 105 pixels high.
    QComboBox* CreateCombo(QWidget* parent, const QRect& rect) const;
    // Fills the picker with the table, the value's code preselected; FALSE
    // when the editor is not this kind's picker.
    BOOL Fill(QWidget* editor, const QString& value) const;
    const QStringList& Names() const { return m_names; }
    bool HasImages() const { return !m_strip.isNull(); }

private:
    Kind m_kind;
    QImage m_strip;
    QStringList m_names;
};

// The picker rows; each overrides drawing, editing and the write-back of
// its IDs (colour 2 and 9, line type 3 and 16, line width 4 and 17, start
// arrow 6 and 19, end arrow 7 and 20: the current setting and the selection).
class CPickerPropBase : public CVrdProperty {
public:
    CPickerPropBase(PickerPropertyData::Kind kind, const QString& caption, const QString& value, const QString& description, DWORD id);
    void OnDrawValue(QPainter& painter, const QRect& rect) override;
    QWidget* CreateEditor(QWidget* parent, const QRect& rect) override;
    QComboBox* CreateCombo(QWidget* parent, const QRect& rect) override;
    // The picker never offers a text field.
    QLineEdit* CreateInPlaceEdit(QWidget* parent, const QRect& rect) override;
    BOOL OnEdit(QWidget* editor) override;
    BOOL IsValueApplicable(const CVrdDoc* document, DWORD id) const override;
    const PickerPropertyData& Data() const { return m_data; }

protected:
    // The code of the value; 0 when the name is no code.
    UINT ValueCode() const;

private:
    PickerPropertyData m_data;
};

class CPenColProp : public CPickerPropBase {
public:
    CPenColProp(const QString& caption, const QString& value, const QString& description, DWORD id);
    void SetPropValueToDoc(CVrdDoc* document, DWORD id) override;
};

class CPenTypProp : public CPickerPropBase {
public:
    CPenTypProp(const QString& caption, const QString& value, const QString& description, DWORD id);
    void SetPropValueToDoc(CVrdDoc* document, DWORD id) override;
};

class CPenWdtProp : public CPickerPropBase {
public:
    CPenWdtProp(const QString& caption, const QString& value, const QString& description, DWORD id);
    void SetPropValueToDoc(CVrdDoc* document, DWORD id) override;
};

class CArwMarkLeftProp : public CPickerPropBase {
public:
    CArwMarkLeftProp(const QString& caption, const QString& value, const QString& description, DWORD id);
    void SetPropValueToDoc(CVrdDoc* document, DWORD id) override;
};

class CArwMarkRightProp : public CPickerPropBase {
public:
    CArwMarkRightProp(const QString& caption, const QString& value, const QString& description, DWORD id);
    void SetPropValueToDoc(CVrdDoc* document, DWORD id) override;
};
