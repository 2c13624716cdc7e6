/*
 * Shows a pen or arrow attribute as sample image and name, and writes a chosen name back to the
 * document as a table code. A PickerPropertyData in each row does the shared work by its Kind:
 * Load collects the names once, Draw goes from name to code to index, and Fill prepares the
 * drop-down. CPickerPropBase forwards the grid's calls to it, and the five derived rows add their
 * kind and the document setters for their IDs. No code is stored in a row; it is looked up by name
 * in CDrawCode::c_pCode each time, with 0 standing for none.
 */
#include "core/panes/CVrdPropPickers.h"

#include "core/document/CVrdDoc.h"
#include "core/panes/PropertyGridCtrl.h"
#include "figures/codes/CDrawCode.h"
#include "figures/codes/PickerItems.h"
#include "figures/widgets/CArrowMarkCombo.h"
#include "figures/widgets/CPenAttrCombo.h"
#include "figures/widgets/PickerImageStrip.h"

#include <QAbstractItemView>
#include <QPainter>

#include <algorithm>

namespace {

using Kind = PickerPropertyData::Kind;

constexpr int kImageHeight = 12;
constexpr int kPenTypeImageHeight = 3;
// Offsets inside the image rectangle (the value cell's first 48 pixels
// less one on every side); the thin line-type samples sit lower.
constexpr int kImageLeftInset = 2;
constexpr int kImageTopInset = 2;
// A 3-pixel sample placed at 6 covers offsets 6 to 8, about the middle of the offsets 2 to 13 that
// a 12-pixel sample placed at 2 covers.
constexpr int kPenTypeImageTopInset = 6;
constexpr int kNameGap = 9;

// The two arrow kinds have a strip each, although they share names and codes. The return after the
// switch serves only a value outside the enumeration.
int StripOf(Kind kind)
{
    switch (kind) {
    case Kind::color: return PickerImageStrip::kColors;
    case Kind::penType: return PickerImageStrip::kPenTypes;
    case Kind::penWidth: return PickerImageStrip::kPenWidths;
    case Kind::leftArrow: return PickerImageStrip::kLeftArrows;
    case Kind::rightArrow: return PickerImageStrip::kRightArrows;
    }
    return 0;
}

std::vector<PickerItems::Item> ItemsOf(Kind kind)
{
    switch (kind) {
    case Kind::color: return PickerItems::Colors();
    case Kind::penType: return PickerItems::PenTypes();
    case Kind::penWidth: return PickerItems::PenWidths();
    case Kind::leftArrow:
    case Kind::rightArrow: return PickerItems::Arrows();
    }
    return {};
}

int ImageHeightOf(Kind kind)
{
    return kind == Kind::penType ? kPenTypeImageHeight : kImageHeight;
}

bool IsPenKind(Kind kind)
{
    return kind == Kind::color || kind == Kind::penType || kind == Kind::penWidth;
}

}  // namespace

// --- PickerPropertyData ---

PickerPropertyData::PickerPropertyData(Kind kind) : m_kind(kind) {}

// Names and row choices are appended in one loop and so keep the same order, on which the indexes
// in Draw rely. Nothing is cleared first, so a second call would list each name twice.
void PickerPropertyData::Load(PropertyGridProperty& row)
{
    m_strip = PickerImageStrip::Strip(StripOf(m_kind));
    for (const PickerItems::Item& item : ItemsOf(m_kind)) {
        m_names.append(item.text);
        row.AddOption(item.text);
    }
    row.AllowEdit(FALSE);
}

// Both arrow kinds search the same table, so a name gives the same code at either end. A missing
// table gives 0 just like an empty name, and callers need no null test of their own.
UINT PickerPropertyData::CodeOf(const QString& name) const
{
    const CDrawCode* code = CDrawCode::c_pCode;
    if (code == nullptr || name.isEmpty()) {
        return 0;
    }
    switch (m_kind) {
    case Kind::color: return code->SearchColorCode(name);
    case Kind::penType: return code->SearchPnTypCode(name);
    case Kind::penWidth: return code->SearchPnWdtCode(name);
    case Kind::leftArrow:
    case Kind::rightArrow: return code->SearchArrowCode(name);
    }
    return 0;
}

int PickerPropertyData::IndexOf(UINT code) const
{
    if (code == 0) {
        return -1;
    }
    int index = static_cast<int>(code) - 1;
    // Codes start at 1 and indexes at 0, and the reserved line type takes up no place in the list.
    // With 16 reserved, code 15 gives index 14, while code 17 gives 16 and then 15, closing the
    // gap.
    if (m_kind == Kind::penType && code > PickerItems::kReservedPenType) {
        --index;
    }
    return index;
}

