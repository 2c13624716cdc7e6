/*
 * Sets layer, color, pen type, width, font and arrow codes on the selected elements and reads back
 * the name of the code they share. A setter collects the selected IDs and, for each one, searches
 * the stores of a kind list until one holds it. A getter makes the same search without changing
 * anything, reduces the codes to one with CommonCode and looks up its name. Arrow codes are not
 * read from the elements: they sit in m_arrows under the element's ID and the end they belong to.
 * Codes are resolved to names through the document's layers or the CDrawCode tables.
 */
#include "core/document/CVrdDoc.h"

#include "core/document/PropertyPane.h"
#include "core/document/StoreHolds.h"
#include "figures/elements/CDotMarker.h"
#include "figures/elements/CJChar.h"

#include <algorithm>
#include <functional>
#include <type_traits>

namespace {

// An empty tag: passing a value of it lets a function template deduce the listed kinds as a pack.
template <class... Kinds>
struct KindList {};

// The kinds that carry each attribute code. Compound figures are set but
// never read: their code is not that of their members. Texts have no pen;
// solid fills have a width but no pen type.
using LayerColorSetKinds =
    KindList<CDotMarker, CDSline, CDCline, CDCircle, CDArc, CDEllipse, CDEllipseArc, CDSpline, CJChar, CCompFigure,
             CLineMeasure, CAngleMeasure, CRadiusMeasure, CDiametMeasure, CDrawerLine, CHatchPaint, CHatchValue>;
using LayerColorGetKinds =
    KindList<CDotMarker, CDSline, CDCline, CDCircle, CDArc, CDEllipse, CDEllipseArc, CDSpline, CJChar, CLineMeasure,
             CAngleMeasure, CRadiusMeasure, CDiametMeasure, CDrawerLine, CHatchPaint, CHatchValue>;
using PenTypeSetKinds =
    KindList<CDotMarker, CDSline, CDCline, CDCircle, CDArc, CDEllipse, CDEllipseArc, CDSpline, CCompFigure,
             CLineMeasure, CAngleMeasure, CRadiusMeasure, CDiametMeasure, CDrawerLine, CHatchValue>;
using PenSetWidthKinds =
    KindList<CDotMarker, CDSline, CDCline, CDCircle, CDArc, CDEllipse, CDEllipseArc, CDSpline, CCompFigure,
             CLineMeasure, CAngleMeasure, CRadiusMeasure, CDiametMeasure, CDrawerLine, CHatchPaint, CHatchValue>;
using PenGetKinds =
    KindList<CDotMarker, CDSline, CDCline, CDCircle, CDArc, CDEllipse, CDEllipseArc, CDSpline, CLineMeasure,
             CAngleMeasure, CRadiusMeasure, CDiametMeasure, CDrawerLine, CHatchPaint, CHatchValue>;
using FontKinds = KindList<CJChar, CLineMeasure, CAngleMeasure, CRadiusMeasure, CDiametMeasure, CDrawerLine>;
using ArrowKinds = KindList<CDSline, CDCline, CDArc, CDEllipseArc, CDSpline>;

// f(element) for the element with the ID in the first store of the list that
// holds it; true when one did.
template <class Stores, class F, class... Kinds>
bool VisitFirst(Stores& stores, UINT id, KindList<Kinds...>, F&& f)
{
    // The fold below visits every kind and cannot break off, so this flag turns the remaining
    // kinds into no-ops after the first hit. It also ensures that f runs at most once per call.
    bool found = false;
    auto tryKind = [&](auto& map) {
        if (!found) {
            // The pointer leads into the store, so a setter's f changes the stored element in
            // place.
            if (auto* element = map.PLookup(id)) {
                found = true;
                f(*element);
            }
        }
    };
    (WithStore<Kinds>(stores, tryKind), ...);
    return found;
}

// Inside a generic lambda decltype(e) is a reference type; without remove_cvref_t it would match
// no kind.
template <class T, class... Kinds>
constexpr bool kIsOneOf = (std::is_same_v<std::remove_cvref_t<T>, Kinds> || ...);

// The code common to the selection. One ID: its code, 0 when no store of the
// row holds it. Several: a running code that an ID without one leaves as it
// was; any difference from the first ID's gives 0.
UINT CommonCode(const CUIntArray& ids, UINT singleDefault, const std::function<bool(UINT, UINT&)>& codeOf)
{
    if (ids.GetSize() == 1) {
        // Stays at singleDefault when codeOf finds nothing, because codeOf writes its second
        // argument only on a hit.
        UINT code = singleDefault;
        codeOf(ids[0], code);
        return code;
    }
    // Codes 3, none, 3 keep running at 3 and return 3. Codes none, 3 set common to 0 from the
    // first ID, then 3 differs and the result is 0. The order of the IDs therefore matters when
    // some have no code.
    UINT running = 0;
    UINT common = 0;
    for (qsizetype i = 0; i < ids.GetSize(); ++i) {
        codeOf(ids[i], running);
        if (i == 0) {
            common = running;
        } else if (running != common) {
            // 0 doubles as the answer for mixed codes; NameCode and NameArrow both turn it into an
            // empty name and FALSE.
            return 0;
        }
    }
    return common;
}

// Names the code when it is in range and the table holds it; TRUE when the
// name is then not empty.
BOOL NameCode(UINT code, UINT lastCode, const std::function<QString(UINT)>& nameOf, QString& name)
{
    // Cleared first, so a code out of range or missing from the table cannot leave the caller's
    // old text behind.
    name.clear();
    if (code >= 1 && code <= lastCode) {
        name = nameOf(code);
    }
    return name.isEmpty() ? FALSE : TRUE;
}

}  // namespace

