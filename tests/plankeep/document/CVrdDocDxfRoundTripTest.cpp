// Every ASCII sample opened, saved as DXF and opened again keeps its
// elements: lines, polylines, circles, arcs, ellipses, elliptic arcs and dot
// markers of the same kind at the same coordinates (within 0.0001) on the
// same layer, in the same colour and pen type; texts with the same string,
// height and rotation whose laid-out box lies within 0.01 of where it lay;
// compound figures with the same numbers of members.

#include "core/document/CVrdDoc.h"
#include "tests/plankeep/document/StartupTablesTest.h"

#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr double kCoordinateTolerance = 1e-4;
// Text boxes are laid out in whole logical units of 0.01 mm.
constexpr double kTextBoxTolerance = 0.01 + 1e-9;
// Failures listed per file and kind; the rest are only counted.
constexpr int kReportedMismatches = 5;

// One element reduced to what the round trip must keep. Values compared
// within 0.0001 go in `fine`, text boxes in `coarse`, angles in degrees
// (compared around the circle) in `angles`.
struct Shape {
    QString label;
    QString text;
    // Shown, not compared: what a lost element was.
    QString detail;
    QString layer;
    UINT color = 0;
    UINT penType = 0;
    std::vector<double> fine;
    std::vector<double> coarse;
    std::vector<double> angles;

    // Matching starts near this value: a text's box (its height repeats too
    // often), else the first fine value; every kind has one.
    double Key() const { return coarse.empty() ? fine.front() : coarse.front(); }
    double KeyTolerance() const { return coarse.empty() ? kCoordinateTolerance : kTextBoxTolerance; }
};

double AngleDifference(double a, double b)
{
    const double d = std::fmod(std::fabs(a - b), 360.0);
    return std::min(d, 360.0 - d);
}

bool SameValues(const std::vector<double>& a, const std::vector<double>& b, double tolerance, bool angles)
{
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        const double d = angles ? AngleDifference(a[i], b[i]) : std::fabs(a[i] - b[i]);
        if (!(d <= tolerance)) {
            return false;
        }
    }
    return true;
}

// `before` is the element of the original drawing, `after` one reopened.
bool Same(const Shape& before, const Shape& after)
{
    return before.text == after.text && before.layer == after.layer && before.color == after.color &&
           before.penType == after.penType && SameValues(before.fine, after.fine, kCoordinateTolerance, false) &&
           SameValues(before.coarse, after.coarse, kTextBoxTolerance, false) &&
           SameValues(before.angles, after.angles, kCoordinateTolerance, true);
}

std::string Describe(const Shape& shape)
{
    std::ostringstream out;
    out.precision(10);
    out << shape.label.toStdString();
    if (!shape.text.isEmpty()) {
        out << " \"" << shape.text.toStdString() << "\"";
    }
    if (!shape.detail.isEmpty()) {
        out << " (" << shape.detail.toStdString() << ")";
    }
    out << " layer \"" << shape.layer.toStdString() << "\" colour " << shape.color << " pen type " << shape.penType;
    const auto list = [&out](const char* name, const std::vector<double>& values) {
        if (values.empty()) {
            return;
        }
        out << " " << name << " (";
        for (size_t i = 0; i < values.size(); ++i) {
            out << (i == 0 ? "" : ", ") << values[i];
        }
        out << ")";
    };
    list("values", shape.fine);
    list("box", shape.coarse);
    list("angles", shape.angles);
    return out.str();
}

// The element on the reopened side closest to a lost one, to show what moved.
const Shape* Nearest(const Shape& lost, const std::vector<Shape>& candidates)
{
    const Shape* nearest = nullptr;
    double best = 0.0;
    for (const Shape& candidate : candidates) {
        if (candidate.fine.size() != lost.fine.size() || candidate.coarse.size() != lost.coarse.size()) {
            continue;
        }
        double distance = std::fabs(candidate.Key() - lost.Key());
        for (size_t i = 0; i < lost.fine.size(); ++i) {
            distance += std::fabs(candidate.fine[i] - lost.fine[i]);
        }
        for (size_t i = 0; i < lost.coarse.size(); ++i) {
            distance += std::fabs(candidate.coarse[i] - lost.coarse[i]);
        }
        if (candidate.text != lost.text) {
            distance += 1e6;
        }
        if (nearest == nullptr || distance < best) {
            nearest = &candidate;
            best = distance;
        }
    }
    return nearest;
}

