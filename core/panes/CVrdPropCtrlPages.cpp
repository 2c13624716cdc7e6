// The pages of the property grid: which rows each selection shows, in order.

#include "core/panes/CVrdPropCtrl.h"

#include "core/document/CVrdDoc.h"
#include "core/panes/CVrdPropFont.h"
#include "core/panes/CVrdPropPickers.h"
#include "core/panes/CVrdPropValues.h"
#include "figures/elements/CDotMarker.h"
#include "figures/elements/CJChar.h"

namespace {

const QString kAttributeGroup = QStringLiteral("属性");
const QString kGeometryGroup = QStringLiteral("幾何要素");
// Writing directions as GetObjDirect reports them and as the font row takes them. Neither may
// become 0, which ElementAttributes reads as "no font row".
constexpr UINT kHorizontal = 1;
constexpr UINT kVertical = 2;

using NameGetter = BOOL (CVrdDoc::*)(QString&) const;

// Turns a getter with an output parameter into a value, so that a row can be built in one
// expression. The getter's BOOL result is dropped: if it fills in nothing, the row gets an empty
// text.
QString NameOf(const CVrdDoc& document, NameGetter getter)
{
    QString name;
    (document.*getter)(name);
    return name;
}

// Finds out the kind of the selected element by asking the document to deliver it as a T; success
// means the kind fits. The ID and the element received are thrown away, as the pages read their
// values through the document's getters. T needs a default constructor.
template <class T>
bool IsSelected(const CVrdDoc& document)
{
    UINT id = 0;
    T element;
    return document.SelectOneData(id, element) != FALSE;
}

}  // namespace

// Picks the page by the number of selected elements and, for a single one, by its kind. The page
// builders use m_document without testing it and depend on the check made here.
void CVrdPropCtrl::InitializeProperty()
{
    if (m_document == nullptr) {
        return;
    }
    EnableHeaderCtrl(FALSE);
    EnableDescriptionArea(TRUE);
    SetVSDotNetLook(TRUE);
    MarkModifiedProperties(TRUE);
    // Recorded before any page is chosen, so it also holds for pages without rows.
    // ShowsCurrentSelection compares this pair with the document later, and OnPropertyChanged
    // refuses an element's value when they differ. SelectionOf sorts the IDs, so the same elements
    // picked in another order still count as the same selection.
    m_shownDocument = m_document;
    m_shownSelection = SelectionOf(*m_document);

    const int selected = m_document->SelectDataNumber();
    if (selected == 0) {
        InitDefaultProperty();
        return;
    }
    if (selected >= 2) {
        InitPluralProperty();
        return;
    }
    const CVrdDoc& doc = *m_document;
    // The first kind that fits decides the page. A new element kind needs a test in this chain as
    // well as a builder, or it ends in the last branch and shows the default page.
    if (IsSelected<CDotMarker>(doc)) {
        InitDotMarkProperty();
    } else if (IsSelected<CDSline>(doc)) {
        InitSlineProperty();
    } else if (IsSelected<CDCline>(doc)) {
        InitClineProperty();
    } else if (IsSelected<CDCircle>(doc)) {
        InitCircleProperty();
    } else if (IsSelected<CDArc>(doc)) {
        InitArcProperty();
    } else if (IsSelected<CDEllipse>(doc)) {
        InitEllipseProperty();
    } else if (IsSelected<CDEllipseArc>(doc)) {
        InitEllipseArcProperty();
    } else if (IsSelected<CDSpline>(doc)) {
        InitSplineProperty();
    } else if (IsSelected<CJChar>(doc)) {
        InitJCharProperty();
    } else if (IsSelected<CLineMeasure>(doc)) {
        InitLinMeasureProperty();
    } else if (IsSelected<CAngleMeasure>(doc)) {
        InitAngMeasureProperty();
    } else if (IsSelected<CRadiusMeasure>(doc)) {
        InitRadMeasureProperty();
    } else if (IsSelected<CDiametMeasure>(doc)) {
        InitDiaMeasureProperty();
    } else if (IsSelected<CDrawerLine>(doc)) {
        InitDrawerLineProperty();
    } else if (IsSelected<CHatchPaint>(doc)) {
        InitHatchPaintProperty();
    } else if (IsSelected<CHatchValue>(doc)) {
        InitHatchValueProperty();
    } else {
        // Compound figures, rounded polylines, outlines, pictures and
        // embedded objects have no page of their own.
        InitDefaultProperty();
    }
}