void PickerPropertyData::Draw(QPainter& painter, const QRect& rect, const QString& value) const
{
    // Without a strip the name is not drawn either.
    if (value.isEmpty() || m_strip.isNull()) {
        return;
    }
    const int index = IndexOf(CodeOf(value));
    // A code whose index lies past the names (a table with gaps) shows
    // nothing rather than another code's name.
    if (index < 0 || index >= m_names.size()) {
        return;
    }
    const QRect imageRect(rect.left() + 1, rect.top() + 1, PickerImageStrip::kImageWidth - 2, rect.height() - 2);
    const int imageHeight = ImageHeightOf(m_kind);
    const QIcon image = PickerImageStrip::Icon(m_strip, index);
    // A missing single image leaves its space blank, and the name is still drawn in its usual
    // place.
    if (!image.isNull()) {
        const int top = imageRect.top() + (m_kind == Kind::penType ? kPenTypeImageTopInset : kImageTopInset);
        painter.drawPixmap(QPoint(imageRect.left() + kImageLeftInset, top),
                           image.pixmap(QSize(PickerImageStrip::kImageWidth, imageHeight)));
    }
    QRect nameRect = rect;
    // In a cell that starts at x = 0 the image rectangle starts at 1 and is 46 wide, so the name
    // starts at 1 + 46 + 9 = 56. The right edge of the cell is kept.
    nameRect.setLeft(imageRect.left() + imageRect.width() + kNameGap);
    painter.drawText(nameRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, m_names.at(index));
}

QComboBox* PickerPropertyData::CreateCombo(QWidget* parent, const QRect& rect) const
{
    QComboBox* combo = nullptr;
    // The class created here must be the one Fill casts to for the same kind; otherwise Fill
    // returns FALSE and the list stays empty. The parent widget owns the combo.
    if (IsPenKind(m_kind)) {
        combo = new CPenAttrCombo(parent);
    } else {
        combo = new CArrowMarkCombo(parent);
    }
    combo->setGeometry(rect);
    return combo;
}

BOOL PickerPropertyData::Fill(QWidget* editor, const QString& value) const
{
    // The value's own code is preselected, so that leaving the list
    // without a choice changes nothing.
    const UINT code = CodeOf(value);
    QComboBox* combo = nullptr;
    // Both the widget's class and the row's kind must fit, so an arrow row never fills a pen
    // picker. The list is cleared first because the same editor may be filled again, and old
    // entries would stay in front of the new ones.
    if (auto* pen = qobject_cast<CPenAttrCombo*>(editor); pen != nullptr && IsPenKind(m_kind)) {
        pen->clear();
        if (m_kind == Kind::color) {
            pen->InitColComboBox(code);
        } else if (m_kind == Kind::penType) {
            pen->InitTypComboBox(code);
        } else {
            pen->InitWdtComboBox(code);
        }
        combo = pen;
    } else if (auto* arrow = qobject_cast<CArrowMarkCombo*>(editor); arrow != nullptr && !IsPenKind(m_kind)) {
        arrow->clear();
        if (m_kind == Kind::leftArrow) {
            arrow->InitArrLftComboBox(code);
        } else {
            arrow->InitArrRitComboBox(code);
        }
        combo = arrow;
    } else {
        return FALSE;
    }
    // The open list, with the field above it, is at most 105 pixels high.
    const int rowHeight = std::max(1, combo->view()->sizeHintForRow(0));
    // With 105 pixels in all, a field 21 high and rows of 14, (105 - 21) / 14 gives 6 visible
    // rows. The limits of 1 cover an empty list, whose row hint is -1, and a field that leaves no
    // room for a row.
    combo->setMaxVisibleItems(std::max(1, (PropertyGridCtrl::kDropDownHeight - combo->height()) / rowHeight));
    return TRUE;
}

// --- CPickerPropBase ---

CPickerPropBase::CPickerPropBase(Kind kind, const QString& caption, const QString& value, const QString& description, DWORD id)
    : CVrdProperty(caption, value, description, id), m_data(kind)
{
    // The base row and m_data are both complete at this point, which Load needs: it adds the
    // choices to the row and picks names and strip by the kind.
    m_data.Load(*this);
}

UINT CPickerPropBase::ValueCode() const
{
    return m_data.CodeOf(GetValue().toString());
}