class Reducer {
public:
    explicit Reducer(const CVrdDoc& doc) : m_doc(doc) {}

    Shape Base(const char* kind, UINT id, const CFigureData& figure) const
    {
        Shape shape;
        shape.label = QStringLiteral("%1 %2").arg(QLatin1String(kind)).arg(id);
        const CDrawLayer* layer = m_doc.LayerTable().PLookup(figure.LayerCode());
        shape.layer = layer != nullptr ? layer->LayerName() : QStringLiteral("<code %1>").arg(figure.LayerCode());
        shape.color = figure.ColorCode();
        shape.penType = figure.TypeCode();
        return shape;
    }

    std::vector<Shape> Dots() const
    {
        std::vector<Shape> shapes;
        m_doc.DrawDataMap<CDotMarker>().ForEach([&](UINT id, const CDotMarker& dot) {
            Shape shape = Base("dot marker", id, dot);
            shape.fine = {dot.PlotPt().X(), dot.PlotPt().Y()};
            shapes.push_back(shape);
        });
        return shapes;
    }

    // Lines shorter than the DXF reader's 0.0001 cannot come back.
    std::vector<Shape> Lines() const
    {
        std::vector<Shape> shapes;
        m_doc.DrawDataMap<CDSline>().ForEach([&](UINT id, const CDSline& line) {
            if (std::fabs(line.StartPtX() - line.EndPtX()) < kCoordinateTolerance &&
                std::fabs(line.StartPtY() - line.EndPtY()) < kCoordinateTolerance) {
                return;
            }
            Shape shape = Base("line", id, line);
            shape.fine = {line.StartPtX(), line.StartPtY(), line.EndPtX(), line.EndPtY()};
            shapes.push_back(shape);
        });
        return shapes;
    }

    std::vector<Shape> Polylines() const
    {
        std::vector<Shape> shapes;
        m_doc.DrawDataMap<CDCline>().ForEach([&](UINT id, const CDCline& polyline) {
            Shape shape = Base("polyline", id, polyline);
            CDPointArray points;
            polyline.LinePts(points);
            for (qsizetype i = 0; i < points.GetSize(); ++i) {
                shape.fine.push_back(points[i].X());
                shape.fine.push_back(points[i].Y());
            }
            if (shape.fine.empty()) {
                shape.fine.push_back(0.0);
            }
            shapes.push_back(shape);
        });
        return shapes;
    }

    std::vector<Shape> Circles() const
    {
        std::vector<Shape> shapes;
        m_doc.DrawDataMap<CDCircle>().ForEach([&](UINT id, const CDCircle& circle) {
            Shape shape = Base("circle", id, circle);
            shape.fine = {circle.CenterPtX(), circle.CenterPtY(), circle.Radius()};
            shapes.push_back(shape);
        });
        return shapes;
    }

    std::vector<Shape> Arcs() const
    {
        std::vector<Shape> shapes;
        m_doc.DrawDataMap<CDArc>().ForEach([&](UINT id, const CDArc& arc) {
            Shape shape = Base("arc", id, arc);
            shape.fine = {arc.CenterPtX(), arc.CenterPtY(), arc.Radius(), arc.SweepAngle()};
            shape.angles = {arc.StartAngle()};
            shapes.push_back(shape);
        });
        return shapes;
    }

    // An ellipse is written with its major axis along the larger radius, so
    // one whose Y radius was the larger comes back turned a quarter with its
    // radii swapped: both are reduced to the larger radius first. A full
    // ellipse looks the same turned half way round.
    std::vector<Shape> Ellipses() const
    {
        std::vector<Shape> shapes;
        m_doc.DrawDataMap<CDEllipse>().ForEach([&](UINT id, const CDEllipse& ellipse) {
            Shape shape = Base("ellipse", id, ellipse);
            double major = ellipse.RadiusX();
            double minor = ellipse.RadiusY();
            double rotation = ellipse.RotAngle();
            if (minor > major) {
                std::swap(major, minor);
                rotation += 90.0;
            }
            shape.fine = {ellipse.CenterPtX(), ellipse.CenterPtY(), major, minor};
            // Twice the angle, compared around the circle, is the axis modulo 180.
            shape.angles = {major - minor < kCoordinateTolerance ? 0.0 : std::fmod(rotation, 180.0) * 2.0};
            shapes.push_back(shape);
        });
        return shapes;
    }

