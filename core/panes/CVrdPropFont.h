#pragma once
// The font row of the property grid (ID 18): lists the faces that the font
// picker offers for a writing direction (1 horizontal, 2 vertical; vertical
// faces are shown without their leading "@") and stores the chosen face,
// "@" put back for the vertical direction. A face missing from the global
// font table is added to it from the picker's record when chosen. The faces
// come from a process-wide source that tests replace.

#include "core/panes/CVrdProperty.h"
#include "figures/codes/CDrawFont.h"
#include "figures/widgets/CFontComboBox.h"

class CFontProp : public CVrdProperty {
public:
    CFontProp(const QString& caption, const QString& value, UINT direction, const QString& description, DWORD id);

    // The enumeration the pickers of every font row use; an empty source
    // means the installed fonts. Returns the source set before.
    static CFontComboBox::FontSource SetFontSource(CFontComboBox::FontSource source);

    UINT Direction() const { return m_direction; }
    const QStringList& Names() const { return m_names; }

    void OnDrawValue(QPainter& painter, const QRect& rect) override;
    QWidget* CreateEditor(QWidget* parent, const QRect& rect) override;
    QComboBox* CreateCombo(QWidget* parent, const QRect& rect) override;
    QLineEdit* CreateInPlaceEdit(QWidget* parent, const QRect& rect) override;
    BOOL OnEdit(QWidget* editor) override;
    // Also keeps the picker's record of the chosen face for the write-back.
    BOOL OnEndEdit(QWidget* editor, QVariant& value) override;
    void SetPropValueToDoc(CVrdDoc* document, DWORD id) override;
    BOOL IsValueApplicable(const CVrdDoc* document, DWORD id) const override;

private:
    // The face name of the value: "@" in front for the vertical direction.
    QString FaceName() const;
    // The global font table holds the value's face, or the picker gave its record.
    bool HasFace() const;
    // The value's code in the global font table, the face added from the
    // picker's record when missing; 0 for none.
    UINT FontCode();
    static CFontComboBox::FontSource& Source();

    UINT m_direction;
    QStringList m_names;
    // The record of the face last chosen in the picker.
    bool m_picked = false;
    QString m_pickedFace;
    CDrawFont m_pickedFont;
};