// Shows the current settings, not an element's values. The IDs used here, 2 to 7 and 21 to 24, lie
// outside the ranges of IsElementValue, so an edit goes straight to SetPropValueToDoc without an
// undo step. That is also true when this page is shown for a single element that has no page of
// its own.
void CVrdPropCtrl::InitDefaultProperty()
{
    const CVrdDoc& doc = *m_document;
    auto* attributes = new PropertyGridProperty(kAttributeGroup);
    attributes->addChild(new CPenColProp(QStringLiteral("線色"), NameOf(doc, &CVrdDoc::GetCurrentColCode),
                                         QStringLiteral("線色を指定します"), 2));
    attributes->addChild(new CPenTypProp(QStringLiteral("線種"), NameOf(doc, &CVrdDoc::GetCurrentTypCode),
                                         QStringLiteral("線種を指定します"), 3));
    attributes->addChild(new CPenWdtProp(QStringLiteral("線幅"), NameOf(doc, &CVrdDoc::GetCurrentWdtCode),
                                         QStringLiteral("線幅を指定します"), 4));
    attributes->addChild(new CArwMarkLeftProp(QStringLiteral("矢印起点"), NameOf(doc, &CVrdDoc::GetCurrentSrtArCode),
                                              QStringLiteral("線分起点側の矢印を指定します"), 6));
    attributes->addChild(new CArwMarkRightProp(QStringLiteral("矢印終点"),
                                               NameOf(doc, &CVrdDoc::GetCurrentEndArCode),
                                               QStringLiteral("線分終点側の矢印を指定します"), 7));
    AddProperty(attributes);

    // The four cursor rows start at 0.0 because the document is not asked for them;
    // ChangePropertyValue can set them later by ID without the change counting as an edit.
    auto* geometry = new PropertyGridProperty(kGeometryGroup);
    geometry->addChild(new CCoordinateXProp(QStringLiteral("Ｘ座標"), 0.0,
                                            QStringLiteral("描画領域のＸ座標を指定します"), 21));
    geometry->addChild(new CCoordinateYProp(QStringLiteral("Ｙ座標"), 0.0,
                                            QStringLiteral("描画領域のＹ座標を指定します"), 22));
    // This row and the angle row below are switched on or off in OnDrawProperty each time they are
    // drawn, depending on whether a first point is fixed, so no state is set here.
    geometry->addChild(new CLineLengthProp(QStringLiteral("長さ"), 0.0, QStringLiteral("２点間の長さを指定します"), 23));
    geometry->addChild(new CLineAngleProp(QStringLiteral("角度"), 0.0, QStringLiteral("２点間の角度を指定します"), 24));
    AddProperty(geometry);
}

