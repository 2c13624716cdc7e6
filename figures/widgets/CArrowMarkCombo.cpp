/*
 * Turns an arrow code into its shown name to preselect an item, and the chosen item's text back
 * into a code. Both directions go through CDrawCode::c_pCode, which must be set before the list is
 * filled or a choice is read. The left and right variants differ only in the image strip.
 */
#include "figures/widgets/CArrowMarkCombo.h"

#include "figures/codes/CDrawCode.h"
#include "figures/widgets/PickerFill.h"
#include "figures/widgets/PickerImageStrip.h"

namespace {

constexpr int kArrowImageHeight = 12;

QString ShownNameOf(UINT arrowCode)
{
    CArrowShape arrow;
    CDrawCode::c_pCode->SearchArrowData(arrowCode, arrow);
    return arrow.ShapeShowName();
}

}  // namespace

CArrowMarkCombo::CArrowMarkCombo(QWidget* parent) : QComboBox(parent) {}

void CArrowMarkCombo::InitArrLftComboBox(UINT arrowCode)
{
    PickerFill::Fill(*this, PickerItems::Arrows(), PickerImageStrip::kLeftArrows, kArrowImageHeight,
                     ShownNameOf(arrowCode));
}

void CArrowMarkCombo::InitArrRitComboBox(UINT arrowCode)
{
    PickerFill::Fill(*this, PickerItems::Arrows(), PickerImageStrip::kRightArrows, kArrowImageHeight,
                     ShownNameOf(arrowCode));
}

UINT CArrowMarkCombo::SelectArrowMarkCode() const
{
    return currentIndex() < 0 ? 0 : CDrawCode::c_pCode->SearchArrowCode(currentText());
}