    std::vector<Shape> EllipticArcs() const
    {
        std::vector<Shape> shapes;
        m_doc.DrawDataMap<CDEllipseArc>().ForEach([&](UINT id, const CDEllipseArc& arc) {
            Shape shape = Base("elliptic arc", id, arc);
            double major = arc.RadiusX();
            double minor = arc.RadiusY();
            double rotation = arc.RotAngle();
            double start = arc.StartAngle();
            double end = arc.EndAngle();
            if (minor > major) {
                std::swap(major, minor);
                rotation += 90.0;
                start -= 90.0;
                end -= 90.0;
            }
            shape.fine = {arc.CenterPtX(), arc.CenterPtY(), major, minor};
            shape.angles = {rotation, start, end};
            shapes.push_back(shape);
        });
        return shapes;
    }

    std::vector<Shape> Texts() const
    {
        std::vector<Shape> shapes;
        m_doc.DrawDataMap<CJChar>().ForEach([&](UINT id, const CJChar& stored) {
            // A query lays the text out, which sets its circumscribed rectangle.
            const auto* text = dynamic_cast<const CJChar*>(m_doc.GetDrawData(id));
            if (text == nullptr) {
                return;
            }
            Shape shape = Base("text", id, stored);
            shape.text = text->CharData();
            shape.detail = QStringLiteral("base %1, width %2, at %3, %4")
                               .arg(text->BasePt())
                               .arg(text->Width())
                               .arg(text->PtText().X())
                               .arg(text->PtText().Y());
            // Texts carry no pen type to a DXF file.
            shape.penType = 0;
            const CDRect& box = text->GetCircumRect();
            shape.coarse = {std::min(box.Left(), box.Right()), std::min(box.Top(), box.Bottom()),
                            std::max(box.Left(), box.Right()), std::max(box.Top(), box.Bottom())};
            shape.fine = {text->Height()};
            shape.angles = {text->RotAngle()};
            shapes.push_back(shape);
        });
        return shapes;
    }

    std::vector<Shape> Compounds() const
    {
        std::vector<Shape> shapes;
        m_doc.DrawDataMap<CCompFigure>().ForEach([&](UINT id, const CCompFigure& figure) {
            Shape shape;
            shape.label = QStringLiteral("compound figure %1").arg(id);
            CUIntArray members;
            figure.ElementDataID(members);
            // An empty member (a line whose ends coincide, as blocks of
            // hatch patterns hold for dots) is not written, like every empty
            // element, so it is not counted.
            double kept = 0.0;
            for (qsizetype i = 0; i < members.GetSize(); ++i) {
                const CFigureData* member = m_doc.GetDrawData(members[i]);
                if (member == nullptr || !member->IsDataEmpty()) {
                    kept += 1.0;
                }
            }
            shape.fine = {kept};
            shapes.push_back(shape);
        });
        return shapes;
    }

private:
    const CVrdDoc& m_doc;
};

// Pairs every element before with one after that matches it, and reports
// the ones left over on either side.
void ExpectSameShapes(const std::string& file, const char* kind, std::vector<Shape> before, std::vector<Shape> after)
{
    EXPECT_EQ(after.size(), before.size()) << file << ": number of " << kind;
    const auto byKey = [](const Shape& a, const Shape& b) { return a.Key() < b.Key(); };
    std::sort(after.begin(), after.end(), byKey);
    std::vector<bool> taken(after.size(), false);
    std::vector<Shape> lost;
    for (const Shape& shape : before) {
        auto it = std::lower_bound(after.begin(), after.end(), shape.Key() - shape.KeyTolerance(),
                                   [](const Shape& s, double key) { return s.Key() < key; });
        bool found = false;
        for (; it != after.end() && it->Key() <= shape.Key() + shape.KeyTolerance(); ++it) {
            const size_t index = static_cast<size_t>(it - after.begin());
            if (!taken[index] && Same(shape, *it)) {
                taken[index] = true;
                found = true;
                break;
            }
        }
        if (!found) {
            lost.push_back(shape);
        }
    }
    std::vector<Shape> left;
    for (size_t i = 0; i < after.size(); ++i) {
        if (!taken[i]) {
            left.push_back(after[i]);
        }
    }
    for (size_t i = 0; i < lost.size(); ++i) {
        if (i >= static_cast<size_t>(kReportedMismatches)) {
            ADD_FAILURE() << file << ": " << lost.size() - i << " more " << kind << " lost";
            break;
        }
        const Shape* nearest = Nearest(lost[i], left);
        ADD_FAILURE() << file << ": " << kind << " lost: " << Describe(lost[i])
                      << (nearest != nullptr ? "\n  nearest after reopening: " + Describe(*nearest) : std::string());
    }
    if (lost.empty() && !left.empty()) {
        ADD_FAILURE() << file << ": " << left.size() << " " << kind << " more after reopening, first "
                      << Describe(left.front());
    }
}