// Page for two or more elements. It offers the full set of attributes whatever kinds are selected,
// and no geometry. The IDs are the ones ElementAttributes uses, so an edit takes the same way into
// the document as for a single element.
void CVrdPropCtrl::InitPluralProperty()
{
    const CVrdDoc& doc = *m_document;
    auto* attributes = new PropertyGridProperty(kAttributeGroup);
    attributes->addChild(new CLayerProp(m_document, QStringLiteral("レイヤ"), NameOf(doc, &CVrdDoc::GetObjLayCode),
                                        QStringLiteral("レイヤを指定します"), 8));
    attributes->addChild(new CPenColProp(QStringLiteral("線色"), NameOf(doc, &CVrdDoc::GetObjColCode),
                                         QStringLiteral("線色を指定します"), 9));
    attributes->addChild(new CPenTypProp(QStringLiteral("線種"), NameOf(doc, &CVrdDoc::GetObjTypCode),
                                         QStringLiteral("線種を指定します"), 16));
    attributes->addChild(new CPenWdtProp(QStringLiteral("線幅"), NameOf(doc, &CVrdDoc::GetObjWdtCode),
                                         QStringLiteral("線幅を指定します"), 17));
    // The direction is fixed to horizontal here; unlike the page for a single text, this one does
    // not ask for the writing direction.
    attributes->addChild(new CFontProp(QStringLiteral("フォント"), NameOf(doc, &CVrdDoc::GetObjFonCode), kHorizontal,
                                       QStringLiteral("フォントを指定します"), 18));
    attributes->addChild(new CArwMarkLeftProp(QStringLiteral("矢印起点"), NameOf(doc, &CVrdDoc::GetObjSrtArCode),
                                              QStringLiteral("起点側の矢印を指定します"), 19));
    attributes->addChild(new CArwMarkRightProp(QStringLiteral("矢印終点"), NameOf(doc, &CVrdDoc::GetObjEndArCode),
                                               QStringLiteral("終点側の矢印を指定します"), 20));
    AddProperty(attributes);
}

// Builds the attribute group but does not add it to the grid; the caller must pass the result to
// AddProperty. Layer and colour are always present, the other rows depend on the arguments.
PropertyGridProperty* CVrdPropCtrl::ElementAttributes(Pen pen, UINT fontDirection, const QString& arrowKind)
{
    const CVrdDoc& doc = *m_document;
    auto* attributes = new PropertyGridProperty(kAttributeGroup);
    attributes->addChild(new CLayerProp(m_document, QStringLiteral("レイヤ"), NameOf(doc, &CVrdDoc::GetObjLayCode),
                                        QStringLiteral("レイヤを指定します"), 8));
    attributes->addChild(new CPenColProp(QStringLiteral("線色"), NameOf(doc, &CVrdDoc::GetObjColCode),
                                         QStringLiteral("線色を指定します"), 9));
    if (pen == Pen::with) {
        attributes->addChild(new CPenTypProp(QStringLiteral("線種"), NameOf(doc, &CVrdDoc::GetObjTypCode),
                                             QStringLiteral("線種を指定します"), 16));
        attributes->addChild(new CPenWdtProp(QStringLiteral("線幅"), NameOf(doc, &CVrdDoc::GetObjWdtCode),
                                             QStringLiteral("線幅を指定します"), 17));
    }
    // 0 leaves the font row out; any other value is handed on as the direction.
    if (fontDirection != 0) {
        attributes->addChild(new CFontProp(QStringLiteral("フォント"), NameOf(doc, &CVrdDoc::GetObjFonCode),
                                           fontDirection, QStringLiteral("フォントを指定します"), 18));
    }
    // The text does two jobs: empty means no arrow rows, otherwise it opens their descriptions.
    // With "線分" the first description becomes "線分起点側の矢印を指定します", and together with Pen::with and
    // direction 0 the page gets rows 8, 9, 16, 17, 19 and 20.
    if (!arrowKind.isEmpty()) {
        attributes->addChild(new CArwMarkLeftProp(QStringLiteral("矢印起点"), NameOf(doc, &CVrdDoc::GetObjSrtArCode),
                                                  arrowKind + QStringLiteral("起点側の矢印を指定します"), 19));
        attributes->addChild(new CArwMarkRightProp(QStringLiteral("矢印終点"),
                                                   NameOf(doc, &CVrdDoc::GetObjEndArCode),
                                                   arrowKind + QStringLiteral("終点側の矢印を指定します"), 20));
    }
    return attributes;
}

