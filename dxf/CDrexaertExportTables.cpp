// The frame of an exported file: HEADER values, the nine tables (BLOCK_RECORD
// last), the standard blocks and one block per compound figure and
// dimension, and the OBJECTS dictionary with the standard multiline style.

#include "dxf/DxfExport.h"

#include "dxf/CDxfAppid.h"
#include "dxf/CDxfBgnBlk.h"
#include "dxf/CDxfBlockRecord.h"
#include "dxf/CDxfDictionary.h"
#include "dxf/CDxfDimstyle.h"
#include "dxf/CDxfEndBlk.h"
#include "dxf/CDxfLayer.h"
#include "dxf/CDxfLtype.h"
#include "dxf/CDxfMlineStyle.h"
#include "dxf/CDxfStyle.h"
#include "dxf/CDxfVport.h"

#include <QStringList>

namespace {

// ConvertDxfLtype compares against this with case, so the spelling has to match the name
// VrdPenTypeToDxfLtype gives; every layer record carries it as its line type too.
const QString kContinuous = QStringLiteral("CONTINUOUS");
const QString kModelSpace = QStringLiteral("*Model_Space");
const QString kPaperSpace = QStringLiteral("*Paper_Space");

}  // namespace

// ConvertVrdToDxf runs a temporary Export, so what must outlive the run, the records and the
// handle counter, is kept in the converter.
CDrexaert::Export::Export(CDrexaert& converter) : m_converter(converter), m_model(converter.m_model) {}

// The order is fixed by what each step leaves behind. Layer names come first, since an element
// whose layer has no name is skipped; the used pen types must be known before the LTYPE table.
// ConvertDxfTables clears the table items and ConvertDxfBlocks appends the block records to them,
// so blocks follow tables. ConvertEntities comes after the blocks because it skips the IDs they
// hold and looks up block names for its INSERTs.
void CDrexaert::Export::Run()
{
    // Numbering starts above the fixed handles 1 to A that AddTable is given, so no record shares
    // a handle with a table.
    m_converter.m_nextHandle = 20;
    CollectLayerNames();
    CollectUsedPenTypes();
    ConvertDxfHeader();
    ConvertDxfTables();
    ConvertDxfBlocks();
    ConvertEntities();
    ConvertDxfObjects();
}

// Shows the next handle without using it up. FillMText is given this text first, and its callers
// call TakeHandle only when the MTEXT was really filled, so a failed text leaves no gap in the
// numbering.
QString CDrexaert::Export::HandleText() const
{
    QString text;
    HandleNumberToString(static_cast<UINT>(m_converter.m_nextHandle), text);
    return text;
}

QString CDrexaert::Export::TakeHandle()
{
    const QString text = HandleText();
    ++m_converter.m_nextHandle;
    return text;
}

// --- Names ---

QString CDrexaert::Export::ValidName(const QString& name, const QString& fallback)
{
    static const QString kInvalid = QStringLiteral("<>/\\\":;?*|=`\r\n");
    QString valid = name;
    for (qsizetype i = 0; i < valid.size(); ++i) {
        // A '*' names the special blocks and layers only at the start; inside
        // a name DXF forbids it anyway.
        if (kInvalid.contains(valid.at(i)) || valid.at(i).unicode() < 0x20) {
            valid[i] = QLatin1Char('_');
        }
    }
    // Blanks at the ends belong to the name (DXF keeps them); a name of
    // blanks only is no name.
    return valid.trimmed().isEmpty() ? fallback : valid;
}

// Maps each layer code to the name its elements will carry. Names that differ only in case count
// as one layer, and the lowest code decides the spelling: with code 3 "Wall" and code 7 "WALL",
// both codes map to "Wall". A name of blanks only becomes the code number. Without a layer map
// nothing is stored, and LayerName then fails for every figure.
void CDrexaert::Export::CollectLayerNames()
{
    const CDrawLayerMap* layers = m_converter.m_layers;
    if (layers == nullptr) {
        return;
    }
    QHash<QString, QString> written;   // upper-case name -> the name written
    // Layer 0 is reserved up front because ConvertDxfLayers writes it itself; a drawing layer
    // called "0" joins it.
    written.insert(QStringLiteral("0"), QStringLiteral("0"));
    std::vector<UINT> codes;
    layers->ForEach([&codes](UINT code, const CDrawLayer&) { codes.push_back(code); });
    // Sorting makes the winner among equal names independent of the map's own order.
    // ConvertDxfLayers sorts the same way, so the layer that gives the name also gives the record
    // its state.
    std::sort(codes.begin(), codes.end());
    for (UINT code : codes) {
        const QString name = ValidName(layers->PLookup(code)->LayerName(), QString::number(code));
        const QString key = name.toUpper();
        if (!written.contains(key)) {
            written.insert(key, name);
        }
        m_layerNames.insert(code, written.value(key));
    }
}

