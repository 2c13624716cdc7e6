/*
 * Passes grid values that were typed or chosen to the CVrdDoc setter that belongs to their
 * property ID. Numbers are read as double, a layer name is looked up in the document, and the
 * enumerated texts are matched by their position in the lists of ChoicesOf. These lists serve the
 * offered choices, TextOf and the write-back alike, so both directions stay in step. Each
 * write-back does nothing for a null document or an ID it does not handle.
 */
#include "core/panes/CVrdPropValues.h"

#include "core/document/CVrdDoc.h"

#include <array>

namespace {

constexpr DWORD kBasePointId = 53;
constexpr DWORD kDirectionId = 54;
constexpr DWORD kBoldId = 55;
constexpr DWORD kItalicId = 56;
constexpr DWORD kUnderlineId = 57;

// The position plus 1 is the document value: rows run from bottom to top and each from left to
// right, so the centre at position 4 is value 5. Reordering the texts would change the meaning of
// stored values.
const std::array<QString, 9> kBasePoints = {
    QStringLiteral("左・下"), QStringLiteral("中・下"), QStringLiteral("右・下"),
    QStringLiteral("左・中"), QStringLiteral("中・中"), QStringLiteral("右・中"),
    QStringLiteral("左・上"), QStringLiteral("中・上"), QStringLiteral("右・上")};

// The texts of an ID in document-value order (value 1 first for base
// point and direction, value 0 first for the three switches).
QStringList ChoicesOf(DWORD id)
{
    switch (id) {
    case kBasePointId: return QStringList(kBasePoints.begin(), kBasePoints.end());
    case kDirectionId: return {QStringLiteral("横書き"), QStringLiteral("縦書き")};
    case kBoldId: return {QStringLiteral("標準"), QStringLiteral("太字")};
    case kItalicId: return {QStringLiteral("標準"), QStringLiteral("斜体")};
    case kUnderlineId: return {QStringLiteral("なし"), QStringLiteral("あり")};
    default: return {};
    }
}

double NumberOf(const PropertyGridProperty& row)
{
    // A value that is no number comes out as 0, and the callers pass it on like a typed 0.
    return row.GetValue().toDouble();
}

}  // namespace

// --- CLayerProp ---

CLayerProp::CLayerProp(CVrdDoc* document, const QString& caption, const QString& value, const QString& description,
                       DWORD id)
    : CVrdProperty(caption, value, description, id)
{
    CDrawLayerMap layers;
    if (document == nullptr || !document->GetLayerTable(layers)) {
        return;
    }
    const UINT count = static_cast<UINT>(layers.GetCount());
    for (UINT code = 1; code <= count; ++code) {
        // A code without a layer is passed over, so there can be fewer choices than count.
        if (const CDrawLayer* layer = layers.PLookup(code)) {
            AddOption(layer->LayerName());
        }
    }
    AllowEdit(FALSE);
}

void CLayerProp::SetPropValueToDoc(CVrdDoc* document, DWORD id)
{
    if (document == nullptr || id != 8) {
        return;
    }
    // The name is searched anew in the document instead of using its place in the choices, which
    // may have skipped codes. An unknown name gives 0 and leaves the layer as it is.
    if (const UINT code = document->SearchLayerCode(GetValue().toString()); code != 0) {
        document->SetObjLayCode(code);
    }
}

BOOL CLayerProp::IsValueApplicable(const CVrdDoc* document, DWORD id) const
{
    // These are the same conditions that SetPropValueToDoc tests before it calls the setter; a
    // change to one needs the same change in the other.
    return document != nullptr && id == 8 && document->SearchLayerCode(GetValue().toString()) != 0 ? TRUE : FALSE;
}

// --- Cursor read-outs ---

CCoordinateXProp::CCoordinateXProp(const QString& caption, double value, const QString& description, DWORD id)
    : CVrdProperty(caption, value, description, id)
{
}

void CCoordinateXProp::SetPropValueToDoc(CVrdDoc* document, DWORD id)
{
    if (document != nullptr && id == 21) {
        // One typed value takes two calls: the state is switched on, then the number is handed
        // over. The Y, length and angle rows follow the same order.
        document->SetStateCoordX(TRUE);
        document->SetFixCoordX1(NumberOf(*this));
    }
}

CCoordinateYProp::CCoordinateYProp(const QString& caption, double value, const QString& description, DWORD id)
    : CVrdProperty(caption, value, description, id)
{
}

void CCoordinateYProp::SetPropValueToDoc(CVrdDoc* document, DWORD id)
{
    if (document != nullptr && id == 22) {
        document->SetStateCoordY(TRUE);
        document->SetFixCoordY1(NumberOf(*this));
    }
}

CLineLengthProp::CLineLengthProp(const QString& caption, double value, const QString& description, DWORD id)
    : CVrdProperty(caption, value, description, id)
{
}

void CLineLengthProp::SetPropValueToDoc(CVrdDoc* document, DWORD id)
{
    if (document != nullptr && id == 23) {
        document->SetStateLength(TRUE);
        document->SetFixLength1(NumberOf(*this));
    }
}