// --- Attribute-code setters ---

namespace {

// Applies change to each selected element whose kind is listed; an ID found in none of those
// stores is skipped silently, which is how one command can run over a mixed selection.
template <class Stores, class F, class... Kinds>
void ChangeSelected(Stores& stores, const CUIntArray& ids, KindList<Kinds...> kinds, F&& change)
{
    for (qsizetype i = 0; i < ids.GetSize(); ++i) {
        VisitFirst(stores, ids[i], kinds, change);
    }
}

}  // namespace

void CVrdDoc::SetObjLayCode(UINT code)
{
    CUIntArray ids;
    // The result can be ignored here: with nothing selected ids stays empty and the loop does no
    // work.
    SelectDataIDArray(ids);
    ChangeSelected(m_stores, ids, LayerColorSetKinds{}, [code](auto& e) { e.ChangeLayerCode(code); });
}

void CVrdDoc::SetObjColCode(UINT code)
{
    CUIntArray ids;
    SelectDataIDArray(ids);
    ChangeSelected(m_stores, ids, LayerColorSetKinds{}, [code](auto& e) { e.ChangeColorCode(code); });
}

// Besides storing the code this rebuilds the draw elements, which the layer, color and width
// setters do not do.
void CVrdDoc::SetObjTypCode(UINT code)
{
    CUIntArray ids;
    SelectDataIDArray(ids);
    // m_drawScale is signed; a negative value cast directly to UINT would become a huge scale, so
    // it is raised to 0 first.
    const UINT drawScale = static_cast<UINT>(std::max(m_drawScale, 0));
    ChangeSelected(m_stores, ids, PenTypeSetKinds{}, [&](auto& e) {
        // Must come before the rebuild below, which has to see the new pen type.
        e.ChangeTypeCode(code);
        // The dashes are part of the draw elements.
        if constexpr (!kIsOneOf<decltype(e), CDotMarker, CCompFigure>) {
            e.InitializeDrawElements(kWindowScale, drawScale, LayerOrDefault(e.LayerCode()), nullptr);
        }
    });
}

void CVrdDoc::SetObjWdtCode(UINT code)
{
    CUIntArray ids;
    SelectDataIDArray(ids);
    ChangeSelected(m_stores, ids, PenSetWidthKinds{}, [code](auto& e) { e.ChangeWidthCode(code); });
}

