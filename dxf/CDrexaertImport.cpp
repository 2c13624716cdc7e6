// The import conversion of CDrexaert: the paper, the layers and every entity
// of the ENTITIES section, with INSERTs and DIMENSIONs expanded from the
// block entities the model holds. Held records are never changed: every
// INSERT of a block reads the same list.

#include "dxf/CDrexaert.h"

#include "dxf/CDxfArc.h"
#include "dxf/CDxfBgnBlk.h"
#include "dxf/CDxfCircle.h"
#include "dxf/CDxfDimension.h"
#include "dxf/CDxfEllipse.h"
#include "dxf/CDxfFile.h"
#include "dxf/CDxfInsert.h"
#include "dxf/CDxfLayer.h"
#include "dxf/CDxfLeader.h"
#include "dxf/CDxfLine.h"
#include "dxf/CDxfLwPolyline.h"
#include "dxf/CDxfMText.h"
#include "dxf/CDxfPoint.h"
#include "dxf/CDxfPolyline.h"
#include "dxf/CDxfRay.h"
#include "dxf/CDxfSpline.h"
#include "dxf/CDxfText.h"
#include "dxf/CDxfTolerance.h"
#include "dxf/CDxfTrace.h"
#include "dxf/CDxfVertex.h"
#include "dxf/CDxfXLine.h"
#include "dxf/DxfEntityFeed.h"
#include "dxf/DxfModelReader.h"
#include "dxf/DxfSplineFit.h"
#include "figures/codes/CDrawCode.h"
#include "platform/Messages.h"

#include <QIODevice>
#include <QSet>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <deque>
#include <iterator>
#include <memory>
#include <numbers>
#include <optional>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

namespace {

constexpr double kAngleTolerance = 0.0001;
// A bulge below this is a straight segment.
constexpr double kStraightBulge = 1e-12;

double Degrees(double radians) { return radians * 180.0 / std::numbers::pi; }

// Brings an angle in degrees into [0, 360); values within the tolerance of 0
// or 360 become 0.
double NormalizedAngle(double degrees)
{
    if (!std::isfinite(degrees)) {
        return 0.0;
    }
    double angle = std::fmod(degrees, 360.0);
    if (angle < 0.0) {
        angle += 360.0;
    }
    if (angle < kAngleTolerance || 360.0 - angle < kAngleTolerance) {
        angle = 0.0;
    }
    return angle;
}

CDPoint XY(const CTriDPoint& point) { return CDPoint(point.X(), point.Y()); }

bool IsKeyword(const QString& text, const char* keyword) { return text.compare(QLatin1String(keyword), Qt::CaseInsensitive) == 0; }

}  // namespace

// One block reference's transform: a block point e lands at R(S(e - base)) + point.
struct PlacementStage {
    CDPoint base;
    double scaleX = 1.0;
    double scaleY = 1.0;
    double rotation = 0.0;
    CDPoint point;
};

// The transforms from a block's coordinates to the drawing, innermost first.
class CDrexaert::Placement {
public:
    std::vector<PlacementStage> stages;

    template <class T>
    void Apply(T& element) const
    {
        const CDPoint origin(0.0, 0.0);
        for (const PlacementStage& stage : stages) {
            element += CDSize(-stage.base.X(), -stage.base.Y());
            if (stage.scaleX != 1.0 || stage.scaleY != 1.0) {
                element.Resize(origin, stage.scaleX, stage.scaleY);
            }
            if (stage.rotation != 0.0) {
                element.RotatePoint(origin, stage.rotation);
            }
            element += CDSize(stage.point.X(), stage.point.Y());
        }
    }
};

class CDrexaert::Import {
public:
    explicit Import(CDrexaert& converter) : m_converter(converter), m_model(converter.m_model)
    {
        for (const std::unique_ptr<CDxfTabItem>& item : m_model.tableItems) {
            if (const auto* layer = KindCast<CDxfLayer>(item.get())) {
                if (!m_layerRecords.contains(layer->GetParticularName())) {
                    m_layerRecords.insert(layer->GetParticularName(), layer);
                }
            }
        }
        for (const std::unique_ptr<CDxfBlocks>& block : m_model.blocks) {
            if (const auto* begin = KindCast<CDxfBgnBlk>(block.get())) {
                if (!m_blockBases.contains(begin->GetBlockName())) {
                    m_blockBases.insert(begin->GetBlockName(), XY(begin->GetPtInsertBase()));
                }
            }
        }
    }

    void Run(EntityRecords records)
    {
        CollectAnnotations();
        const Context top = TopContext();
        if (records == EntityRecords::released) {
            // A fresh page costs more than the work done on it; the elements
            // take the pages their records held (opening 200,000 entities
            // peaked at 190 MiB before, 127 MiB after).
            std::vector<std::unique_ptr<CDxfEntities>>& entities = m_converter.m_model.entities;
            ConvertList(entities, top, &entities);
            entities.clear();
            entities.shrink_to_fit();
            return;
        }
        ConvertList(m_model.entities, top);
    }

    // Converts the records of the feed in order while the reader goes on,
    // up to the first that needs what only the whole file tells (see
    // NeedsWholeFile), where it asks the reader to stop; returns the records
    // it took and did not convert, in order. The records converted go back
    // to the reader to be deleted there.
    DxfEntityFeed::Records ConvertFed(DxfEntityFeed& feed)
    {
        const Context top = TopContext();
        DxfEntityFeed::Records list;
        size_t next = 0;
        auto giveBackConverted = [&] {
            const auto converted = list.begin() + static_cast<std::ptrdiff_t>(next);
            feed.GiveBack(DxfEntityFeed::Records(std::make_move_iterator(list.begin()),
                                                 std::make_move_iterator(converted)));
            list.erase(list.begin(), converted);
            next = 0;
        };
        bool open = true;
        for (;;) {
            const bool more = next < list.size();
            const size_t end = more ? EntityEnd(list, next) : list.size();
            // A POLYLINE whose vertices reach the end of what came may have
            // more in the next chunk.
            const bool waitForRun =
                more && open && end == list.size() && KindCast<CDxfPolyline>(list[next].get()) != nullptr;
            if (!more || waitForRun) {
                if (!open) {
                    break;
                }
                giveBackConverted();
                open = feed.Take(list);
                continue;
            }
            if (NeedsWholeFile(*list[next])) {
                feed.AskStop();
                break;
            }
            ConvertRun(list, next, end, top);
            next = end;
        }
        giveBackConverted();
        return list;
    }