void CVrdPropCtrl::AddMeasure(PropertyGridProperty* group, DWORD id, const QString& caption, double value,
                              const QString& description)
{
    // The ID comes last in the row's constructor but second in AddMeasure. It is what
    // OnPropertyChanged later passes to the row to say which value is being set.
    group->addChild(new CDoubleValueProp(caption, value, description, id));
}

void CVrdPropCtrl::InitSlineProperty()
{
    const CVrdDoc& doc = *m_document;
    AddProperty(ElementAttributes(Pen::with, 0, QStringLiteral("線分")));
    auto* geometry = new PropertyGridProperty(kGeometryGroup);
    // The IDs stand for the document's value rather than for the caption: 25 and 32 go with the
    // first point, which is the start of a line here and the centre on the circle, arc and ellipse
    // pages. They are not consecutive, so 26 is not the matching Y.
    AddMeasure(geometry, 25, QStringLiteral("起点Ｘ座標"), doc.GetObjXCoord1(), QStringLiteral("線分の起点Ｘ座標を指定します"));
    AddMeasure(geometry, 32, QStringLiteral("起点Ｙ座標"), doc.GetObjYCoord1(), QStringLiteral("線分の起点Ｙ座標を指定します"));
    AddMeasure(geometry, 33, QStringLiteral("終点Ｘ座標"), doc.GetObjXCoord2(), QStringLiteral("線分の終点Ｘ座標を指定します"));
    AddMeasure(geometry, 34, QStringLiteral("終点Ｙ座標"), doc.GetObjYCoord2(), QStringLiteral("線分の終点Ｙ座標を指定します"));
    AddProperty(geometry);
}

void CVrdPropCtrl::InitClineProperty()
{
    // A continuous line shows attributes and arrows only; its points are not offered for editing.
    AddProperty(ElementAttributes(Pen::with, 0, QStringLiteral("連続線")));
}

void CVrdPropCtrl::InitCircleProperty()
{
    const CVrdDoc& doc = *m_document;
    // A circle is closed and has no ends to put arrows on, hence the empty arrow text.
    AddProperty(ElementAttributes(Pen::with, 0, QString()));
    auto* geometry = new PropertyGridProperty(kGeometryGroup);
    AddMeasure(geometry, 25, QStringLiteral("中心点Ｘ座標"), doc.GetObjXCoord1(), QStringLiteral("円の中心点Ｘ座標を指定します"));
    AddMeasure(geometry, 32, QStringLiteral("中心点Ｙ座標"), doc.GetObjYCoord1(), QStringLiteral("円の中心点Ｙ座標を指定します"));
    AddMeasure(geometry, 35, QStringLiteral("半径"), doc.GetObjRadius1(), QStringLiteral("円の半径を指定します"));
    AddProperty(geometry);
}

void CVrdPropCtrl::InitArcProperty()
{
    const CVrdDoc& doc = *m_document;
    AddProperty(ElementAttributes(Pen::with, 0, QStringLiteral("円弧")));
    auto* geometry = new PropertyGridProperty(kGeometryGroup);
    AddMeasure(geometry, 25, QStringLiteral("中心点Ｘ座標"), doc.GetObjXCoord1(), QStringLiteral("円弧の中心点Ｘ座標を指定します"));
    AddMeasure(geometry, 32, QStringLiteral("中心点Ｙ座標"), doc.GetObjYCoord1(), QStringLiteral("円弧の中心点Ｙ座標を指定します"));
    AddMeasure(geometry, 35, QStringLiteral("半径"), doc.GetObjRadius1(), QStringLiteral("円弧の半径を指定します"));
    AddMeasure(geometry, 37, QStringLiteral("開始角"), doc.GetObjSrtAng(), QStringLiteral("円弧の開始角を指定します"));
    // This is the angle covered from the start angle, not the end angle. An arc from 30 to 120
    // shows 30 in row 37 and 90 in this row.
    AddMeasure(geometry, 38, QStringLiteral("相対中心角"), doc.GetObjSwpAng(),
               QStringLiteral("円弧の開始角からの相対中心角を指定します"));
    AddProperty(geometry);
}