void CVrdDoc::SetObjFonCode(UINT code)
{
    CUIntArray ids;
    // Leaves early so that the font table is not updated when no element could have changed.
    if (!SelectDataIDArray(ids)) {
        return;
    }
    ChangeSelected(m_stores, ids, FontKinds{}, [code](auto& e) { e.ChangeFontCode(code); });
    // Runs once after the whole selection has its new code, not once per element.
    UpdateFontsTableGlobalToDoc();
}

void CVrdDoc::SetObjSrtArCode(UINT code)
{
    CUIntArray ids;
    SelectDataIDArray(ids);
    for (qsizetype i = 0; i < ids.GetSize(); ++i) {
        const UINT id = ids[i];
        // The empty callback makes VisitFirst a plain membership test: only an ID held by one of
        // the ArrowKinds stores gets an arrow entry, so circles, texts and hatchings are passed
        // over.
        if (VisitFirst(m_stores, id, ArrowKinds{}, [](auto&) {})) {
            m_arrows.Set(id, code, kStartArrow, [this](UINT owner) { return IsArrowOwnerLive(owner); });
        }
    }
}

// Works as SetObjSrtArCode does; only the end handed to m_arrows differs.
void CVrdDoc::SetObjEndArCode(UINT code)
{
    CUIntArray ids;
    SelectDataIDArray(ids);
    for (qsizetype i = 0; i < ids.GetSize(); ++i) {
        const UINT id = ids[i];
        if (VisitFirst(m_stores, id, ArrowKinds{}, [](auto&) {})) {
            m_arrows.Set(id, code, kEndArrow, [this](UINT owner) { return IsArrowOwnerLive(owner); });
        }
    }
}

// --- Attribute-code getters ---

namespace {

// Wraps a member read such as LayerCode() as the callback CommonCode expects. The stores are
// captured by reference, so the function returned must not outlive them; kinds and code are
// copied. When no store holds the ID, value is left alone, which the running code in CommonCode
// relies on.
template <class Stores, class Kinds, class Code>
std::function<bool(UINT, UINT&)> CodeReader(const Stores& stores, Kinds kinds, Code code)
{
    return [&stores, kinds, code](UINT id, UINT& value) {
        return VisitFirst(stores, id, kinds, [&](const auto& e) { value = code(e); });
    };
}

}  // namespace

// TRUE with the name when the selection agrees on one layer. Unlike the color, pen and font
// getters it takes the name from the document's own layers, not from CDrawCode.
BOOL CVrdDoc::GetObjLayCode(QString& name) const
{
    CUIntArray ids;
    // With nothing selected name keeps the caller's text; it is cleared only once NameCode or
    // NameArrow is reached.
    if (!SelectDataIDArray(ids)) {
        return FALSE;
    }
    const UINT code = CommonCode(ids, 0, CodeReader(m_stores, LayerColorGetKinds{},
                                                    [](const auto& e) { return e.LayerCode(); }));
    return NameCode(code, CDrawCode::kMaxLayers, [this](UINT c) {
        const CDrawLayer* layer = FindLayer(c);
        // A code without a layer record gives an empty name, which NameCode reports as FALSE.
        return layer ? layer->LayerName() : QString();
    }, name);
}

// Follows the steps of GetObjLayCode, but the name comes from the color table shared through
// CDrawCode.
BOOL CVrdDoc::GetObjColCode(QString& name) const
{
    CUIntArray ids;
    if (!SelectDataIDArray(ids)) {
        return FALSE;
    }
    const UINT code = CommonCode(ids, 0, CodeReader(m_stores, LayerColorGetKinds{},
                                                    [](const auto& e) { return e.ColorCode(); }));
    return NameCode(code, CDrawCode::kMaxColors, [](UINT c) {
        CDrawColor color;
        // The search fills the local record and reports success; on a miss the record is not read
        // and the name stays empty.
        return CDrawCode::c_pCode->SearchColorData(c, color) ? color.ColorShowName() : QString();
    }, name);
}