    // Whether converting the record needs the whole file read: an MTEXT may
    // be the text of a leader further on, a LEADER's text may come later,
    // and INSERT and DIMENSION expand blocks (and may show the expansion
    // limit's message).
    static bool NeedsWholeFile(const CDxfEntities& entity)
    {
        return KindCast<CDxfMText>(&entity) != nullptr || KindCast<CDxfInsert>(&entity) != nullptr
               || KindCast<CDxfDimension>(&entity) != nullptr
               || KindCast<CDxfLeader>(&entity) != nullptr;
    }

private:
    struct Context {
        const Placement* placement = nullptr;
        // The layer every entity of an expanded block takes (the outermost INSERT's).
        QString layerName;
        bool hasLayerName = false;
        // What BYBLOCK means here: the INSERT's resolved values; black and solid at the top.
        Attributes byBlock;
        // Member IDs of the compound figure being filled; null at the top level.
        CUIntArray* members = nullptr;
        // Block names from the outermost INSERT in.
        std::vector<QString> chain;
    };

    // --- Attributes, each distinct name resolved once ---
    // The drawing's layer of a DXF layer name: the lowest code that holds
    // the name, else the first layer. A file names few layers, so each name
    // is looked for in the table when first met; once a file names more than
    // kLayerNamesLookedFor different ones, the whole table is mapped instead.
    UINT LayerCode(const QString& name)
    {
        auto found = m_layerCodes.constFind(name);
        if (found != m_layerCodes.constEnd()) {
            return *found;
        }
        const CDrawLayerMap* layers = m_converter.m_layers;
        if (layers == nullptr || m_layerTableMapped) {
            return 1;
        }
        if (m_layerCodes.size() >= kLayerNamesLookedFor) {
            // Highest code first, so that the lowest code holding a name is the one kept.
            for (UINT code = static_cast<UINT>(CDrawCode::kMaxLayers); code >= 1; --code) {
                if (const CDrawLayer* layer = layers->PLookup(code); layer != nullptr) {
                    m_layerCodes.insert(layer->LayerName(), code);
                }
            }
            m_layerTableMapped = true;
            return m_layerCodes.value(name, 1);
        }
        UINT code = 1;
        for (UINT candidate = 1; candidate <= static_cast<UINT>(CDrawCode::kMaxLayers); ++candidate) {
            const CDrawLayer* layer = layers->PLookup(candidate);
            if (layer != nullptr && layer->LayerName() == name) {
                code = candidate;
                break;
            }
        }
        m_layerCodes.insert(name, code);
        return code;
    }
    UINT Color(LONG number)
    {
        auto found = m_colors.constFind(number);
        if (found != m_colors.constEnd()) {
            return *found;
        }
        UINT code = DxfColorToVrdColor(number);
        code = code == 0 ? 1 : code;
        m_colors.insert(number, code);
        return code;
    }
    UINT PenType(const QString& name)
    {
        auto found = m_penTypes.constFind(name);
        if (found != m_penTypes.constEnd()) {
            return *found;
        }
        UINT code = DxfLtypeToVrdPenType(name);
        code = code == 0 ? 1 : code;
        m_penTypes.insert(name, code);
        return code;
    }
    // The drawing's layer and the DXF layer record of a layer name. The
    // records of a file share one text per name, so the last few texts asked
    // for are known by their storage (kept alive here, so no other text can
    // take its place) before the name is hashed twice.
    struct KnownLayer {
        QString name;
        UINT code = 1;
        const CDxfLayer* record = nullptr;
        bool filled = false;
    };
    const KnownLayer& LayerOf(const QString& name)
    {
        for (const KnownLayer& known : m_knownLayers) {
            if (known.filled && known.name.constData() == name.constData() && known.name.size() == name.size()) {
                return known;
            }
        }
        KnownLayer& slot = m_knownLayers[m_nextKnownLayer];
        m_nextKnownLayer = (m_nextKnownLayer + 1) % m_knownLayers.size();
        slot.code = LayerCode(name);
        slot.record = m_layerRecords.value(name, nullptr);
        slot.name = name;
        slot.filled = true;
        return slot;
    }
    Attributes Resolve(const CDxfEntities& entity, const Context& context)
    {
        const KnownLayer& known = LayerOf(LayerNameOf(entity, context));
        Attributes attributes;
        attributes.layer = known.code;
        const CDxfLayer* layer = known.record;
        const LONG number = entity.GetColorNumber();
        if (number == 0) {
            attributes.color = context.byBlock.color;
        } else if (number == 256) {
            // A layer's colour is negative while the layer is off.
            attributes.color = layer != nullptr ? Color(std::labs(layer->GetColorNumber())) : Color(7);
        } else {
            attributes.color = Color(number);
        }
        const QString& lineType = entity.GetPenTypeName();
        if (IsKeyword(lineType, "BYBLOCK")) {
            attributes.penType = context.byBlock.penType;
        } else if (lineType.isEmpty() || IsKeyword(lineType, "BYLAYER")) {
            attributes.penType = layer != nullptr ? PenType(layer->GetLineType()) : PenType(QString());
        } else {
            attributes.penType = PenType(lineType);
        }
        return attributes;
    }

    // An entity of a block on layer "0" (or on none) takes the layer of the
    // INSERT that places it; any other keeps its own, as DXF has it.
    static const QString& LayerNameOf(const CDxfEntities& entity, const Context& context)
    {
        const QString& own = entity.GetLayerName();
        if (context.hasLayerName && (own.isEmpty() || own == QLatin1String("0"))) {
            return context.layerName;
        }
        return own;
    }