CLineAngleProp::CLineAngleProp(const QString& caption, double value, const QString& description, DWORD id)
    : CVrdProperty(caption, value, description, id)
{
}

void CLineAngleProp::SetPropValueToDoc(CVrdDoc* document, DWORD id)
{
    if (document != nullptr && id == 24) {
        document->SetStateAngle(TRUE);
        // The angle is passed on as typed, without being brought into one full turn here.
        document->SetFixAngle1(NumberOf(*this));
    }
}

// --- CDoubleValueProp ---

CDoubleValueProp::CDoubleValueProp(const QString& caption, double value, const QString& description, DWORD id)
    : CVrdProperty(caption, value, description, id)
{
}

void CDoubleValueProp::SetPropValueToDoc(CVrdDoc* document, DWORD id)
{
    if (document == nullptr) {
        return;
    }
    const double number = NumberOf(*this);
    switch (id) {
    case 25: document->SetObjXCoord1(number); break;
    // The IDs are not continuous: 26 to 31 have no case here and end in the default, which sets
    // nothing.
    case 32: document->SetObjYCoord1(number); break;
    case 33: document->SetObjXCoord2(number); break;
    case 34: document->SetObjYCoord2(number); break;
    case 35: document->SetObjRadius1(number); break;
    case 36: document->SetObjRadius2(number); break;
    case 37: document->SetObjSrtAng(number); break;
    case 38: document->SetObjSwpAng(number); break;
    case 39: document->SetObjEndAng(number); break;
    case 40: document->SetObjRotAng(number); break;
    case 50: document->SetObjHeight(number); break;
    case 51: document->SetObjWidth(number); break;
    case 52: document->SetObjSpace(number); break;
    default: break;
    }
}

// --- CUintValueProp ---

CUintValueProp::CUintValueProp(const QString& caption, const QString& value, const QString& description, DWORD id)
    : CVrdProperty(caption, value, description, id)
{
    // An ID without fixed texts gives an empty list and so no choices. Typing is not switched off
    // here, unlike in the layer row.
    for (const QString& choice : ChoicesOf(id)) {
        AddOption(choice);
    }
}

QString CUintValueProp::TextOf(DWORD id, UINT value)
{
    const QStringList choices = ChoicesOf(id);
    if (id == kBasePointId || id == kDirectionId) {
        // Base point 5 takes index 4 and gives "中・中"; 0 and 10 lie outside the range and give an
        // empty text. The range test must come first, because at() needs a valid index.
        return value >= 1 && value <= static_cast<UINT>(choices.size()) ? choices.at(static_cast<int>(value) - 1)
                                                                         : QString();
    }
    if (choices.isEmpty()) {
        return QString();
    }
    // Any value other than 0 counts as on, so a bold value of 700 shows "太字" just as 1 does.
    return choices.at(value != 0 ? 1 : 0);
}

void CUintValueProp::SetPropValueToDoc(CVrdDoc* document, DWORD id)
{
    if (document == nullptr) {
        return;
    }
    const QString text = GetValue().toString();
    // Position of the text among the choices; texts that are none take the
    // first choice, but for the underline, which then stays as it is.
    const int position = ChoicesOf(id).indexOf(text);
    switch (id) {
    // The reverse of TextOf: "右・中" stands at position 5 and is stored as 6. A text that is not
    // found has position -1 and is stored as 1.
    case kBasePointId: document->SetObjBasePt(position >= 0 ? static_cast<UINT>(position) + 1 : 1); break;
    case kDirectionId: document->SetObjDirect(position >= 0 ? static_cast<UINT>(position) + 1 : 1); break;
    // Position -1 fails the comparison just like 0, so an unknown text switches bold off.
    case kBoldId: document->SetObjWeight(position == 1 ? TRUE : FALSE); break;
    case kItalicId: document->SetObjItalic(position == 1 ? TRUE : FALSE); break;
    case kUnderlineId:
        if (position >= 0) {
            document->SetObjUndLn(position == 1 ? TRUE : FALSE);
        }
        break;
    default: break;
    }
}

BOOL CUintValueProp::IsValueApplicable(const CVrdDoc* document, DWORD id) const
{
    (void)document;
    // The underline alone has no fallback in SetPropValueToDoc, so an unknown text has to be
    // turned down here. The other IDs of this row take the first choice instead and always apply.
    if (id == kUnderlineId) {
        return ChoicesOf(id).contains(GetValue().toString()) ? TRUE : FALSE;
    }
    return TRUE;
}

// --- CStringValueProp ---

CStringValueProp::CStringValueProp(const QString& caption, const QString& value, const QString& description, DWORD id)
    : CVrdProperty(caption, value, description, id)
{
}

void CStringValueProp::SetPropValueToDoc(CVrdDoc* document, DWORD id)
{
    if (document != nullptr && id == 49) {
        // An empty text is passed on too, unlike an unknown layer name, which is dropped.
        document->SetObjString(GetValue().toString());
    }
}