void CVrdPropCtrl::InitEllipseProperty()
{
    const CVrdDoc& doc = *m_document;
    AddProperty(ElementAttributes(Pen::with, 0, QString()));
    auto* geometry = new PropertyGridProperty(kGeometryGroup);
    AddMeasure(geometry, 25, QStringLiteral("中心点Ｘ座標"), doc.GetObjXCoord1(), QStringLiteral("楕円の中心点Ｘ座標を指定します"));
    AddMeasure(geometry, 32, QStringLiteral("中心点Ｙ座標"), doc.GetObjYCoord1(), QStringLiteral("楕円の中心点Ｙ座標を指定します"));
    AddMeasure(geometry, 35, QStringLiteral("Ｘ方向半径"), doc.GetObjRadius1(), QStringLiteral("楕円のＸ方向半径を指定します"));
    AddMeasure(geometry, 36, QStringLiteral("Ｙ方向半径"), doc.GetObjRadius2(), QStringLiteral("楕円のＹ方向半径を指定します"));
    // The two radii are measured along the ellipse's own axes, which this angle tilts.
    AddMeasure(geometry, 40, QStringLiteral("回転角"), doc.GetObjRotAng(),
               QStringLiteral("楕円の回転角（Ｘ軸の傾き）を指定します"));
    AddProperty(geometry);
}

void CVrdPropCtrl::InitEllipseArcProperty()
{
    const CVrdDoc& doc = *m_document;
    AddProperty(ElementAttributes(Pen::with, 0, QStringLiteral("楕円弧")));
    auto* geometry = new PropertyGridProperty(kGeometryGroup);
    AddMeasure(geometry, 25, QStringLiteral("中心点Ｘ座標"), doc.GetObjXCoord1(), QStringLiteral("楕円弧の中心点Ｘ座標を指定します"));
    AddMeasure(geometry, 32, QStringLiteral("中心点Ｙ座標"), doc.GetObjYCoord1(), QStringLiteral("楕円弧の中心点Ｙ座標を指定します"));
    AddMeasure(geometry, 35, QStringLiteral("Ｘ方向半径"), doc.GetObjRadius1(), QStringLiteral("楕円弧のＸ方向半径を指定します"));
    AddMeasure(geometry, 36, QStringLiteral("Ｙ方向半径"), doc.GetObjRadius2(), QStringLiteral("楕円弧のＹ方向半径を指定します"));
    AddMeasure(geometry, 40, QStringLiteral("回転角"), doc.GetObjRotAng(),
               QStringLiteral("楕円弧の回転角（Ｘ軸の傾き）を指定します"));
    AddMeasure(geometry, 37, QStringLiteral("始角"), doc.GetObjSrtAng(), QStringLiteral("楕円弧の始角を指定します"));
    // An elliptical arc gives its end angle under ID 39, where the circular arc gives the covered
    // angle under 38. The same span from 30 to 120 therefore shows 30 and 120 here.
    AddMeasure(geometry, 39, QStringLiteral("終角"), doc.GetObjEndAng(), QStringLiteral("楕円弧の終角を指定します"));
    AddProperty(geometry);
}

void CVrdPropCtrl::InitSplineProperty()
{
    AddProperty(ElementAttributes(Pen::with, 0, QStringLiteral("曲線")));
}