    // --- Storing ---
    bool LimitReached(const Context& context)
    {
        if (context.members == nullptr) {
            return false;
        }
        if (m_expanded >= m_converter.m_expansionLimit) {
            ShowLimit();
            return true;
        }
        return false;
    }
    void ShowLimit()
    {
        if (!m_limitShown) {
            m_limitShown = true;
            Messages::ShowMessage(kExpansionLimitText.arg(m_converter.m_expansionLimit), Messages::Icon::Warning);
        }
    }
    // Stores the element under the counter's next ID; 0 when the map was not
    // handed over or the expansion limit is reached.
    template <class T>
    UINT Store(const T& element, const Context& context, bool member = true)
    {
        auto* map = std::get<CMap<UINT, UINT, T, const T&>*>(m_converter.m_maps);
        if (map == nullptr || m_converter.m_nextId == nullptr || LimitReached(context)) {
            return 0;
        }
        UINT& counter = *m_converter.m_nextId;
        if (counter == 0xFFFFFFFFu) {
            return 0;
        }
        const UINT id = counter++;
        map->SetAt(id, element);
        if (context.members != nullptr) {
            ++m_expanded;
            if (member) {
                context.members->Add(id);
            }
        }
        return id;
    }
    template <class T>
    UINT PlaceAndStore(T& element, const Context& context)
    {
        if (context.placement != nullptr) {
            context.placement->Apply(element);
        }
        return Store(element, context);
    }

    // --- Lists ---
    // What BYBLOCK means outside any block: black and solid.
    Context TopContext()
    {
        Context top;
        top.byBlock.color = Color(7);
        top.byBlock.penType = PenType(QStringLiteral("CONTINUOUS"));
        return top;
    }

    // Deletes each converted record of the list when it is passed as released
    // too; the list then holds null records, which only the caller may clear.
    void ConvertList(const std::vector<std::unique_ptr<CDxfEntities>>& list, const Context& context,
                     std::vector<std::unique_ptr<CDxfEntities>>* released = nullptr)
    {
        size_t converted = 0;
        for (size_t i = 0; i < list.size();) {
            if (released != nullptr) {
                for (; converted < i; ++converted) {
                    (*released)[converted].reset();
                }
            }
            if (m_limitShown && context.members != nullptr) {
                return;
            }
            const size_t end = EntityEnd(list, i);
            ConvertRun(list, i, end, context);
            i = end;
        }
    }

    // The index after the entity at `i` and the records that belong to it:
    // a POLYLINE's vertices follow as records of their own, up to SEQEND.
    static size_t EntityEnd(const std::vector<std::unique_ptr<CDxfEntities>>& list, size_t i)
    {
        if (KindCast<CDxfPolyline>(list[i].get()) == nullptr) {
            return i + 1;
        }
        size_t next = i + 1;
        while (next < list.size() && KindCast<CDxfVertex>(list[next].get()) != nullptr) {
            ++next;
        }
        if (next < list.size() && IsKeyword(list[next]->GetEntityType(), "SEQEND")) {
            ++next;
        }
        return next;
    }

    // Converts the entity at `i` with the records up to `end` that belong to it.
    void ConvertRun(const std::vector<std::unique_ptr<CDxfEntities>>& list, size_t i, size_t end,
                    const Context& context)
    {
        const CDxfEntities& entity = *list[i];
        const auto* polyline = KindCast<CDxfPolyline>(&entity);
        if (polyline == nullptr) {
            ConvertEntity(entity, context);
            return;
        }
        CDPointArray points;
        std::vector<double> bulges;
        for (size_t next = i + 1; next < end; ++next) {
            if (const auto* vertex = KindCast<CDxfVertex>(list[next].get())) {
                points.Add(XY(vertex->GetVertexPoint()));
                bulges.push_back(vertex->GetBulge());
            }
        }
        // Polyface and polygon meshes are surfaces, not outlines.
        if ((polyline->GetPolylineFlag() & (16 | 64)) == 0) {
            ConvertPath(*polyline, points, bulges, (polyline->GetPolylineFlag() & 1) != 0, context);
        }
    }

    void ConvertEntity(const CDxfEntities& entity, const Context& context)
    {
        const QString& keyword = entity.GetEntityType();
        if (const auto* point = KindCast<CDxfPoint>(&entity)) {
            const Attributes a = Resolve(entity, context);
            CDotMarker marker;
            marker.SetDotMarker(XY(point->GetPoint()), 3, 0.0, 1.0, a.layer, a.color, 0);
            PlaceAndStore(marker, context);
        } else if (const auto* line = KindCast<CDxfLine>(&entity)) {
            ConvertLine(*line, Resolve(entity, context), context);
        } else if (const auto* ray = KindCast<CDxfRay>(&entity)) {
            CDxfLine segment;
            ray->ChangeLineSegment(segment);
            ConvertLine(segment, Resolve(entity, context), context);
        } else if (const auto* xline = KindCast<CDxfXLine>(&entity)) {
            CDxfLine segment;
            xline->ChangeLineSegment(segment);
            ConvertLine(segment, Resolve(entity, context), context);
        } else if (const auto* lwpolyline = KindCast<CDxfLwPolyline>(&entity)) {
            ConvertLwPolyline(*lwpolyline, context);
        } else if (const auto* arc = KindCast<CDxfArc>(&entity)) {
            ConvertArc(*arc, context);
        } else if (const auto* circle = KindCast<CDxfCircle>(&entity)) {
            const Attributes a = Resolve(entity, context);
            CDCircle element;
            element.SetDCircle(XY(circle->GetCenterPoint()), circle->GetRadius(), a.layer, a.color, a.penType, 1, 0);
            PlaceAndStore(element, context);
        } else if (const auto* ellipse = KindCast<CDxfEllipse>(&entity)) {
            ConvertEllipse(*ellipse, context);
        } else if (const auto* text = KindCast<CDxfText>(&entity)) {
            if (IsKeyword(keyword, "TEXT")) {
                ConvertText(*text, context);
            }
        } else if (const auto* tolerance = KindCast<CDxfTolerance>(&entity)) {
            const Attributes a = Resolve(entity, context);
            CJChar element;
            element.SetChar(tolerance->GetToleranceString(), XY(tolerance->GetInsertPoint()), 3.0, 3.0, 0.0, 0.0,
                            0.0, 0.0, 1, 1, FALSE, FALSE, FALSE, a.layer, a.color, 1, 0, 128, FALSE);
            PlaceAndStore(element, context);
        } else if (const auto* mtext = KindCast<CDxfMText>(&entity)) {
            // An MTEXT that annotates a leader is the leader's text.
            if (!IsAnnotation(*mtext)) {
                ConvertMText(*mtext, context);
            }
        } else if (const auto* insert = KindCast<CDxfInsert>(&entity)) {
            Expand(insert->GetBlockName(), entity, context);
        } else if (const auto* dimension = KindCast<CDxfDimension>(&entity)) {
            // Drawn by its block, placed at the origin of the space it stands in.
            Expand(dimension->GetBlockName(), entity, context);
        } else if (const auto* leader = KindCast<CDxfLeader>(&entity)) {
            ConvertLeader(*leader, context);
        } else if (const auto* trace = KindCast<CDxfTrace>(&entity)) {
            ConvertTrace(*trace, IsKeyword(keyword, "SOLID"), context);
        } else if (const auto* spline = KindCast<CDxfSpline>(&entity)) {
            ConvertSpline(*spline, context);
        }
        // ATTDEF, ATTRIB, HATCH and stray VERTEX or SEQEND records store nothing.
    }