// False means the code is not in the layer map; the conversions then drop the element instead of
// writing a layer name the table lacks. The output name is left untouched in that case.
bool CDrexaert::Export::LayerName(const CFigureData& figure, QString& name) const
{
    const auto found = m_layerNames.constFind(figure.LayerCode());
    if (found == m_layerNames.constEnd()) {
        return false;
    }
    name = found.value();
    return true;
}

// Compares without case and counts up from 2: after "Door", a wanted "DOOR" becomes "DOOR_2" and
// another "Door" becomes "Door_3". The result is also the key in blockEntities, so a repeated name
// would overwrite the contents of an earlier block.
QString CDrexaert::Export::UniqueBlockName(const QString& wanted)
{
    const QString base = ValidName(wanted, QStringLiteral("BLOCK"));
    QString name = base;
    for (int suffix = 2; m_blockNames.contains(name.toUpper()); ++suffix) {
        name = base + QLatin1Char('_') + QString::number(suffix);
    }
    m_blockNames.insert(name.toUpper());
    return name;
}

// Texts and fills are left out because their records are written without a line type. For
// dimensions the codes of the part lines count, not that of the dimension, since the parts are
// what the block holds.
void CDrexaert::Export::CollectUsedPenTypes()
{
    // Every layer record names CONTINUOUS.
    m_usedPenTypes.insert(1);
    const auto use = [this](const CFigureData& figure) { m_usedPenTypes.insert(figure.TypeCode()); };
    ForEach<CDotMarker>([&use](UINT, const CDotMarker& e) { use(e); });
    ForEach<CDSline>([&use](UINT, const CDSline& e) { use(e); });
    ForEach<CDCline>([&use](UINT, const CDCline& e) { use(e); });
    ForEach<CDCircle>([&use](UINT, const CDCircle& e) { use(e); });
    ForEach<CDArc>([&use](UINT, const CDArc& e) { use(e); });
    ForEach<CDEllipse>([&use](UINT, const CDEllipse& e) { use(e); });
    ForEach<CDEllipseArc>([&use](UINT, const CDEllipseArc& e) { use(e); });
    ForEach<CDrawerLine>([&use](UINT, const CDrawerLine& e) { use(e); });
    ForEach<CLineMeasure>([&use](UINT, const CLineMeasure& e) {
        use(e.MeasureLine());
        use(e.AssistLine1());
        use(e.AssistLine2());
    });
    ForEach<CAngleMeasure>([&use](UINT, const CAngleMeasure& e) {
        use(e.MeasureArc());
        use(e.AssistLine1());
        use(e.AssistLine2());
    });
    ForEach<CRadiusMeasure>([&use](UINT, const CRadiusMeasure& e) { use(e.MeasureLine()); });
    ForEach<CDiametMeasure>([&use](UINT, const CDiametMeasure& e) { use(e.MeasureLine()); });
}

// --- HEADER ---

void CDrexaert::Export::ConvertDxfHeader()
{
    CDxfHeader& header = m_model.header;
    double width = 0.0;
    double height = 0.0;
    // Without a paper both sizes stay 0, and the extents and limits shrink to the origin. A paper
    // of 210 by 297 at scale 100 gives an upper corner of (21000, 29700).
    if (m_converter.m_paper != nullptr) {
        const CSize size = m_converter.m_paper->PaperSize();
        // Whole millimetres times the scale, in 64 bits: no product overflows.
        width = static_cast<double>(static_cast<qint64>(size.cx) * m_converter.m_drawScale);
        height = static_cast<double>(static_cast<qint64>(size.cy) * m_converter.m_drawScale);
    }
    header.SetAcadVersion(QStringLiteral("AC1014"));
    header.SetDwgCodePage(QStringLiteral("ANSI_932"));
    header.SetPointExtMin(CTriDPoint(0.0, 0.0, 0.0));
    header.SetPointExtMax(CTriDPoint(width, height, 0.0));
    header.SetPointInsBase(CTriDPoint(0.0, 0.0, 0.0));
    header.SetPointLimMin(CDPoint(0.0, 0.0));
    header.SetPointLimMax(CDPoint(width, height));
    header.SetHandling(1);
    header.SetLtypeScale(1.0);
}