// Texts are not among PenGetKinds, so a text selected alone has code 0 and gives FALSE.
BOOL CVrdDoc::GetObjTypCode(QString& name) const
{
    CUIntArray ids;
    if (!SelectDataIDArray(ids)) {
        return FALSE;
    }
    const UINT code =
        CommonCode(ids, 0, CodeReader(m_stores, PenGetKinds{}, [](const auto& e) { return e.TypeCode(); }));
    return NameCode(code, CDrawCode::kMaxPenTypes, [](UINT c) {
        CDrawPenType type;
        return CDrawCode::c_pCode->SearchPnTypData(c, type) ? type.PenTypeShowName() : QString();
    }, name);
}

BOOL CVrdDoc::GetObjWdtCode(QString& name) const
{
    CUIntArray ids;
    if (!SelectDataIDArray(ids)) {
        return FALSE;
    }
    const UINT code =
        CommonCode(ids, 0, CodeReader(m_stores, PenGetKinds{}, [](const auto& e) { return e.WidthCode(); }));
    return NameCode(code, CDrawCode::kMaxPenWidths, [](UINT c) {
        CDrawPenWidth width;
        return CDrawCode::c_pCode->SearchPnWdtData(c, width) ? width.PenWidthName() : QString();
    }, name);
}

// Elements without a font, such as lines, do not by themselves make the fonts count as different
// unless one comes first in the selection.
BOOL CVrdDoc::GetObjFonCode(QString& name) const
{
    CUIntArray ids;
    if (!SelectDataIDArray(ids)) {
        return FALSE;
    }
    const UINT code =
        CommonCode(ids, 0, CodeReader(m_stores, FontKinds{}, [](const auto& e) { return e.FontCode(); }));
    return NameCode(code, CDrawCode::kMaxFonts, [](UINT c) {
        CDrawFont font;
        return CDrawCode::c_pCode->SearchFontsData(c, font) ? font.FontFaceName() : QString();
    }, name);
}

namespace {

// Unlike NameCode this has no upper limit: any nonzero code goes to SearchArrowData, whose result
// decides. Code 0 is turned away beforehand because CommonCode uses it for mixed selections.
BOOL NameArrow(UINT code, QString& name)
{
    name.clear();
    CArrowShape arrow;
    if (code != 0 && CDrawCode::c_pCode->SearchArrowData(code, arrow)) {
        name = arrow.ShapeShowName();
    }
    return name.isEmpty() ? FALSE : TRUE;
}

}  // namespace

BOOL CVrdDoc::GetObjSrtArCode(QString& name) const
{
    CUIntArray ids;
    if (!SelectDataIDArray(ids)) {
        return FALSE;
    }
    // Looks up m_arrows by ID without checking the kind. A lone ID without a start entry yields
    // kNoArrow; among several it takes over the code of the ID before it, or 0 when it is the
    // first.
    const UINT code = CommonCode(ids, kNoArrow, [this](UINT id, UINT& value) {
        return m_arrows.Find(id, kStartArrow, value) != FALSE;
    });
    return NameArrow(code, name);
}

// The counterpart of GetObjSrtArCode for the other end, with the same treatment of IDs that have
// no entry.
BOOL CVrdDoc::GetObjEndArCode(QString& name) const
{
    CUIntArray ids;
    if (!SelectDataIDArray(ids)) {
        return FALSE;
    }
    const UINT code = CommonCode(ids, kNoArrow, [this](UINT id, UINT& value) {
        return m_arrows.Find(id, kEndArrow, value) != FALSE;
    });
    return NameArrow(code, name);
}

// --- Property pane ---

void CVrdDoc::UpdateProperty()
{
    // A document can exist without a pane, and there is then nothing to refresh.
    if (!m_propertyPane) {
        return;
    }
    // Set before the refresh, so that the pane does not update itself from a document it was given
    // earlier.
    m_propertyPane->SetActiveDocument(this);
    m_propertyPane->UpdatePropWnd();
}
