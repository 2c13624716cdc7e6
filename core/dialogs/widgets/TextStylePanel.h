#pragma once
// The attributes of texts as the text windows show them: the four sizes in
// mm, italic, bold, underline, the writing direction, the base point, the
// font, the character set, the colour, and a preview of the font. A
// direction whose font list lacks the chosen face falls back to
// "ＭＳ ゴシック" or "@ＭＳ ゴシック"; a new face offers character set 128 when
// it has it. Every control is named after its control ID. The signals
// report what the user does (never the filling at opening), each after the
// panel has brought itself up to date.

#include "core/dialogs/widgets/FontPreviewControls.h"
#include "core/document/DocumentDialogs.h"
#include "figures/widgets/CFontComboBox.h"

#include <QWidget>

class CPenAttrCombo;
class QCheckBox;
class QLineEdit;
class QRadioButton;

class TextStylePanel : public QWidget {
    Q_OBJECT
public:
    // Check boxes, in the order of the styleClicked signal.
    enum Style { italic = 0, bold = 1, underline = 2 };

    TextStylePanel(const TextStyleValues& values, const CFontComboBox::FontSource& fonts, QWidget* parent);

    // The four sizes; false, with the field to mend focused and its
    // prompt shown, for an entry that is not a number.
    bool TakeSizes(double sizes[4]) const;
    // The first checked base point, 1 to 9; 0 for none.
    UINT BasePoint() const;
    UINT Direction() const { return m_direction; }
    BOOL IsStyleOn(Style style) const;
    BYTE Charset() const;
    UINT ColorCode() const;
    // The chosen face joins the process-wide font table (once; not past
    // its limit); its code there.
    UINT SelectFontCode() const;

signals:
    void sizeEdited(int index);
    void styleClicked(int style);
    void directionChanged();
    void basePointClicked();
    void fontChosen();
    void charsetChosen();
    void colorChosen();

private:
    void OnBnClickedRadioDirect(int index);
    void OnCbnSelchangeCmbFont();
    void OnCbnSelchangeCmbCharset();
    void OnStyleChanged();

    UINT m_direction = 1;
    QLineEdit* m_sizes[4] = {};
    QCheckBox* m_styles[3] = {};
    QRadioButton* m_directions[2] = {};
    QRadioButton* m_basePoints[9] = {};
    FontPreviewControls m_fontPreview;
    CPenAttrCombo* m_color = nullptr;
};