    // A spline given by its fit points only becomes a free curve through
    // them; one with control points is not taken.
    void ConvertSpline(const CDxfSpline& spline, const Context& context)
    {
        CArray<CTriDPoint> control;
        CArray<CTriDPoint> fit;
        if (spline.GetControlPoint(control) || !spline.GetFitPoint(fit)) {
            return;
        }
        std::vector<CDPoint> points;
        points.reserve(static_cast<size_t>(fit.GetSize()));
        for (qsizetype i = 0; i < fit.GetSize(); ++i) {
            points.push_back(XY(fit[i]));
        }
        const std::vector<CDPoint> bezier = DxfSplineFit::BezierThrough(
            points, (spline.GetSplineFlag() & 1) != 0, XY(spline.GetBeginVector()), XY(spline.GetEndVector()));
        if (bezier.size() < 4) {
            return;
        }
        CDPointArray path;
        for (const CDPoint& point : bezier) {
            path.Add(point);
        }
        const Attributes a = Resolve(spline, context);
        CDSpline element(path, a.layer, a.color, a.penType, 1, 0);
        PlaceAndStore(element, context);
    }

    // --- Leaders and their texts ---
    // The text of an MTEXT that annotates a leader, kept apart from the
    // record (the records of the ENTITIES section may be released first).
    struct Annotation {
        std::shared_ptr<CDxfMText> record;  // for its layer and colour
        QString text;
        CDPoint point;
        double height = 0.0;
        double rotation = 0.0;
        UINT basePoint = 1;
    };

    // Finds the MTEXTs that leaders name as their annotation (group 340):
    // each becomes its leader's text instead of a text of its own.
    void CollectAnnotations()
    {
        QSet<QString> named;
        auto collectNames = [&named](const std::vector<std::unique_ptr<CDxfEntities>>& list) {
            for (const std::unique_ptr<CDxfEntities>& entity : list) {
                const auto* leader = KindCast<CDxfLeader>(entity.get());
                if (leader != nullptr && !leader->GetHardRefAnnotation().isEmpty()) {
                    named.insert(leader->GetHardRefAnnotation());
                }
            }
        };
        collectNames(m_model.entities);
        for (const auto& block : m_model.blockEntities) {
            collectNames(block.second);
        }
        if (named.isEmpty()) {
            return;
        }
        auto collectTexts = [&](const std::vector<std::unique_ptr<CDxfEntities>>& list) {
            for (const std::unique_ptr<CDxfEntities>& entity : list) {
                const auto* mtext = KindCast<CDxfMText>(entity.get());
                QStringList lines;
                if (mtext == nullptr || !named.contains(mtext->GetHandleNumber()) || !mtext->PickOutStrings(lines)) {
                    continue;
                }
                Annotation annotation;
                annotation.record = std::make_shared<CDxfMText>(*mtext);
                annotation.text = lines.join(QStringLiteral("\r\n"));
                annotation.point = XY(mtext->GetInsertPoint());
                annotation.height = mtext->GetHeight() / 100.0;
                annotation.rotation = mtext->GetRotationDegrees();
                annotation.basePoint =
                    DxfAttachPtToVrdBasePos(static_cast<UINT>(std::clamp<LONG>(mtext->GetAttachPoint(), 0, 10)));
                m_annotations.insert(mtext->GetHandleNumber(), annotation);
            }
        };
        collectTexts(m_model.entities);
        for (const auto& block : m_model.blockEntities) {
            collectTexts(block.second);
        }
    }

    bool IsAnnotation(const CDxfMText& mtext) const
    {
        return !m_annotations.isEmpty() && m_annotations.contains(mtext.GetHandleNumber());
    }

    // --- Kinds ---
    void ConvertLine(const CDxfLine& line, const Attributes& a, const Context& context)
    {
        CDSline element;
        element.SetDSline(XY(line.GetStartPoint()), XY(line.GetEndPoint()), a.layer, a.color, a.penType, 1, 0);
        PlaceAndStore(element, context);
    }

    void ConvertLwPolyline(const CDxfLwPolyline& polyline, const Context& context)
    {
        const qsizetype count = std::min<qsizetype>(std::max<LONG>(polyline.GetNumberOfVertices(), 0),
                                                    polyline.GetVertexCount());
        CDPointArray points;
        std::vector<double> bulges;
        for (qsizetype i = 0; i < count; ++i) {
            CDPoint vertex;
            polyline.GetVertex(i, vertex);
            points.Add(vertex);
            bulges.push_back(polyline.GetBulgeAt(i));
        }
        ConvertPath(polyline, points, bulges, (polyline.GetPolylineFlag() & 1) != 0, context);
    }