// --- TABLES ---

void CDrexaert::Export::AddTable(const char* name, const char* handle, LONG maxItems)
{
    auto table = std::make_unique<CDxfTables>();
    table->SetDxfTables(QString::fromLatin1(name), QString::fromLatin1(handle), maxItems);
    m_model.tables.push_back(std::move(table));
}

void CDrexaert::Export::AddItem(std::unique_ptr<CDxfTabItem> item) { m_model.tableItems.push_back(std::move(item)); }

void CDrexaert::Export::ConvertDxfTables()
{
    m_model.tables.clear();
    m_model.tableItems.clear();
    AddTable("VPORT", "8", 1);
    ConvertDxfVport();
    // How many line types there are is known only once they are built, so the table is added
    // afterwards with the growth of tableItems as its count. BYBLOCK, BYLAYER and CONTINUOUS alone
    // give 3. The layers below are counted the same way.
    const qsizetype ltypesBefore = static_cast<qsizetype>(m_model.tableItems.size());
    ConvertDxfLtype();
    AddTable("LTYPE", "5", static_cast<LONG>(static_cast<qsizetype>(m_model.tableItems.size()) - ltypesBefore));
    const qsizetype layersBefore = static_cast<qsizetype>(m_model.tableItems.size());
    ConvertDxfLayers();
    AddTable("LAYER", "2", static_cast<LONG>(static_cast<qsizetype>(m_model.tableItems.size()) - layersBefore));
    AddTable("STYLE", "3", 1);
    ConvertDxfStyle();
    AddTable("VIEW", "6", 0);
    AddTable("UCS", "7", 0);
    AddTable("APPID", "9", 1);
    ConvertDxfAppid();
    AddTable("DIMSTYLE", "A", 1);
    ConvertDxfDimstyle();
}

void CDrexaert::Export::ConvertDxfVport()
{
    double width = 0.0;
    double height = 0.0;
    if (m_converter.m_paper != nullptr) {
        width = m_converter.m_paper->PaperSize().cx;
        height = m_converter.m_paper->PaperSize().cy;
    }
    auto vport = std::make_unique<CDxfVport>();
    vport->SetDxfVport(TakeHandle(), QStringLiteral("*ACTIVE"), 0);
    vport->SetVportPoint(10, CDPoint(0.0, 0.0));
    vport->SetVportPoint(11, CDPoint(1.0, 1.0));
    // The view is centred on the middle of the paper, (105, 148.5) for 210 by 297, or on the
    // origin when there is no paper.
    vport->SetVportPoint(12, CDPoint(width * 0.5, height * 0.5));
    vport->SetVportPoint(13, CDPoint(0.0, 0.0));
    vport->SetVportPoint(14, CDPoint(10.0, 10.0));
    vport->SetVportPoint(15, CDPoint(10.0, 10.0));
    vport->SetVportTriPoint(16, CTriDPoint(0.0, 0.0, 1.0));
    vport->SetVportTriPoint(17, CTriDPoint(0.0, 0.0, 0.0));
    vport->SetVportReal(40, 302.94);
    vport->SetVportReal(41, 1.333333);
    vport->SetVportReal(42, 50.0);
    for (const int code : {43, 44, 50, 51}) {
        vport->SetVportReal(code, 0.0);
    }
    const std::pair<int, LONG> modes[] = {{71, 0}, {72, 100}, {73, 1}, {74, 1}, {75, 0}, {76, 0}, {77, 0}, {78, 0}};
    for (const auto& [code, value] : modes) {
        vport->SetVportInt(code, value);
    }
    AddItem(std::move(vport));
}

