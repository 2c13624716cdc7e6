/*
 * Holds the state that reading and writing share: the data ID counter, the element maps, the
 * used-code sets and the layer table. A converted figure goes through Store, which takes the next
 * ID and puts the figure into the map that m_maps names for its type. That map is the converter's
 * own until the caller hands one over, so hand-over has to come before the first figure is stored.
 */
#include "sxf/CStelmert.h"

#include "sxf/io/SxfRecords.h"
#include "platform/Codepage.h"

#include <cstring>

VRD_IMPLEMENT_DYNAMIC(CStelmert, CObject)

const QString CStelmert::kCopyLimitText =
    QStringLiteral("部品図形の配置が多すぎるため、一部の配置を読み込みませんでした。");
const QString CStelmert::kNoSheetText = QStringLiteral("図面シートがありません: ");

CStelmert::CStelmert()
    : m_pDrawingPaper(std::make_unique<CDrawingPaper>()),
      m_pUseLayer(std::make_unique<CodeMap>()),
      m_pUseColor(std::make_unique<CodeMap>()),
      m_pUsePnTyp(std::make_unique<CodeMap>()),
      m_pUsePnWdt(std::make_unique<CodeMap>()),
      m_pUseFonts(std::make_unique<CodeMap>())
{
    // Points each entry of m_maps at the converter's own map of the same type, so that Store and
    // the lookups have a valid target for kinds never handed over.
    std::apply([this](auto&... own) { m_maps = Maps(&own...); }, m_ownMaps);
}

CStelmert::~CStelmert() = default;

void CStelmert::SetDrawDataID(UINT* nextId)
{
    m_pDrawDataID = nextId ? nextId : &m_ownDrawDataID;
    if (*m_pDrawDataID == 0) {
        *m_pDrawDataID = 1;
    }
}

BOOL CStelmert::GetDrawingPaper(CDrawingPaper& paper) const
{
    if (m_pDrawingPaper->IsDrawingPaperEmpty()) {
        return 0;
    }
    paper = *m_pDrawingPaper;
    return 1;
}

void CStelmert::SetUseCodeList(const CFigureData* figure, unsigned codes)
{
    if (!figure) {
        return;
    }
    // A code already present keeps its value, since a write replaces the values by table numbers
    // that a later record must not reset.
    auto record = [](CodeMap& set, UINT code) {
        if (!set.Contains(code)) {
            set.SetAt(code, code);
        }
    };
    record(*m_pUseLayer, figure->LayerCode());
    record(*m_pUseColor, figure->ColorCode());
    if (codes & kPenType) {
        record(*m_pUsePnTyp, figure->TypeCode());
    }
    if (codes & kPenWidth) {
        record(*m_pUsePnWdt, figure->WidthCode());
    }
    if (codes & kFont) {
        record(*m_pUseFonts, figure->FontCode());
    }
}

UINT CStelmert::TakeDataID()
{
    // Checked at each call as well, because the counter can be borrowed and because an unsigned
    // increment past its largest value wraps to 0.
    if (*m_pDrawDataID == 0) {
        *m_pDrawDataID = 1;
    }
    return (*m_pDrawDataID)++;
}

template <class T>
UINT CStelmert::Store(const T& element)
{
    const UINT id = TakeDataID();
    MapOf<T>().SetAt(id, element);
    return id;
}

// Store is defined in this source file, so other sources can link to it only for the kinds
// instantiated here. A new element kind needs its line too.
template UINT CStelmert::Store(const CDotMarker&);
template UINT CStelmert::Store(const CDSline&);
template UINT CStelmert::Store(const CDCline&);
template UINT CStelmert::Store(const CDCircle&);
template UINT CStelmert::Store(const CDArc&);
template UINT CStelmert::Store(const CDEllipse&);
template UINT CStelmert::Store(const CDEllipseArc&);
template UINT CStelmert::Store(const CDSpline&);
template UINT CStelmert::Store(const CJChar&);
template UINT CStelmert::Store(const CCompFigure&);
template UINT CStelmert::Store(const CLineMeasure&);
template UINT CStelmert::Store(const CAngleMeasure&);
template UINT CStelmert::Store(const CRadiusMeasure&);
template UINT CStelmert::Store(const CDiametMeasure&);
template UINT CStelmert::Store(const CDrawerLine&);
template UINT CStelmert::Store(const CHatchPaint&);
template UINT CStelmert::Store(const CHatchValue&);
template UINT CStelmert::Store(const CCompoundCurve&);

void CStelmert::ApplyLayerTable(int code, const char* name, int shown)
{
    if (!m_pLayTable || code < 1 || code > 256) {
        return;
    }
    // strnlen stops at the field size, so a name that fills the field without a terminator is not
    // read past its end.
    const QString layerName = Codepage::FromCp932(name, static_cast<qsizetype>(strnlen(name, kSxfTextSize)));
    CDrawLayer* layer = m_pLayTable->PLookup(static_cast<UINT>(code));
    if (!layer) {
        if (!layerName.isEmpty()) {
            m_pLayTable->SetAt(static_cast<UINT>(code), CDrawLayer(layerName, shown ? TRUE : FALSE, FALSE, 1.0));
        }
        return;
    }
    // A nameless layer of the file keeps the drawing's name.
    if (!layerName.isEmpty()) {
        layer->RenameLayer(layerName);
    }
    layer->ChangeShowState(shown ? TRUE : FALSE);
}