    // In path order, each straight run becomes a polyline and each bulged
    // segment a counter-clockwise arc, all with the entity's attributes.
    void ConvertPath(const CDxfEntities& entity, const CDPointArray& points, const std::vector<double>& bulges,
                     bool closed, const Context& context)
    {
        const qsizetype count = points.GetSize();
        if (count < 2) {
            return;
        }
        const Attributes a = Resolve(entity, context);
        CDPointArray run;
        auto flush = [&]() {
            if (run.GetSize() >= 2) {
                CDCline element;
                element.SetDCline(run, a.layer, a.color, a.penType, 1, 0);
                PlaceAndStore(element, context);
            }
            run.RemoveAll();
        };
        const qsizetype segments = closed ? count : count - 1;
        for (qsizetype i = 0; i < segments; ++i) {
            const CDPoint& from = points[i];
            const CDPoint& to = points[(i + 1) % count];
            const double bulge = static_cast<size_t>(i) < bulges.size() ? bulges[i] : 0.0;
            if (std::isfinite(bulge) && std::fabs(bulge) > kStraightBulge) {
                flush();
                ConvertBulge(from, to, bulge, a, context);
                continue;
            }
            if (run.IsEmpty()) {
                run.Add(from);
            }
            run.Add(to);
        }
        flush();
    }

    void ConvertBulge(CDPoint from, CDPoint to, double bulge, const Attributes& a, const Context& context)
    {
        if (bulge < 0.0) {
            std::swap(from, to);
            bulge = -bulge;
        }
        const double dx = to.X() - from.X();
        const double dy = to.Y() - from.Y();
        const double chord = std::hypot(dx, dy);
        if (chord <= 0.0) {
            return;
        }
        const double included = 4.0 * std::atan(bulge);
        const double radius = chord / (2.0 * std::sin(included / 2.0));
        // Distance from the chord's midpoint to the centre, left of the chord for a counter-clockwise arc.
        const double offset = chord * (1.0 - bulge * bulge) / (4.0 * bulge);
        const CDPoint centre((from.X() + to.X()) / 2.0 - offset * dy / chord,
                             (from.Y() + to.Y()) / 2.0 + offset * dx / chord);
        const double start = NormalizedAngle(Degrees(std::atan2(from.Y() - centre.Y(), from.X() - centre.X())));
        CDArc element;
        element.SetDArc(centre, std::fabs(radius), 0, start, Degrees(included), a.layer, a.color, a.penType, 1, 0);
        PlaceAndStore(element, context);
    }

    void ConvertArc(const CDxfArc& arc, const Context& context)
    {
        const Attributes a = Resolve(arc, context);
        const double start = NormalizedAngle(arc.GetBeginAngle());
        double sweep = NormalizedAngle(arc.GetEndAngle()) - start;
        if (sweep < 0.0) {
            sweep += 360.0;
        }
        if (std::fabs(sweep) < kAngleTolerance) {
            // Equal start and end (0 to 360 among them) is the whole circle.
            CDCircle circle;
            circle.SetDCircle(XY(arc.GetCenterPoint()), arc.GetRadius(), a.layer, a.color, a.penType, 1, 0);
            PlaceAndStore(circle, context);
            return;
        }
        CDArc element;
        element.SetDArc(XY(arc.GetCenterPoint()), arc.GetRadius(), 0, start, sweep, a.layer, a.color, a.penType, 1, 0);
        PlaceAndStore(element, context);
    }

    void ConvertEllipse(const CDxfEllipse& ellipse, const Context& context)
    {
        const Attributes a = Resolve(ellipse, context);
        const CTriDPoint& axis = ellipse.GetBasePoint();
        const double radiusX = std::hypot(axis.X(), axis.Y());
        const double radiusY = radiusX * ellipse.GetRatio();
        const double rotation = NormalizedAngle(Degrees(std::atan2(axis.Y(), axis.X())));
        const CDPoint centre = XY(ellipse.GetCenterPoint());
        if (ellipse.IsEllipseArc()) {
            CDEllipseArc element;
            element.SetDEllipseArc(centre, radiusX, radiusY, rotation, 0, NormalizedAngle(Degrees(ellipse.GetBeginAngle())),
                                   NormalizedAngle(Degrees(ellipse.GetEndAngle())), a.layer, a.color, a.penType, 1, 0);
            PlaceAndStore(element, context);
            return;
        }
        CDEllipse element;
        element.SetDEllipse(centre, radiusX, radiusY, rotation, a.layer, a.color, a.penType, 1, 0);
        PlaceAndStore(element, context);
    }

    void ConvertText(const CDxfText& text, const Context& context)
    {
        const Attributes a = Resolve(text, context);
        const double height = text.GetHeight() / 100.0;
        const LONG horizontal = text.GetHorizonPos();
        const LONG vertical = text.GetVerticalPos();
        CDPoint position = XY(text.GetTextPoint());
        UINT basePoint = 1;
        // Aligned (3) and fit (5) texts stretch between their two points: they stay at the first.
        if ((horizontal != 0 || vertical != 0) && horizontal != 3 && horizontal != 5) {
            if (text.HasPositionPoint()) {
                position = XY(text.GetPositionPoint());
            }
            UINT column = horizontal == 1 || horizontal == 4 ? 1 : (horizontal == 2 ? 2 : 0);
            UINT row = vertical == 2 ? 1 : (vertical == 3 ? 2 : 0);
            if (horizontal == 4) {
                row = 1;
            }
            basePoint = row * 3 + column + 1;
        }
        // Generation flag 2 mirrors the text in X, 4 turns it upside down:
        // the drawing's texts say so by a negative width or height.
        const LONG flags = text.GetCharFlag();
        const double width = height * text.GetScaleX() * ((flags & 2) != 0 ? -1.0 : 1.0);
        const double signedHeight = (flags & 4) != 0 ? -height : height;
        CJChar element;
        element.SetChar(text.GetValue(), position, signedHeight, width, 0.0, 0.0, text.GetRotAngle(), text.GetSlant(),
                        basePoint, 1, FALSE, FALSE, FALSE, a.layer, a.color, 1, 0, 128, FALSE);
        PlaceAndStore(element, context);
    }