void CDrexaert::Export::ConvertDxfLtype()
{
    const CArray<double> noLengths;
    const CArray<LONG> noTypes;
    QSet<QString> written;
    const auto add = [&](const QString& name, const QString& description, const CPitchArray* pitches) {
        written.insert(name.toUpper());
        CArray<double> lengths;
        CArray<LONG> types;
        double total = 0.0;
        if (pitches != nullptr) {
            for (qsizetype i = 0; i < pitches->GetSize(); ++i) {
                const double pitch = pitches->GetAt(i);
                // Pitches alternate between drawn and blank stretches, and DXF marks a blank by a
                // negative length. The total adds the unsigned values: pitches 5 and 2 give
                // lengths 5 and -2 and a total of 7.
                lengths.Add(i % 2 == 0 ? pitch : -pitch);
                // One entry per length, so both arrays keep the same size.
                types.Add(0);
                total += pitch;
            }
        }
        QString text = description;
        // DXF is read line by line, so a line break inside the description would be taken for the
        // start of the next group.
        text.remove(QLatin1Char('\r'));
        text.remove(QLatin1Char('\n'));
        auto ltype = std::make_unique<CDxfLtype>();
        ltype->SetDxfLtype(TakeHandle(), name, 0, text, 65, static_cast<LONG>(lengths.GetSize()), total, lengths,
                           types);
        AddItem(std::move(ltype));
    };
    add(QStringLiteral("BYBLOCK"), {}, nullptr);
    add(QStringLiteral("BYLAYER"), {}, nullptr);
    // Every held code, the last included; a name is written once, by its
    // first code, so CONTINUOUS (codes 1 and above 15) never has dashes.
    const CDrawPenTypeMap* penTypes = m_converter.m_penTypes;
    std::vector<UINT> codes;
    if (penTypes != nullptr) {
        penTypes->ForEach([&codes](UINT code, const CDrawPenType&) { codes.push_back(code); });
    }
    std::sort(codes.begin(), codes.end());
    for (UINT code : codes) {
        QString name;
        VrdPenTypeToDxfLtype(code, name);
        if (written.contains(name)) {
            continue;
        }
        // The code was collected from this same map, so the lookup finds it; without a map the
        // list of codes is empty and the loop does not run.
        const CDrawPenType* penType = penTypes->PLookup(code);
        CPitchArray pitches;
        // PenPitch is not even asked for CONTINUOUS. When it returns false, the type is likewise
        // written without lengths and with a total of 0.
        const bool dashed = name != kContinuous && penType->PenPitch(pitches);
        add(name, penType->PenTypeShowName(), dashed ? &pitches : nullptr);
    }
    // A code that some element uses but the table lacks still gets its
    // name's record, so every name an entity refers to exists.
    for (UINT code : m_usedPenTypes) {
        QString name;
        VrdPenTypeToDxfLtype(code, name);
        if (!written.contains(name)) {
            add(name, {}, nullptr);
        }
    }
}

void CDrexaert::Export::ConvertDxfLayers()
{
    const auto add = [this](const QString& name, LONG flags, LONG color) {
        auto layer = std::make_unique<CDxfLayer>();
        layer->SetDxfLayer(TakeHandle(), name, flags, color, kContinuous);
        AddItem(std::move(layer));
    };
    add(QStringLiteral("0"), 64, 8);
    const CDrawLayerMap* layers = m_converter.m_layers;
    if (layers == nullptr) {
        return;
    }
    std::vector<UINT> codes;
    layers->ForEach([&codes](UINT code, const CDrawLayer&) { codes.push_back(code); });
    std::sort(codes.begin(), codes.end());
    // Several codes can share one name after CollectLayerNames. Only the first, the lowest code,
    // writes a record, and its lock and visibility then hold for the elements of all of them.
    QSet<QString> written{QStringLiteral("0")};
    for (UINT code : codes) {
        const QString& name = m_layerNames.value(code);
        if (written.contains(name.toUpper())) {
            continue;
        }
        written.insert(name.toUpper());
        const CDrawLayer* layer = layers->PLookup(code);
        // In DXF, flag 4 locks a layer and a negative colour number switches it off, so a hidden
        // layer keeps its record and its elements.
        add(name, layer->IsLayerLock() ? 4 : 0, layer->IsLayerShow() ? 8 : -1);
    }
}

void CDrexaert::Export::ConvertDxfStyle()
{
    auto style = std::make_unique<CDxfStyle>();
    // The MTEXT records name this style as "STANDARD"; DXF compares such names without case.
    style->SetDxfStyle(TakeHandle(), QStringLiteral("Standard"), 0, 0.0, 1.0, 0.0, 0, 3.2, QStringLiteral("TXT"),
                       QStringLiteral("BIGFONT"));
    AddItem(std::move(style));
}

void CDrexaert::Export::ConvertDxfAppid()
{
    auto appid = std::make_unique<CDxfAppid>();
    appid->SetDxfAppid(TakeHandle(), QStringLiteral("ACAD"), 0);
    AddItem(std::move(appid));
}

