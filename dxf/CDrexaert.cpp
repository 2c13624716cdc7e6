/*
 * Holds the simple steps of a DXF conversion: reading the file into the model, setting up paper
 * and layers, and translating attributes between the two formats. Colours, line types and text
 * positions go through fixed tables or arithmetic, and values outside them fall back to a default.
 * Towards the drawing, a DXF value first becomes a display name, which is then looked up in the
 * process-wide code table, so CDrawCode::c_pCode must be set before those calls.
 */
#include "dxf/CDrexaert.h"

#include "dxf/CDxfFile.h"
#include "dxf/CDxfLayer.h"
#include "dxf/DxfModelReader.h"
#include "figures/codes/CDrawCode.h"
#include "figures/elements/CFigureData.h"

#include <array>

VRD_IMPLEMENT_DYNAMIC(CDrexaert, CObject)

namespace {

// DXF colour number of each figure colour code 2..15; every other code is 8.
constexpr std::array<LONG, 14> kDxfColorOfCode = {1, 3, 5, 2, 6, 4, 7, 14, 9, 10, 11, 12, 13, 15};

// Indexed by pen type code minus 2, so the order of the entries is the mapping; moving one changes
// what an export writes.
const char* const kDxfLtypeOfCode[] = {"DASHED",         "HIDDEN",         "DASHDOT",        "DIVIDE",
                                       "ACAD_ISO06W100", "DOT",            "CENTER",         "PHANTOM",
                                       "ACAD_ISO10W100", "BORDER",         "ACAD_ISO12W100", "ACAD_ISO13W100",
                                       "ACAD_ISO14W100", "ACAD_ISO15W100"};

// The lists are initialised in place in the static table, so their arrays live as long as it does.
// A row assigned from a temporary list would be left pointing at dead storage.
struct LtypeRow {
    std::initializer_list<const char*> names;
    const char* showName;
};

const LtypeRow kLtypeRows[] = {
    {{"BYBLOCK", "BYLAYER", "CONTINUOUS"}, "実線"},
    {{"ACAD_ISO02W100", "DASHED", "DASHED2", "DASHEDX2"}, "破線"},
    {{"ACAD_ISO03W100", "HIDDEN", "HIDDEN2", "HIDDENX2"}, "跳び破線"},
    {{"ACAD_ISO04W100", "DASHDOT", "DASHDOT2", "DASHDOTX2"}, "一点長鎖線"},
    {{"ACAD_ISO05W100", "DIVIDE", "DIVIDE2", "DIVIDEX2"}, "二点長鎖線"},
    {{"ACAD_ISO06W100"}, "三点長鎖線"},
    {{"ACAD_ISO07W100", "DOT", "DOT2", "DOTX2"}, "点線"},
    {{"ACAD_ISO08W100", "CENTER", "CENTER2", "CENTERX2"}, "一点鎖線"},
    {{"ACAD_ISO09W100", "PHANTOM", "PHANTOM2", "PHANTOMX2"}, "二点鎖線"},
    {{"ACAD_ISO10W100"}, "一点短鎖線"},
    {{"ACAD_ISO11W100", "BORDER", "BORDER2", "BORDERX2"}, "一点二短鎖線"},
    {{"ACAD_ISO12W100"}, "二点短鎖線"},
    {{"ACAD_ISO13W100"}, "二点二短鎖線"},
    {{"ACAD_ISO14W100"}, "三点短鎖線"},
    {{"ACAD_ISO15W100"}, "三点二短鎖線"},
};

}  // namespace

const QString CDrexaert::kExpansionLimitText = QStringLiteral(
    "ブロックの展開で作られる図形が %1 個に達したため、残りのブロック参照は展開しませんでした。");

CDrexaert::CDrexaert(QIODevice& stream) : m_stream(&stream), m_file(std::make_unique<CDxfFile>(&stream)) {}

// Defined here because the header only declares CDxfFile, and the unique_ptr needs the complete
// type to delete it.
CDrexaert::~CDrexaert() = default;

BOOL CDrexaert::ReadDxfFile()
{
    // The outcome is kept for ReadResult, since the BOOL cannot tell one kind of failure from
    // another.
    m_readOutcome = DxfModelReader(*m_file, m_model).Read();
    return m_readOutcome == ReadOutcome::read ? TRUE : FALSE;
}

void CDrexaert::SetDrawDataID(UINT* nextId)
{
    m_nextId = nextId;
    if (m_nextId != nullptr && *m_nextId == 0) {
        *m_nextId = 1;
    }
}

void CDrexaert::ConvertVrdDrawPaper()
{
    if (m_paper != nullptr) {
        m_paper->SetDrawingPaper(QStringLiteral("新規図面"), 3, 1);
    }
    m_drawScale = 100;
}