    // Lines run downward along the text direction, 5/3 of the nominal height
    // apart; the attachment row says which line stands at the insertion point.
    void ConvertMText(const CDxfMText& mtext, const Context& context)
    {
        QStringList lines;
        if (!mtext.PickOutStrings(lines) || lines.isEmpty()) {
            return;
        }
        const Attributes a = Resolve(mtext, context);
        const double height = mtext.GetHeight() / 100.0;
        const double rotation = mtext.GetRotationDegrees();
        const LONG attach = mtext.GetAttachPoint();
        const UINT basePoint = DxfAttachPtToVrdBasePos(static_cast<UINT>(std::clamp<LONG>(attach, 0, 10)));
        const int row = attach >= 1 && attach <= 9 ? (attach - 1) / 3 : 0;
        const qsizetype count = lines.size();
        const double firstLine = row == 0 ? 0.0 : (row == 1 ? (count - 1) / 2.0 : static_cast<double>(count - 1));
        const double spacing = mtext.GetHeight() * 5.0 / 3.0;
        const double radians = rotation * std::numbers::pi / 180.0;
        const double downX = std::sin(radians) * spacing;
        const double downY = -std::cos(radians) * spacing;
        const CDPoint origin = XY(mtext.GetInsertPoint());
        for (qsizetype i = 0; i < count; ++i) {
            const double steps = static_cast<double>(i) - firstLine;
            CJChar element;
            element.SetChar(lines[i], CDPoint(origin.X() + downX * steps, origin.Y() + downY * steps), height, height,
                            0.0, 0.0, rotation, 0.0, basePoint, 1, FALSE, FALSE, FALSE, a.layer, a.color, 1, 0, 128,
                            FALSE);
            PlaceAndStore(element, context);
        }
    }

    void ConvertLeader(const CDxfLeader& leader, const Context& context)
    {
        const Attributes a = Resolve(leader, context);
        const qsizetype count = std::min<qsizetype>(std::max<LONG>(leader.GetNumberOfVertices(), 0),
                                                    leader.GetVertexCount());
        CDPointArray points;
        for (qsizetype i = 0; i < count; ++i) {
            CTriDPoint vertex;
            leader.GetVertex(i, vertex);
            points.Add(XY(vertex));
        }
        CDCline path(points, a.layer, a.color, a.penType, 1, 0);
        CJChar text;
        const auto annotation = m_annotations.constFind(leader.GetHardRefAnnotation());
        const bool withText = annotation != m_annotations.constEnd();
        if (withText) {
            const Attributes t = Resolve(*annotation->record, context);
            text.SetChar(annotation->text, annotation->point, annotation->height, annotation->height, 0.0, 0.0,
                         annotation->rotation, 0.0, annotation->basePoint, 1, FALSE, FALSE, FALSE, t.layer, t.color, 1,
                         0, 128, FALSE);
        }
        CDrawerLine element;
        element.SetDrawerLine(path, 9, 50.0, withText ? TRUE : FALSE, text, a.layer, a.color, a.penType, 1, 1, FALSE);
        PlaceAndStore(element, context);
    }

    void ConvertTrace(const CDxfTrace& trace, bool solid, const Context& context)
    {
        const Attributes a = Resolve(trace, context);
        const CTriDPoint& c3 = trace.GetThirdPoint();
        const CTriDPoint& c4 = trace.GetFourthPoint();
        CDPointArray outline;
        outline.Add(XY(trace.GetFirstPoint()));
        outline.Add(XY(trace.GetSecondPoint()));
        const bool triangle = solid && std::fabs(c3.X() - c4.X()) < kAngleTolerance &&
                              std::fabs(c3.Y() - c4.Y()) < kAngleTolerance && std::fabs(c3.Z() - c4.Z()) < kAngleTolerance;
        if (!triangle) {
            outline.Add(XY(c4));
        }
        outline.Add(XY(c3));
        outline.Add(XY(trace.GetFirstPoint()));
        CCompoundCurve frame;
        frame.SetCompoundCurve(CDCline(outline, a.layer, a.color, a.penType, 1, 0), 0);
        if (context.placement != nullptr) {
            context.placement->Apply(frame);
        }
        const UINT frameId = Store(frame, context, false);
        if (frameId == 0) {
            return;
        }
        CHatchPaint fill;
        fill.SetHatchingPaintEmpty();
        fill.SetHatchingPaint(frameId, 0, CUIntArray(), a.layer, a.color, 0);
        Store(fill, context);
    }

    // --- Blocks ---
    // The placements of an INSERT: one, or one per cell of a MINSERT's rows
    // and columns (the spacings run along the INSERT's turned axes and are
    // not scaled), row by row. A cell's placement is made when it is
    // expanded, so a grid waiting in the queue holds no more than its
    // INSERT's values whatever its size.
    struct Cells {
        PlacementStage stage;
        bool grid = false;   // false: the one stage as it is (a DIMENSION's block)
        qsizetype columns = 1;
        qsizetype count = 1;
        double columnSpacing = 0.0;
        double rowSpacing = 0.0;
        double c = 1.0;
        double s = 0.0;

        PlacementStage At(qsizetype index) const
        {
            if (!grid) {
                return stage;
            }
            const qsizetype row = index / columns;
            const qsizetype column = index % columns;
            const double dx = static_cast<double>(column) * columnSpacing;
            const double dy = static_cast<double>(row) * rowSpacing;
            PlacementStage cell = stage;
            cell.point = CDPoint(stage.point.X() + dx * c - dy * s, stage.point.Y() + dx * s + dy * c);
            return cell;
        }
    };

