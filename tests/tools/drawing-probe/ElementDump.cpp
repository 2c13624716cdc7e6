/*
 * Walks the document's element stores and gathers them into one JSON object, one array of rows per
 * kind, printed compactly. Json builds a short-lived Dumper around the document; its Run method
 * picks the geometry for each kind, while the row helpers open every row with the layer name and
 * file the finished array under the kind's key. Curves are written so that the direction in which
 * an arc was stored does not change its row. Qt keeps object keys sorted, so the order of the
 * calls in Run does not show in the output.
 */
#include "ElementDump.h"

#include "core/document/CVrdDoc.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <cmath>
#include <utility>

namespace {

class Dumper {
public:
    // A scale of zero or less counts as 1, so it can neither wipe out the text sizes nor turn
    // their sign, which marks a mirrored text.
    explicit Dumper(const CVrdDoc& doc) : m_doc(doc), m_scale(doc.DrawScale() > 0 ? doc.DrawScale() : 1) {}

    QByteArray Run()
    {
        const ElementStores& stores = m_doc.Stores();
        Rows("dot", stores.Map<CDotMarker>(), [this](QJsonArray& row, const CDotMarker& e) { Add(row, e.PlotPt()); });
        Rows("line", stores.Map<CDSline>(), [this](QJsonArray& row, const CDSline& e) {
            Add(row, e.StartPt());
            Add(row, e.EndPt());
        });
        Rows("polyline", stores.Map<CDCline>(), [this](QJsonArray& row, const CDCline& e) { row.append(Points(e)); });
        Rows("circle", stores.Map<CDCircle>(), [this](QJsonArray& row, const CDCircle& e) {
            Add(row, e.CenterPt());
            row.append(e.Radius());
        });
        Rows("arc", stores.Map<CDArc>(), [this](QJsonArray& row, const CDArc& e) {
            // A negative sweep runs clockwise, so its ends are swapped. An arc from (10,0) to
            // (0,10) with sweep 90 and one from (0,10) to (10,0) with sweep -90 give the same row;
            // the middle point is the same either way.
            CDPoint from = e.StartPt();
            CDPoint to = e.EndPt();
            if (e.SweepAngle() < 0.0) {
                std::swap(from, to);
            }
            Add(row, e.CenterPt());
            row.append(e.Radius());
            Add(row, from);
            Add(row, e.MiddlePt());
            Add(row, to);
        });
        Rows("ellipse", stores.Map<CDEllipse>(), [this](QJsonArray& row, const CDEllipse& e) {
            Add(row, e.CenterPt());
            // Points at 0, 90, 180 and 270 degrees pin down size and tilt without naming axes or a
            // rotation.
            for (int quarter = 0; quarter < 4; ++quarter) {
                Add(row, e.PtEllipse(quarter * 90.0));
            }
        });
        Rows("elliptic_arc", stores.Map<CDEllipseArc>(), [this](QJsonArray& row, const CDEllipseArc& e) {
            // Any direction other than 0 is read backwards, so both directions list the same curve
            // from the same end.
            double from = e.GetDirection() == 0 ? e.StartAngle() : e.EndAngle();
            double to = e.GetDirection() == 0 ? e.EndAngle() : e.StartAngle();
            // The end must lie after the start for the halfway angle to fall on the arc. From 270
            // to 90 the end becomes 450 and the middle 360; without this the middle would be 180,
            // on the opposite side. Equal angles become a full turn.
            if (to <= from) {
                to += 360.0;
            }
            Add(row, e.CenterPt());
            Add(row, e.PtEllipse(from));
            Add(row, e.PtEllipse((from + to) / 2.0));
            Add(row, e.PtEllipse(to));
        });
        Rows("text", stores.Map<CJChar>(), [this](QJsonArray& row, const CJChar& e) { Add(row, e); });
        // The ids of all members are collected in a pass of their own, because a compound may be
        // visited before the one that contains it.
        QSet<UINT> nested;
        stores.Map<CCompFigure>().ForEach([&nested](UINT, const CCompFigure& e) {
            CUIntArray members;
            e.ElementDataID(members);
            for (qsizetype i = 0; i < members.GetSize(); ++i) {
                nested.insert(members[i]);
            }
        });
        RowsWithId("compound", stores.Map<CCompFigure>(), [&nested](QJsonArray& row, UINT id, const CCompFigure& e) {
            CUIntArray members;
            e.ElementDataID(members);
            row.append(e.CompoundDataName());
            row.append(static_cast<qint64>(members.GetSize()));
            row.append(nested.contains(id));
        });
        Rows("leader", stores.Map<CDrawerLine>(), [this](QJsonArray& row, const CDrawerLine& e) {
            row.append(Points(e.DrawerLine()));
            row.append(e.DrawerValue().CharData());
        });
        const ElementMap<CCompoundCurve>& outlines = stores.Map<CCompoundCurve>();
        Rows("solid_hatch", stores.Map<CHatchPaint>(), [this, &outlines](QJsonArray& row, const CHatchPaint& e) {
            // A solid hatch holds only the id of its outline, so the shape is looked up and tried
            // as a polyline, then as a circle. The circle is wrapped in an object to keep it apart
            // from a list of points. A missing or different outline gives an empty array, so the
            // row keeps its length.
            const CCompoundCurve* frame = outlines.PLookup(e.GetFrameShapeID());
            CDCline polyline;
            CDCircle circle;
            if (frame != nullptr && frame->GetCompoundCurve(polyline)) {
                row.append(Points(polyline));
            } else if (frame != nullptr && frame->GetCompoundCurve(circle)) {
                QJsonArray values;
                Add(values, circle.CenterPt());
                values.append(circle.Radius());
                row.append(QJsonObject{{QStringLiteral("circle"), values}});
            } else {
                row.append(QJsonArray());
            }
        });
        m_root.insert(QStringLiteral("scale"), m_scale);
        return QJsonDocument(m_root).toJson(QJsonDocument::Compact);
    }

private:
    template <class T, class F>
    void Rows(const char* key, const ElementMap<T>& map, F&& fill)
    {
        // A kind without elements still gets its key, with an empty array.
        QJsonArray rows;
        map.ForEach([&](UINT, const T& element) {
            QJsonArray row;
            row.append(LayerName(element.LayerCode()));
            fill(row, element);
            rows.append(row);
        });
        m_root.insert(QLatin1String(key), rows);
    }

