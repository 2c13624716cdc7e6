/*
 * Runs three pickers through one scheme: look a code up in its table, pass the name found to the
 * shared fill routine, and later search the table for the chosen text. No code is stored in the
 * widget, so a name changed in the table after filling no longer leads back to its code.
 * CDrawCode::c_pCode must be set before filling or reading a choice.
 */
#include "figures/widgets/CPenAttrCombo.h"

#include "figures/codes/CDrawCode.h"
#include "figures/widgets/PickerFill.h"
#include "figures/widgets/PickerImageStrip.h"

namespace {

// These heights agree with the strip heights in PickerImageStrip, so the icons keep their drawn
// size; change both together.
constexpr int kColorImageHeight = 12;
constexpr int kPenTypeImageHeight = 3;
constexpr int kPenWidthImageHeight = 12;

}  // namespace

CPenAttrCombo::CPenAttrCombo(QWidget* parent) : QComboBox(parent) {}

void CPenAttrCombo::InitColComboBox(UINT colorCode)
{
    CDrawColor color;
    CDrawCode::c_pCode->SearchColorData(colorCode, color);
    PickerFill::Fill(*this, PickerItems::Colors(), PickerImageStrip::kColors, kColorImageHeight,
                     color.ColorShowName());
}

void CPenAttrCombo::InitTypComboBox(UINT penTypeCode)
{
    CDrawPenType penType;
    CDrawCode::c_pCode->SearchPnTypData(penTypeCode, penType);
    PickerFill::Fill(*this, PickerItems::PenTypes(), PickerImageStrip::kPenTypes, kPenTypeImageHeight,
                     penType.PenTypeShowName());
}

void CPenAttrCombo::InitWdtComboBox(UINT penWidthCode)
{
    CDrawPenWidth penWidth;
    CDrawCode::c_pCode->SearchPnWdtData(penWidthCode, penWidth);
    PickerFill::Fill(*this, PickerItems::PenWidths(), PickerImageStrip::kPenWidths, kPenWidthImageHeight,
                     penWidth.PenWidthName());
}

UINT CPenAttrCombo::SelectColCode() const
{
    return currentIndex() < 0 ? 0 : CDrawCode::c_pCode->SearchColorCode(currentText());
}

UINT CPenAttrCombo::SelectTypCode() const
{
    return currentIndex() < 0 ? 0 : CDrawCode::c_pCode->SearchPnTypCode(currentText());
}

UINT CPenAttrCombo::SelectWdtCode() const
{
    return currentIndex() < 0 ? 0 : CDrawCode::c_pCode->SearchPnWdtCode(currentText());
}
