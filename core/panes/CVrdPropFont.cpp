/*
 * Builds a property grid row whose value is a font face name and turns that name into a code of
 * the global table CDrawCode::c_pCode. The constructor takes its choices from a temporary
 * CFontComboBox, OnEdit refills the picker the user sees, and OnEndEdit keeps the chosen text
 * together with the picker's font record. SetPropValueToDoc then goes through FontCode, HasFace
 * and FaceName to reach the code for the document. The font source is one static object shared by
 * the rows, so it has to be set before the rows and pickers that should use it are created.
 */
#include "core/panes/CVrdPropFont.h"

#include "core/document/CVrdDoc.h"
#include "core/panes/PropertyGridCtrl.h"
#include "figures/codes/CDrawCode.h"
#include "figures/codes/FontFaceCollector.h"

#include <QAbstractItemView>
#include <QPainter>

#include <algorithm>

namespace {

constexpr DWORD kFontId = 18;
const QChar kVerticalMark = QLatin1Char('@');

void UseSource(CFontComboBox& combo, const CFontComboBox::FontSource& source)
{
    // An empty source is not passed on, so the combo keeps the one it was built with.
    if (source) {
        combo.SetFontSource(source);
    }
}

}  // namespace

CFontComboBox::FontSource& CFontProp::Source()
{
    static CFontComboBox::FontSource source;
    return source;
}

CFontComboBox::FontSource CFontProp::SetFontSource(CFontComboBox::FontSource source)
{
    // The old source is moved out before the new one is stored, so a caller can hand the result
    // back later to restore it.
    CFontComboBox::FontSource previous = std::move(Source());
    Source() = std::move(source);
    return previous;
}

CFontProp::CFontProp(const QString& caption, const QString& value, UINT direction, const QString& description,
                     DWORD id)
    : CVrdProperty(caption, value, description, id), m_direction(direction)
{
    // A hidden picker lists the faces once; it lives only here.
    CFontComboBox picker;
    picker.setEnabled(false);
    UseSource(picker, Source());
    picker.InitFontCombo(value, static_cast<int>(direction));
    for (int i = 0; i < picker.count(); ++i) {
        m_names.append(picker.itemText(i));
        AddOption(picker.itemText(i));
    }
    AllowEdit(FALSE);
}

QString CFontProp::FaceName() const
{
    QString face = GetValue().toString();
    // With direction 2 the value "Arial" becomes "@Arial". A value that already has an "@"
    // anywhere is left alone, so the mark is not doubled.
    if (m_direction == FontFaceCollector::kVertical && !face.contains(kVerticalMark)) {
        face.prepend(kVerticalMark);
    }
    return face;
}

void CFontProp::OnDrawValue(QPainter& painter, const QRect& rect)
{
    // A face chosen for a vertical text is held as shown, without "@".
    const QString value = GetValue().toString();
    // The null test must stay ahead of the lookup, which goes through the pointer. The lookup
    // takes FaceName() and not the shown text, because a vertical face is searched with its "@".
    if (value.isEmpty() || CDrawCode::c_pCode == nullptr || CDrawCode::c_pCode->SearchFontsCode(FaceName()) == 0 ||
        m_names.isEmpty()) {
        return;
    }
    QString shown = value;
    if (const qsizetype mark = shown.indexOf(kVerticalMark); mark >= 0) {
        shown.remove(mark, 1);
    }
    if (!m_names.contains(shown)) {
        return;
    }
    painter.setFont(ValueFont());
    painter.drawText(rect.adjusted(4, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
}

QWidget* CFontProp::CreateEditor(QWidget* parent, const QRect& rect)
{
    return CreateCombo(parent, rect);
}

QComboBox* CFontProp::CreateCombo(QWidget* parent, const QRect& rect)
{
    auto* picker = new CFontComboBox(parent);
    // The list stays empty here; OnEdit fills it, and by then the source must be in place.
    UseSource(*picker, Source());
    picker->setGeometry(rect);
    return picker;
}

QLineEdit* CFontProp::CreateInPlaceEdit(QWidget* parent, const QRect& rect)
{
    (void)parent;
    (void)rect;
    return nullptr;
}

BOOL CFontProp::OnEdit(QWidget* editor)
{
    auto* picker = qobject_cast<CFontComboBox*>(editor);
    if (picker == nullptr) {
        return FALSE;
    }
    picker->clear();
    // Mixed fonts give an empty value and an empty list.
    if (GetValue().toString().isEmpty()) {
        return TRUE;
    }
    picker->InitFontCombo(FaceName(), static_cast<int>(m_direction));
    // For an empty list the row hint is -1, so both limits of 1 are needed: one keeps the divisor
    // positive, the other keeps at least one row visible.
    const int rowHeight = std::max(1, picker->view()->sizeHintForRow(0));
    picker->setMaxVisibleItems(std::max(1, (PropertyGridCtrl::kDropDownHeight - picker->height()) / rowHeight));
    return TRUE;
}

BOOL CFontProp::OnEndEdit(QWidget* editor, QVariant& value)
{
    auto* picker = qobject_cast<CFontComboBox*>(editor);
    if (picker == nullptr || picker->currentIndex() < 0) {
        return FALSE;
    }
    value = picker->currentText();
    // When the picker has no record m_picked turns false, so an older record is not used for the
    // new face.
    m_picked = picker->GetFontData(m_pickedFace, m_pickedFont) != FALSE;
    return TRUE;
}

bool CFontProp::HasFace() const
{
    const CDrawCode* table = CDrawCode::c_pCode;
    if (table == nullptr || GetValue().toString().isEmpty()) {
        return false;
    }
    const QString face = FaceName();
    // The record counts only while its face equals that of the value; a value changed since the
    // choice cannot bring in the wrong font.
    return table->SearchFontsCode(face) != 0 || (m_picked && m_pickedFace == face);
}

UINT CFontProp::FontCode()
{
    // HasFace also rules out a null table, which is why the pointer is used unchecked below. If
    // the first search then gives 0, the face must have matched the picked record, so m_pickedFont
    // is the right one to add.
    if (!HasFace()) {
        return 0;
    }
    CDrawCode* table = CDrawCode::c_pCode;
    const QString face = FaceName();
    UINT code = table->SearchFontsCode(face);
    if (code == 0) {
        // A full table refuses the face: the code stays 0.
        table->AddFontsData(m_pickedFont);
        code = table->SearchFontsCode(face);
    }
    return code;
}

void CFontProp::SetPropValueToDoc(CVrdDoc* document, DWORD id)
{
    if (document == nullptr || id != kFontId) {
        return;
    }
    if (const UINT code = FontCode(); code != 0) {
        document->SetObjFonCode(code);
    }
}

BOOL CFontProp::IsValueApplicable(const CVrdDoc* document, DWORD id) const
{
    (void)document;
    // This check only searches and leaves the table unchanged; a missing face is added in FontCode
    // during the write-back.
    return id == kFontId && HasFace() ? TRUE : FALSE;
}