class DxfRoundTripTest : public StartupTablesTest {
protected:
    QTemporaryDir m_dir;
};

// A text turned by an angle between whole tenths of a degree (as MTEXT
// directions give) is drawn at the nearest tenth; saved and reopened at its
// corner, a long text keeps its box for every base position.
TEST_F(DxfRoundTripTest, LongTextsTurnedBetweenTenthsKeepTheirBox)
{
    const QString string = QStringLiteral("this is a really long text bla bla bla bla bla bla bla bla bla");
    const double angles[] = {2.864929922, 34.1389728, 66.84948252, 181.63};
    CVrdDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    std::vector<UINT> ids;
    for (const double angle : angles) {
        for (UINT base = 1; base <= 9; ++base) {
            ids.push_back(doc.AddDrawData(CJChar(QStringLiteral("%1 %2 %3").arg(base).arg(angle).arg(string),
                                                 CDPoint(100.0 * base, 50.0), 2.5, 2.5, 0.0, 0.0, angle, 0.0, base,
                                                 1, FALSE, FALSE, FALSE, 1, 1, 1, 0, 128, FALSE)));
        }
    }
    const QString path = m_dir.filePath(QStringLiteral("turned.dxf"));
    ASSERT_TRUE(doc.OnSaveDocument(path));
    CVrdDoc again;
    ASSERT_TRUE(again.OnOpenDocument(path));
    ExpectSameShapes("turned.dxf", "texts", Reducer(doc).Texts(), Reducer(again).Texts());
}

TEST_F(DxfRoundTripTest, SamplesKeepKindCoordinatesAttributesTextsAndMembers)
{
    const QDir samples(QStringLiteral(VRD_SAMPLES_DIR "/dxf"));
    if (!samples.exists()) {
        GTEST_SKIP() << "sample folder missing: " << VRD_SAMPLES_DIR;
    }
    for (const QString& name : samples.entryList(QDir::Files)) {
        if (name.contains(QLatin1String("_bin_"))) {
            continue;
        }
        const std::string file = name.toStdString();
        CVrdDoc original;
        ASSERT_TRUE(original.OnOpenDocument(samples.filePath(name))) << file;
        const QString saved = m_dir.filePath(name + QStringLiteral(".out.dxf"));
        ASSERT_TRUE(original.OnSaveDocument(saved)) << file;
        CVrdDoc reopened;
        ASSERT_TRUE(reopened.OnOpenDocument(saved)) << file;
        const Reducer before(original);
        const Reducer after(reopened);
        ExpectSameShapes(file, "dot markers", before.Dots(), after.Dots());
        ExpectSameShapes(file, "lines", before.Lines(), after.Lines());
        ExpectSameShapes(file, "polylines", before.Polylines(), after.Polylines());
        ExpectSameShapes(file, "circles", before.Circles(), after.Circles());
        ExpectSameShapes(file, "arcs", before.Arcs(), after.Arcs());
        ExpectSameShapes(file, "ellipses", before.Ellipses(), after.Ellipses());
        ExpectSameShapes(file, "elliptic arcs", before.EllipticArcs(), after.EllipticArcs());
        ExpectSameShapes(file, "texts", before.Texts(), after.Texts());
        ExpectSameShapes(file, "compound figures", before.Compounds(), after.Compounds());
    }
}

}  // namespace