void CDrexaert::Export::ConvertDxfDimstyle()
{
    auto dimstyle = std::make_unique<CDxfDimstyle>();
    // The LEADER records refer to this dimension style by name, so the two spellings belong
    // together.
    dimstyle->SetDxfDimstyle(TakeHandle(), QStringLiteral("STANDARD"), 0);
    for (const int code : {3, 4, 5, 6, 7}) {
        dimstyle->SetDimString(code, QString());
    }
    // The values are split into two lists by type because reals and integers go through different
    // setters; a new code belongs in the list of its type.
    const std::pair<int, double> reals[] = {
        {40, 1.0},  {41, 2.5},    {42, 2.0},  {43, 7.0},  {44, 1.25}, {45, 0.0},  {46, 0.0},
        {47, 0.0},  {48, 0.0},    {140, 2.5}, {141, 2.5}, {142, 0.0}, {143, 0.0394}, {144, 1.0},
        {145, 0.0}, {146, 1.0},   {147, 1.0}};
    for (const auto& [code, value] : reals) {
        dimstyle->SetDimReal(code, value);
    }
    const std::pair<int, LONG> ints[] = {
        {71, 0},  {72, 0},  {73, 0},  {74, 0},  {75, 0},  {76, 0},  {77, 1},  {78, 0},  {170, 0}, {171, 2},
        {172, 0}, {173, 0}, {174, 1}, {175, 0}, {176, 0}, {177, 0}, {178, 0}, {270, 2}, {271, 2}, {272, 4},
        {273, 2}, {274, 2}, {275, 0}, {280, 0}, {281, 0}, {282, 0}, {283, 1}, {284, 0}, {285, 0}, {286, 0},
        {287, 3}, {288, 0}};
    for (const auto& [code, value] : ints) {
        dimstyle->SetDimInt(code, value);
    }
    AddItem(std::move(dimstyle));
}

// --- BLOCKS ---

void CDrexaert::Export::BeginBlock(const QString& name, const QString& layerName, LONG flags)
{
    auto begin = std::make_unique<CDxfBgnBlk>();
    begin->SetDxfBgnBlk(TakeHandle(), layerName, name, CTriDPoint(0.0, 0.0, 0.0), flags, QString());
    m_model.blocks.push_back(std::move(begin));
}

void CDrexaert::Export::EndBlock(const QString& layerName)
{
    auto end = std::make_unique<CDxfEndBlk>();
    end->SetDxfEndBlk(TakeHandle(), layerName);
    m_model.blocks.push_back(std::move(end));
}

void CDrexaert::Export::ConvertDxfBlocks()
{
    m_model.blocks.clear();
    m_model.blockEntities.clear();
    m_blockNames.insert(kModelSpace.toUpper());
    m_blockNames.insert(kPaperSpace.toUpper());
    // Both standard blocks stay empty: top-level elements go to the model's entities instead.
    for (const QString& name : {kModelSpace, kPaperSpace}) {
        BeginBlock(name, QStringLiteral("0"), 0);
        EndBlock(QStringLiteral("0"));
    }
    m_idsInBlocks.clear();

    // Compound figures first: a figure written inside an earlier one's block
    // gets no block of its own.
    std::vector<std::pair<UINT, const CCompFigure*>> figures;
    ForEach<CCompFigure>([&figures](UINT id, const CCompFigure& figure) { figures.emplace_back(id, &figure); });
    for (const auto& [id, figure] : figures) {
        QString layerName;
        // A figure without a layer name gets no block, and ConvertInsert, finding none for its ID,
        // writes no INSERT either. If a nested figure comes before its owner, its block is already
        // written; the owner then marks it as contained, so no INSERT is made for it.
        if (m_idsInBlocks.contains(id) || !LayerName(*figure, layerName)) {
            continue;
        }
        QString wanted = figure->CompoundDataName();
        // Line breaks go before UniqueBlockName sees the name, since ValidName would turn each
        // into an underscore: "Door" and "A" on two lines give "DoorA", not "Door_A".
        wanted.remove(QLatin1Char('\r'));
        wanted.remove(QLatin1Char('\n'));
        const QString name = UniqueBlockName(wanted);
        m_blockOfId.insert(id, name);
        // The BLOCK takes the first handle, its contents the following ones.
        BeginBlock(name, layerName, 64);
        EntityList entities;
        ConvertCompoundContents(*figure, id, entities);
        m_model.blockEntities[name] = std::move(entities);
        EndBlock(layerName);
    }

    // Works for each of the four dimension kinds, with T taken from the map's type. It has to run
    // after the compound figures: a dimension that is a member of one is already in m_idsInBlocks
    // and is written there, so it needs no block here.
    const auto dimensionBlocks = [this]<class T>(const CMap<UINT, UINT, T, const T&>* map) {
        if (map == nullptr) {
            return;
        }
        std::vector<std::pair<UINT, const T*>> measures;
        map->ForEach([&measures](UINT id, const T& measure) { measures.emplace_back(id, &measure); });
        for (const auto& [id, measure] : measures) {
            QString layerName;
            if (m_idsInBlocks.contains(id) || !LayerName(*measure, layerName)) {
                continue;
            }
            // The ID keeps these names apart, as in "寸法_12"; should a figure already bear that
            // name, the dimension gets "寸法_12_2".
            const QString name = UniqueBlockName(QStringLiteral("寸法_%1").arg(id));
            m_blockOfId.insert(id, name);
            BeginBlock(name, layerName, 64);
            EntityList entities;
            ConvertMeasureContents(*measure, entities);
            m_model.blockEntities[name] = std::move(entities);
            EndBlock(layerName);
        }
    };
    dimensionBlocks(MapOf<CLineMeasure>());
    dimensionBlocks(MapOf<CAngleMeasure>());
    dimensionBlocks(MapOf<CRadiusMeasure>());
    dimensionBlocks(MapOf<CDiametMeasure>());
    // Has to come last, because it reads the names from the finished list of blocks.
    ConvertDxfBlockRecord();
}