    // A block waiting to be expanded at the cells [next, cells.count) of one
    // INSERT, each inside the outer placement stages.
    struct Pending {
        QString blockName;
        Cells cells;
        qsizetype next = 0;
        std::vector<PlacementStage> outerStages;
        Attributes byBlock;
        QString layerName;
        std::vector<QString> chain;
    };

    // The cells of an INSERT, stopping at the room left under the expansion
    // limit, which the cells past the first of every grid count against
    // too, so grids of empty blocks cannot multiply without end.
    Cells CellsOf(const CDxfInsert& insert, const CDPoint& base, qsizetype room)
    {
        room = std::min(room, m_converter.m_expansionLimit - m_extraCells);
        Cells cells;
        cells.grid = true;
        cells.stage.base = base;
        cells.stage.point = XY(insert.GetInsertPoint());
        cells.stage.scaleX = insert.GetXScale();
        cells.stage.scaleY = insert.GetYScale();
        cells.stage.rotation = insert.GetRotationAngle();
        cells.columns = std::max<LONG>(insert.GetColumnCount(), 1);
        const qsizetype rows = std::max<LONG>(insert.GetRowCount(), 1);
        cells.columnSpacing = insert.GetColumnSpacing();
        cells.rowSpacing = insert.GetRowSpacing();
        const double radians = cells.stage.rotation * std::numbers::pi / 180.0;
        cells.c = std::cos(radians);
        cells.s = std::sin(radians);
        const qsizetype room1 = std::max<qsizetype>(room, 1);
        // Both counts are below 2^31, so their product fits.
        const qsizetype all = rows * cells.columns;
        cells.count = std::min(all, room1);
        m_extraCells += cells.count - 1;
        if (all > room1) {
            ShowLimit();
        }
        return cells;
    }

    // Expands the block into one compound figure; its members carry the
    // whole placement. An INSERT of a block already on its own insertion
    // chain, or nested past the depth limit, is left out.
    void Expand(const QString& blockName, const CDxfEntities& reference, const Context& outer)
    {
        if (m_model.blocks.empty() || LimitReached(outer)) {
            return;
        }
        auto base = m_blockBases.constFind(blockName);
        if (base == m_blockBases.constEnd() || !Enterable(blockName, outer.chain)) {
            return;
        }
        Pending first;
        first.blockName = blockName;
        if (const auto* insert = KindCast<CDxfInsert>(&reference)) {
            first.cells = CellsOf(*insert, *base, m_converter.m_expansionLimit - m_expanded);
        } else {
            // A DIMENSION is drawn by its block at the origin of its space.
            first.cells.stage.base = *base;
        }
        const Attributes resolved = Resolve(reference, outer);
        Context context;
        context.layerName = LayerNameOf(reference, outer);
        context.hasLayerName = true;
        CUIntArray members;
        context.members = &members;

        if (outer.placement != nullptr) {
            first.outerStages = outer.placement->stages;
        }
        first.byBlock = resolved;
        first.layerName = context.layerName;
        first.chain = outer.chain;
        first.chain.push_back(blockName);
        // The cells waiting in the queue, which count against the limit.
        qsizetype pendingCells = first.cells.count;
        std::deque<Pending> queue;
        queue.push_back(std::move(first));
        Placement placement;
        while (!queue.empty() && !m_limitShown) {
            // The next cell of the first entry, in the order the cells would
            // stand in the queue one by one.
            Pending& front = queue.front();
            const QString entryBlock = front.blockName;
            placement.stages.clear();
            placement.stages.push_back(front.cells.At(front.next));
            placement.stages.insert(placement.stages.end(), front.outerStages.begin(), front.outerStages.end());
            context.byBlock = front.byBlock;
            context.layerName = front.layerName;
            context.chain = front.chain;
            --pendingCells;
            if (++front.next >= front.cells.count) {
                queue.pop_front();
            }
            auto list = m_model.blockEntities.find(entryBlock);
            if (list == m_model.blockEntities.end()) {
                continue;
            }
            context.placement = &placement;
            for (const std::unique_ptr<CDxfEntities>& held : list->second) {
                const auto* nested = KindCast<CDxfInsert>(held.get());
                if (nested == nullptr) {
                    continue;
                }
                auto nestedBase = m_blockBases.constFind(nested->GetBlockName());
                if (nestedBase == m_blockBases.constEnd() || !Enterable(nested->GetBlockName(), context.chain)) {
                    continue;
                }
                // Pending expansions count against the limit too: nested
                // INSERTs multiply, and the queue would otherwise grow past
                // memory before the first element is stored.
                const qsizetype room = m_converter.m_expansionLimit - m_expanded - pendingCells;
                if (room <= 0) {
                    ShowLimit();
                    break;
                }
                Pending inner;
                inner.blockName = nested->GetBlockName();
                inner.byBlock = Resolve(*nested, context);
                inner.layerName = LayerNameOf(*nested, context);
                inner.cells = CellsOf(*nested, *nestedBase, room);
                inner.outerStages = placement.stages;
                inner.chain = context.chain;
                inner.chain.push_back(inner.blockName);
                pendingCells += inner.cells.count;
                queue.push_back(std::move(inner));
            }
            ConvertBlockList(list->second, context);
        }
        if (members.IsEmpty()) {
            return;
        }
        CCompFigure figure;
        figure.SetCompFigure(blockName, members, 3, resolved.layer, FALSE, CDPoint(0.0, 0.0), 0.0, 1.0, 1.0);
        Store(figure, outer);
    }

    // The block's own entities; nested INSERTs were queued by the caller.
    void ConvertBlockList(const std::vector<std::unique_ptr<CDxfEntities>>& list, const Context& context)
    {
        for (size_t i = 0; i < list.size(); ++i) {
            if (m_limitShown) {
                return;
            }
            if (KindCast<CDxfInsert>(list[i].get()) != nullptr) {
                continue;
            }
            if (KindCast<CDxfPolyline>(list[i].get()) != nullptr) {
                // Hand the polyline with its vertices to the list walk.
                size_t end = i + 1;
                while (end < list.size() && KindCast<CDxfVertex>(list[end].get()) != nullptr) {
                    ++end;
                }
                ConvertRange(list, i, end, context);
                i = end - 1;
                continue;
            }
            ConvertEntity(*list[i], context);
        }
    }