    // Same as Rows, but hands the element's id to the callback, which compounds need to find out
    // whether they are nested.
    template <class T, class F>
    void RowsWithId(const char* key, const ElementMap<T>& map, F&& fill)
    {
        QJsonArray rows;
        map.ForEach([&](UINT id, const T& element) {
            QJsonArray row;
            row.append(LayerName(element.LayerCode()));
            fill(row, id, element);
            rows.append(row);
        });
        m_root.insert(QLatin1String(key), rows);
    }

    QString LayerName(UINT code) const
    {
        // A code that the layer table does not know gives an empty name; the row is still written.
        const CDrawLayer* layer = m_doc.LayerTable().PLookup(code);
        return layer != nullptr ? layer->LayerName() : QString();
    }

    static void Add(QJsonArray& row, const CDPoint& point)
    {
        row.append(point.X());
        row.append(point.Y());
    }

    // String, reference point, height and width at the drawing scale (signed:
    // a mirrored text has a negative one), spacing, rotation, base position.
    void Add(QJsonArray& row, const CJChar& text) const
    {
        row.append(text.CharData());
        Add(row, text.PtText());
        // The stored size times the scale: a height of 3 at scale 100 is written as 300.
        row.append(text.Height() * m_scale);
        row.append(text.Width() * m_scale);
        row.append(text.Space() * m_scale);
        row.append(text.RotAngle());
        row.append(static_cast<int>(text.BasePt()));
    }

    static QJsonArray Points(const CDCline& polyline)
    {
        // The coordinates are laid out flat, so two points give four numbers. The array stays
        // empty when the polyline yields no points.
        CDPointArray points;
        QJsonArray values;
        if (polyline.LinePts(points)) {
            for (qsizetype i = 0; i < points.GetSize(); ++i) {
                Add(values, points[i]);
            }
        }
        return values;
    }

    // Borrowed, so the document must outlive the Dumper.
    const CVrdDoc& m_doc;
    const int m_scale;
    QJsonObject m_root;
};

}  // namespace

namespace ElementDump {

QByteArray Json(const CVrdDoc& doc)
{
    return Dumper(doc).Run();
}

}  // namespace ElementDump