void CDrexaert::Export::ConvertDxfBlockRecord()
{
    AddTable("BLOCK_RECORD", "1", 0);
    QStringList names{QStringLiteral("*MODEL_SPACE"), QStringLiteral("*PAPER_SPACE")};
    for (const std::unique_ptr<CDxfBlocks>& block : m_model.blocks) {
        const auto* begin = dynamic_cast<const CDxfBgnBlk*>(block.get());
        // The list holds opening and closing entries, and only the opening ones have a name to
        // record. The two standard blocks are skipped since the list of names already starts with
        // them in capitals.
        if (begin != nullptr && begin->GetBlockName() != kModelSpace && begin->GetBlockName() != kPaperSpace) {
            names.append(begin->GetBlockName());
        }
    }
    for (const QString& name : names) {
        auto record = std::make_unique<CDxfBlockRecord>();
        record->SetDxfBlockRecord(TakeHandle(), name);
        AddItem(std::move(record));
    }
}

// --- OBJECTS ---

void CDrexaert::Export::ConvertDxfObjects()
{
    m_model.objects.clear();
    // All four handles are taken before any object is built because the objects refer to each
    // other both ways: the root lists its children by handle, and each child names its owner. In
    // order they are the root, the groups, the multiline styles and the one style.
    QString handles[4];
    for (QString& handle : handles) {
        handle = TakeHandle();
    }
    auto root = std::make_unique<CDxfDictionary>();
    root->SetDxfDictionary(handles[0], QString());
    root->SetAtEntry(handles[1], QStringLiteral("ACAD_GROUP"));
    root->SetAtEntry(handles[2], QStringLiteral("ACAD_MLINESTYLE"));
    // The group dictionary has no entries but must exist, as the root refers to its handle.
    auto groups = std::make_unique<CDxfDictionary>();
    groups->SetDxfDictionary(handles[1], handles[0]);
    auto styles = std::make_unique<CDxfDictionary>();
    styles->SetDxfDictionary(handles[2], handles[0]);
    styles->SetAtEntry(handles[3], QStringLiteral("STANDARD"));
    auto style = std::make_unique<CDxfMlineStyle>();
    style->SetDxfMlineStyle(handles[3], handles[2], QStringLiteral("Standard"), 0, QString(), 0, 90.0, 90.0);
    // Two lines at offsets 0.5 and -0.5, so one unit apart; colour 256 means "by layer" in DXF.
    style->AddMlineStyleElement(0.5, 256, QStringLiteral("ByLayer"));
    style->AddMlineStyleElement(-0.5, 256, QStringLiteral("ByLayer"));
    // The root goes first, since DXF readers take the first object of the section as the named
    // object dictionary.
    m_model.objects.push_back(std::move(root));
    m_model.objects.push_back(std::move(groups));
    m_model.objects.push_back(std::move(styles));
    m_model.objects.push_back(std::move(style));
}