    void ConvertRange(const std::vector<std::unique_ptr<CDxfEntities>>& list, size_t begin, size_t end,
                      const Context& context)
    {
        const auto* polyline = static_cast<const CDxfPolyline*>(list[begin].get());
        CDPointArray points;
        std::vector<double> bulges;
        for (size_t i = begin + 1; i < end; ++i) {
            const auto* vertex = static_cast<const CDxfVertex*>(list[i].get());
            points.Add(XY(vertex->GetVertexPoint()));
            bulges.push_back(vertex->GetBulge());
        }
        if ((polyline->GetPolylineFlag() & (16 | 64)) == 0) {
            ConvertPath(*polyline, points, bulges, (polyline->GetPolylineFlag() & 1) != 0, context);
        }
    }

    static bool Enterable(const QString& blockName, const std::vector<QString>& chain)
    {
        if (chain.size() >= static_cast<size_t>(kMaxInsertDepth)) {
            return false;
        }
        return std::find(chain.begin(), chain.end(), blockName) == chain.end();
    }

    CDrexaert& m_converter;
    const DxfModel& m_model;
    // Different layer names looked for one by one before the whole layer table is mapped.
    static constexpr qsizetype kLayerNamesLookedFor = 16;
    QHash<QString, UINT> m_layerCodes;
    bool m_layerTableMapped = false;
    QHash<QString, const CDxfLayer*> m_layerRecords;
    std::array<KnownLayer, 16> m_knownLayers;
    size_t m_nextKnownLayer = 0;
    QHash<QString, CDPoint> m_blockBases;
    QHash<QString, Annotation> m_annotations;
    QHash<LONG, UINT> m_colors;
    QHash<QString, UINT> m_penTypes;
    qsizetype m_expanded = 0;
    qsizetype m_extraCells = 0;
    bool m_limitShown = false;
};

void CDrexaert::ConvertDxfToVrd(EntityRecords records)
{
    ConvertVrdDrawPaper();
    if (!m_model.tableItems.empty()) {
        ConvertVrdDrawLayer();
    }
    Import(*this).Run(records);
}

// The read of ReadAndConvertDxfFile. When the ENTITIES section begins (the
// tables and blocks before it read), the layers are converted as
// ConvertDxfToVrd converts them first, and the section's records are
// converted on this thread as the reader's thread reads them.
class CDrexaert::StreamedRead : public DxfEntityStream {
public:
    explicit StreamedRead(CDrexaert& converter) : m_converter(converter) {}

    bool BeginEntities() override
    {
        // The paper waits for the whole read: no entity needs it.
        if (!m_converter.m_model.tableItems.empty()) {
            m_converter.ConvertVrdDrawLayer();
        }
        m_import = std::make_unique<Import>(m_converter);
        return true;
    }

    DxfEntityFeed::Records ConvertFed(DxfEntityFeed& feed) override { return m_import->ConvertFed(feed); }

    void SectionAfterEntities() override { m_readAgain = true; }

    bool Began() const { return m_import != nullptr; }
    bool MustReadAgain() const { return m_readAgain; }

    // After a whole read: the paper, and the entities the conversion during
    // the read left (in the model), converted as ConvertDxfToVrd converts them.
    void Finish()
    {
        m_converter.ConvertVrdDrawPaper();
        m_import->Run(EntityRecords::released);
    }

private:
    CDrexaert& m_converter;
    std::unique_ptr<Import> m_import;
    bool m_readAgain = false;
};

bool CDrexaert::CanConvertWhileReading() const
{
    // With one core the reading thread would only take turns with this one.
    if (m_stream == nullptr || m_stream->isSequential() || std::thread::hardware_concurrency() < 2) {
        return false;
    }
    bool empty = true;
    std::apply([&empty](auto*... maps) { ((empty = empty && (maps == nullptr || maps->IsEmpty())), ...); }, m_maps);
    return empty;
}

void CDrexaert::ClearMaps()
{
    std::apply(
        [](auto*... maps) {
            ((maps != nullptr ? maps->RemoveAll() : void()), ...);
        },
        m_maps);
}

BOOL CDrexaert::ReadAndConvertDxfFile()
{
    if (!CanConvertWhileReading()) {
        if (!ReadDxfFile()) {
            return FALSE;
        }
        ConvertDxfToVrd(EntityRecords::released);
        return TRUE;
    }
    // What the conversion changes before the read is known to be whole.
    const qint64 start = m_stream->pos();
    const UINT nextId = m_nextId != nullptr ? *m_nextId : 0;
    const std::optional<CDrawLayerMap> layers =
        m_layers != nullptr ? std::optional<CDrawLayerMap>(*m_layers) : std::nullopt;
    bool readAgain = false;
    {
        StreamedRead streamed(*this);
        m_readOutcome = DxfModelReader(*m_file, m_model, &streamed).Read();
        readAgain = streamed.MustReadAgain();
        if (m_readOutcome == ReadOutcome::read && !readAgain) {
            if (!streamed.Began()) {
                // No ENTITIES section: nothing was converted yet.
                ConvertDxfToVrd(EntityRecords::released);
            } else {
                streamed.Finish();
            }
            return TRUE;
        }
    }
    ClearMaps();
    if (m_nextId != nullptr) {
        *m_nextId = nextId;
    }
    if (layers) {
        *m_layers = *layers;
    }
    // A read that failed has shown its message already: it is not read again.
    if (!readAgain || m_readOutcome != ReadOutcome::read) {
        return FALSE;
    }
    if (!m_stream->seek(start)) {
        m_readOutcome = ReadOutcome::failedSilently;
        return FALSE;
    }
    m_file = std::make_unique<CDxfFile>(m_stream);
    m_model = DxfModel();
    if (!ReadDxfFile()) {
        return FALSE;
    }
    ConvertDxfToVrd(EntityRecords::released);
    return TRUE;
}