void CDrexaert::ConvertVrdDrawLayer()
{
    if (m_layers == nullptr) {
        return;
    }
    UINT code = 0;
    for (const std::unique_ptr<CDxfTabItem>& item : m_model.tableItems) {
        const auto* layer = dynamic_cast<const CDxfLayer*>(item.get());
        if (layer == nullptr) {
            continue;
        }
        // Only layer records advance the code, so three layers among other table items get 1, 2
        // and 3. Records beyond kMaxLayers are dropped.
        if (++code > static_cast<UINT>(CDrawCode::kMaxLayers)) {
            break;
        }
        // The drawing's own layer scale stays: a DXF layer has none.
        CDrawLayer existing;
        // Has to be read before SetAt replaces the entry; a code not yet in the table gets the
        // default scale.
        const double scale = m_layers->Lookup(code, existing) ? existing.LayerScale() : CDrawLayer::kRepairedLayerScale;
        // A negative colour number marks a DXF layer that is switched off, hence FALSE for it.
        m_layers->SetAt(code, CDrawLayer(layer->GetParticularName(), layer->GetColorNumber() >= 0 ? TRUE : FALSE,
                                         layer->GetStandardFlag() == 4 ? TRUE : FALSE, scale));
    }
}

void CDrexaert::HandleNumberToString(UINT number, QString& text)
{
    text = QString::number(number, 16).toUpper();
}

LONG CDrexaert::VrdColorToDxfColor(UINT colorCode)
{
    // Code 4 reads entry 2 and gives 5; codes 1 and 16 lie outside the table and give 8.
    return colorCode >= 2 && colorCode <= 15 ? kDxfColorOfCode[colorCode - 2] : 8;
}

void CDrexaert::VrdPenTypeToDxfLtype(UINT penTypeCode, QString& name)
{
    name = penTypeCode >= 2 && penTypeCode <= 15 ? QString::fromLatin1(kDxfLtypeOfCode[penTypeCode - 2])
                                                 : QStringLiteral("CONTINUOUS");
}

UINT CDrexaert::DxfColorToVrdColor(LONG colorNumber)
{
    static const char* const kShowNames[] = {"赤", "黄色", "緑", "シアン", "青", "マジェンタ"};
    // Only 1 to 6 have a colour of their own: 3 becomes 緑, while 0, 7 and 256 all become 黒.
    // Several DXF colours thus share one code, and the way back is not exact.
    const char* showName = colorNumber >= 1 && colorNumber <= 6 ? kShowNames[colorNumber - 1] : "黒";
    return CDrawCode::c_pCode->SearchColorCode(QString::fromUtf8(showName));
}

UINT CDrexaert::DxfLtypeToVrdPenType(const QString& name)
{
    const char* showName = "実線";
    for (const LtypeRow& row : kLtypeRows) {
        // The variants of a line type share a row, so DASHED and DASHED2 both give 破線. A name
        // found in no row ends as the solid line.
        for (const char* candidate : row.names) {
            if (name == QLatin1String(candidate)) {
                return CDrawCode::c_pCode->SearchPnTypCode(QString::fromUtf8(row.showName));
            }
        }
    }
    return CDrawCode::c_pCode->SearchPnTypCode(QString::fromUtf8(showName));
}

UINT CDrexaert::DxfAttachPtToVrdBasePos(UINT position)
{
    if (position < 1 || position > 9) {
        return 1;
    }
    // Rows count from 0 and only the row is mirrored: 1 has row 0 and gives 2 * 3 + 0 + 1 = 7, 5
    // stays 5, and 9 gives 3.
    const UINT row = (position - 1) / 3;
    return (2 - row) * 3 + (position - 1) % 3 + 1;
}

BOOL CDrexaert::SearchDxfLayerName(const CFigureData* figure, QString& name) const
{
    if (figure == nullptr || m_layers == nullptr) {
        return FALSE;
    }
    CDrawLayer layer;
    // When the layer code is not in the table the caller's name is left untouched, so it is valid
    // only after TRUE.
    if (!m_layers->Lookup(figure->LayerCode(), layer)) {
        return FALSE;
    }
    name = layer.LayerName();
    return TRUE;
}

BOOL CDrexaert::SearchDxfColorNumber(const CFigureData* figure, LONG& colorNumber)
{
    if (figure == nullptr) {
        return FALSE;
    }
    colorNumber = VrdColorToDxfColor(figure->ColorCode());
    return TRUE;
}

BOOL CDrexaert::SearchDxfLtypeName(const CFigureData* figure, QString& name)
{
    if (figure == nullptr) {
        return FALSE;
    }
    VrdPenTypeToDxfLtype(figure->TypeCode(), name);
    return TRUE;
}