void CVrdPropCtrl::InitJCharProperty()
{
    const CVrdDoc& doc = *m_document;
    // Anything but vertical counts as horizontal. Passing the document's value on directly would
    // lose the font row if it were 0.
    const UINT direction = doc.GetObjDirect() == kVertical ? kVertical : kHorizontal;
    AddProperty(ElementAttributes(Pen::without, direction, QString()));
    auto* geometry = new PropertyGridProperty(kGeometryGroup);
    geometry->addChild(new CStringValueProp(QStringLiteral("文字列"), NameOf(doc, &CVrdDoc::GetObjString),
                                            QStringLiteral("表示する文字列を指定します"), 49));
    AddMeasure(geometry, 50, QStringLiteral("高さ"), doc.GetObjHeight(), QStringLiteral("文字の高さを指定します"));
    AddMeasure(geometry, 51, QStringLiteral("幅"), doc.GetObjWidth(), QStringLiteral("文字の幅を指定します"));
    AddMeasure(geometry, 52, QStringLiteral("間隔"), doc.GetObjSpace(), QStringLiteral("文字の間隔を指定します"));
    // TextOf turns the number into the text the row displays, and takes the ID to know which value
    // it is dealing with. Its first argument must therefore equal the row's ID at the end of the
    // call.
    geometry->addChild(new CUintValueProp(QStringLiteral("配置点"), CUintValueProp::TextOf(53, doc.GetObjBasePt()),
                                          QStringLiteral("文字列の配置位置を指定します"), 53));
    geometry->addChild(new CUintValueProp(QStringLiteral("方向"), CUintValueProp::TextOf(54, doc.GetObjDirect()),
                                          QStringLiteral("文字列の書出し方向を指定します"), 54));
    // The flags are reduced to exactly 1 or 0 before TextOf sees them, so any nonzero result reads
    // as "on".
    geometry->addChild(new CUintValueProp(QStringLiteral("斜体"),
                                          CUintValueProp::TextOf(56, doc.GetObjItalic() ? 1u : 0u),
                                          QStringLiteral("文字列を斜体にするかどうかを指定します"), 56));
    // Italic is 56 and bold is 55, so the IDs do not follow the order of the rows; keep each one
    // with its getter when moving rows.
    geometry->addChild(new CUintValueProp(QStringLiteral("太字"),
                                          CUintValueProp::TextOf(55, doc.GetObjWeight() ? 1u : 0u),
                                          QStringLiteral("文字列を太字にするかどうかを指定します"), 55));
    geometry->addChild(new CUintValueProp(QStringLiteral("下線"),
                                          CUintValueProp::TextOf(57, doc.GetObjUndLn() ? 1u : 0u),
                                          QStringLiteral("文字列に下線を追加するかどうかを指定します"), 57));
    AddProperty(geometry);
}

// Dimensions and the leader share one page, as do the two hatchings.
void CVrdPropCtrl::InitLinMeasureProperty()
{
    // Attributes with line type, width and font, but no arrow rows and no geometry. The four
    // builders below call this one, so a row added here appears for those kinds too.
    AddProperty(ElementAttributes(Pen::with, kHorizontal, QString()));
}

void CVrdPropCtrl::InitAngMeasureProperty()
{
    InitLinMeasureProperty();
}

void CVrdPropCtrl::InitRadMeasureProperty()
{
    InitLinMeasureProperty();
}

void CVrdPropCtrl::InitDiaMeasureProperty()
{
    InitLinMeasureProperty();
}

void CVrdPropCtrl::InitDrawerLineProperty()
{
    InitLinMeasureProperty();
}

void CVrdPropCtrl::InitHatchPaintProperty()
{
    // Layer, colour, line type and width only. CHatchValue gets its page from here as well, so a
    // change affects both hatchings.
    AddProperty(ElementAttributes(Pen::with, 0, QString()));
}

void CVrdPropCtrl::InitHatchValueProperty()
{
    InitHatchPaintProperty();
}

// The empty builder still matters: without its own branch in InitializeProperty, a dot marker
// would fall through to the default page and show the current settings.
void CVrdPropCtrl::InitDotMarkProperty()
{
    // A dot marker shows no rows.
}