void CPickerPropBase::OnDrawValue(QPainter& painter, const QRect& rect)
{
    // Draw sets no font of its own, so the value font has to be on the painter before the call.
    painter.setFont(ValueFont());
    m_data.Draw(painter, rect, GetValue().toString());
}

QWidget* CPickerPropBase::CreateEditor(QWidget* parent, const QRect& rect)
{
    return CreateCombo(parent, rect);
}

QComboBox* CPickerPropBase::CreateCombo(QWidget* parent, const QRect& rect)
{
    return m_data.CreateCombo(parent, rect);
}

QLineEdit* CPickerPropBase::CreateInPlaceEdit(QWidget* parent, const QRect& rect)
{
    (void)parent;
    (void)rect;
    return nullptr;
}

BOOL CPickerPropBase::OnEdit(QWidget* editor)
{
    // The list is built anew from the current value at each edit, so the preselected entry follows
    // the value.
    return m_data.Fill(editor, GetValue().toString());
}

BOOL CPickerPropBase::IsValueApplicable(const CVrdDoc* document, DWORD id) const
{
    (void)document;
    (void)id;
    // Only the name decides here. The ID is matched later in SetPropValueToDoc, where an ID the
    // row does not know sets nothing.
    return ValueCode() != 0 ? TRUE : FALSE;
}

// --- The five rows ---

CPenColProp::CPenColProp(const QString& caption, const QString& value, const QString& description, DWORD id)
    : CPickerPropBase(Kind::color, caption, value, description, id)
{
}

void CPenColProp::SetPropValueToDoc(CVrdDoc* document, DWORD id)
{
    const UINT code = ValueCode();
    // An unknown or empty name has code 0 and stops here, so the document keeps its colour. The
    // other four rows begin with the same test.
    if (document == nullptr || code == 0) {
        return;
    }
    if (id == 2) {
        document->SetColorCode(code);
    } else if (id == 9) {
        document->SetObjColCode(code);
    }
}

CPenTypProp::CPenTypProp(const QString& caption, const QString& value, const QString& description, DWORD id)
    : CPickerPropBase(Kind::penType, caption, value, description, id)
{
}

void CPenTypProp::SetPropValueToDoc(CVrdDoc* document, DWORD id)
{
    const UINT code = ValueCode();
    if (document == nullptr || code == 0) {
        return;
    }
    // The ID alone tells the two targets apart: the same code goes to the current setting for 3
    // and to the selection for 16.
    if (id == 3) {
        document->SetPnTypCode(code);
    } else if (id == 16) {
        document->SetObjTypCode(code);
    }
}

CPenWdtProp::CPenWdtProp(const QString& caption, const QString& value, const QString& description, DWORD id)
    : CPickerPropBase(Kind::penWidth, caption, value, description, id)
{
}

void CPenWdtProp::SetPropValueToDoc(CVrdDoc* document, DWORD id)
{
    const UINT code = ValueCode();
    if (document == nullptr || code == 0) {
        return;
    }
    if (id == 4) {
        document->SetPnWdtCode(code);
    } else if (id == 17) {
        document->SetObjWdtCode(code);
    }
}

CArwMarkLeftProp::CArwMarkLeftProp(const QString& caption, const QString& value, const QString& description, DWORD id)
    : CPickerPropBase(Kind::leftArrow, caption, value, description, id)
{
}

void CArwMarkLeftProp::SetPropValueToDoc(CVrdDoc* document, DWORD id)
{
    const UINT code = ValueCode();
    if (document == nullptr || code == 0) {
        return;
    }
    // The left arrow picker belongs to the start of a line, so its code goes to the start setters.
    if (id == 6) {
        document->SetSrtArCode(code);
    } else if (id == 19) {
        document->SetObjSrtArCode(code);
    }
}

CArwMarkRightProp::CArwMarkRightProp(const QString& caption, const QString& value, const QString& description, DWORD id)
    : CPickerPropBase(Kind::rightArrow, caption, value, description, id)
{
}

void CArwMarkRightProp::SetPropValueToDoc(CVrdDoc* document, DWORD id)
{
    const UINT code = ValueCode();
    if (document == nullptr || code == 0) {
        return;
    }
    // The code comes from the same arrow table as in the left row; only these setters make it the
    // end arrow. Swapping them would still compile, since both rows pass a plain UINT.
    if (id == 7) {
        document->SetEndArCode(code);
    } else if (id == 20) {
        document->SetObjEndArCode(code);
    }
}
