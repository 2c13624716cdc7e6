/*
 * Checks the measure getters and setters against tables that state, for each measure, which
 * element kinds it applies to and what it gives for the rest. MeasureDoc supplies a document with
 * one element of each kind, found by a readable name, and the tests drive it through the
 * selection, since the measures take no ID. Every measure is tried on each kind alone and again
 * beside a second selected element. The selection is therefore the shared state to keep in order:
 * whatever a step selects must be released before the next reading.
 */
#include "tests/plankeep/document/PropertySamples.h"

#include <algorithm>
#include <functional>
#include <map>
#include <string>

// Measures act only on exactly one selected element of a kind of their row:
// a getter gives the element's value, or its default for any other kind; a
// setter changes the element through its own operation, and nothing else.

using namespace property_samples;

namespace {

// Every kind a measure reads, plus two it never reads, each built around
// the point (11, 13) with values that differ from every default.
struct MeasureDoc {
    CVrdDoc doc;
    std::map<std::string, UINT> ids;

    // Kinds share values where a mix-up would not matter and differ where it would. The point is
    // (11, 13), so that x and y cannot be confused, and the end is (21, 17).
    MeasureDoc()
    {
        const CDPoint p(11, 13);
        ids["dot marker"] = doc.AddDrawData(CDotMarker(p, 2, 30.0, 2.0, 1, 1, 0));
        ids["line"] = doc.AddDrawData(MakeLine(11, 13, 21, 17));
        // The middle point (15, 15) makes sure that the second coordinates come from the last
        // point, 21 and 17, and not from the one after the first.
        ids["polyline"] = doc.AddDrawData(CDCline(Points({p, CDPoint(15, 15), CDPoint(21, 17)})));
        ids["circle"] = doc.AddDrawData(CDCircle(p, 5.0));
        // The arc is given by start and sweep, 10 and 90, while the elliptic arc below is given by
        // start and end, 10 and 100. That is why the sweep and end getters each serve only one of
        // them.
        ids["arc"] = doc.AddDrawData(CDArc(p, 5.0, 0, 10.0, 90.0));
        ids["ellipse"] = doc.AddDrawData(CDEllipse(p, 5.0, 3.0, 30.0));
        ids["elliptic arc"] = doc.AddDrawData(CDEllipseArc(p, 5.0, 3.0, 30.0, 0, 10.0, 100.0));
        ids["spline"] = doc.AddDrawData(CDSpline(Points({p, CDPoint(12, 14), CDPoint(13, 14), CDPoint(21, 17)})));
        ids["text"] = doc.AddDrawData(CJChar(QStringLiteral("文字"), p, 4.0, 3.0, 1.0, 0.0, 30.0, 0.0, 2, 1, TRUE,
                                             TRUE, TRUE, 1, 1, 1, 0, 128, FALSE));
        // The dimension and the leader are the two kinds that no measure reads. Both lie at x =
        // 11, so a getter that wrongly took them up would give something other than its default.
        ids["line dimension"] = doc.AddDrawData(MakeLineMeasure(11, 1, MakeText(11, 1)));
        ids["leader"] = doc.AddDrawData(MakeLeader(11, 1, MakeText(11, 1)));
        // An element that was refused would have no usable ID, and the later selections would then
        // test nothing.
        for (const auto& [kind, id] : ids) {
            EXPECT_NE(id, 0u) << kind;
        }
    }
};

using Getter = std::function<double(const CVrdDoc&)>;

// One getter with its expected results. A kind missing from values is expected to give the
// fallback, so leaving a kind out is itself a check.
struct GetterCase {
    const char* getter;
    Getter get;
    // Either 0 or -1, depending on the measure; angles, sizes and the marker scale use -1, which
    // keeps a real 0 distinguishable.
    double fallback;
    std::map<std::string, double> values;
};

// The line dimension and the leader are left out on purpose, so the lookup falls through to the
// default for them.
const std::map<std::string, double> kEveryFirstPointX = {
    {"dot marker", 11}, {"line", 11},    {"polyline", 11},     {"circle", 11}, {"arc", 11},
    {"ellipse", 11},    {"elliptic arc", 11}, {"spline", 11}, {"text", 11}};

}  // namespace

TEST_F(DocumentTest, MeasureGettersReadTheirKindsAndGiveTheirDefaultOtherwise)
{
    const GetterCase cases[] = {
        {"x1", [](const CVrdDoc& d) { return d.GetObjXCoord1(); }, 0.0, kEveryFirstPointX},
        {"y1", [](const CVrdDoc& d) { return d.GetObjYCoord1(); }, 0.0,
         {{"dot marker", 13}, {"line", 13}, {"polyline", 13}, {"circle", 13}, {"arc", 13}, {"ellipse", 13},
          {"elliptic arc", 13}, {"spline", 13}, {"text", 13}}},
        {"x2", [](const CVrdDoc& d) { return d.GetObjXCoord2(); }, 0.0, {{"line", 21}, {"polyline", 21}, {"spline", 21}}},
        {"y2", [](const CVrdDoc& d) { return d.GetObjYCoord2(); }, 0.0, {{"line", 17}, {"polyline", 17}, {"spline", 17}}},
        {"radius 1", [](const CVrdDoc& d) { return d.GetObjRadius1(); }, 0.0,
         {{"circle", 5}, {"arc", 5}, {"ellipse", 5}, {"elliptic arc", 5}}},
        {"radius 2", [](const CVrdDoc& d) { return d.GetObjRadius2(); }, 0.0, {{"ellipse", 3}, {"elliptic arc", 3}}},
        {"start angle", [](const CVrdDoc& d) { return d.GetObjSrtAng(); }, -1.0, {{"arc", 10}, {"elliptic arc", 10}}},
        {"sweep angle", [](const CVrdDoc& d) { return d.GetObjSwpAng(); }, -1.0, {{"arc", 90}}},
        {"end angle", [](const CVrdDoc& d) { return d.GetObjEndAng(); }, -1.0, {{"elliptic arc", 100}}},
        {"rotation", [](const CVrdDoc& d) { return d.GetObjRotAng(); }, -1.0,
         {{"dot marker", 30}, {"ellipse", 30}, {"elliptic arc", 30}, {"text", 30}}},
        {"marker code", [](const CVrdDoc& d) { return double(d.GetObjMkCode()); }, 0.0, {{"dot marker", 2}}},
        {"marker scale", [](const CVrdDoc& d) { return d.GetObjScale(); }, -1.0, {{"dot marker", 2}}},
        {"height", [](const CVrdDoc& d) { return d.GetObjHeight(); }, -1.0, {{"text", 4}}},
        {"width", [](const CVrdDoc& d) { return d.GetObjWidth(); }, -1.0, {{"text", 3}}},
        {"space", [](const CVrdDoc& d) { return d.GetObjSpace(); }, -1.0, {{"text", 1}}},
        {"base point", [](const CVrdDoc& d) { return double(d.GetObjBasePt()); }, 0.0, {{"text", 2}}},
        {"direction", [](const CVrdDoc& d) { return double(d.GetObjDirect()); }, 0.0, {{"text", 1}}},
        {"bold", [](const CVrdDoc& d) { return double(d.GetObjWeight()); }, 0.0, {{"text", 1}}},
        {"italic", [](const CVrdDoc& d) { return double(d.GetObjItalic()); }, 0.0, {{"text", 1}}},
        {"underline", [](const CVrdDoc& d) { return double(d.GetObjUndLn()); }, 0.0, {{"text", 1}}},
    };
    MeasureDoc m;
    for (const GetterCase& c : cases) {
        // Compared exactly, since the fallback is a fixed value and not a computed one.
        EXPECT_EQ(c.get(m.doc), c.fallback) << c.getter << " without selection";
        for (const auto& [kind, id] : m.ids) {
            m.doc.SetSelectDataID(id);
            // For example, "x2" finds 21 for the polyline, but finds no entry for the circle and
            // so expects 0.
            const auto found = c.values.find(kind);
            EXPECT_DOUBLE_EQ(c.get(m.doc), found != c.values.end() ? found->second : c.fallback)
                << c.getter << " of " << kind;
            // The partner is the line, except when the line itself is under test; then the circle
            // is taken, because selecting the same element twice would leave only one selected.
            m.doc.SetSelectDataID(m.ids.at(kind == "line" ? "circle" : "line"));
            EXPECT_EQ(c.get(m.doc), c.fallback) << c.getter << " of two elements";
            // Both selections are undone, so the next kind starts from an empty selection.
            m.doc.DelSelectDataID(m.ids.at(kind == "line" ? "circle" : "line"));
            m.doc.DelSelectDataID(id);
        }
    }
}

TEST_F(DocumentTest, TextGetterFillsTheStringOnlyForASingleText)
{
    MeasureDoc m;
    QString text = QStringLiteral("old");
    m.doc.SetSelectDataID(m.ids.at("line"));
    // A failed read leaves the caller's string untouched, which is why it starts out with a
    // recognisable value.
    EXPECT_FALSE(m.doc.GetObjString(text));
    EXPECT_EQ(text, QStringLiteral("old"));
    m.doc.DelSelectDataID(m.ids.at("line"));
    m.doc.SetSelectDataID(m.ids.at("text"));
    EXPECT_TRUE(m.doc.GetObjString(text));
    EXPECT_EQ(text, QStringLiteral("文字"));
    // The setter works on the selected text and leaves it selected, so the getter can follow
    // directly.
    m.doc.SetObjString(QStringLiteral("別"));
    EXPECT_TRUE(m.doc.GetObjString(text));
    EXPECT_EQ(text, QStringLiteral("別"));
}

TEST_F(DocumentTest, MeasureSettersChangeOnlyTheKindsOfTheirRow)
{
    // One setter, the getter that shows its effect, the value set, and the kinds that must take
    // it.
    struct Case {
        const char* setter;
        std::function<void(CVrdDoc&)> set;
        Getter get;
        double value;
        std::vector<std::string> changed;
    };
    // The polyline and the spline are missing although the first-point getters read them: their
    // coordinates can be read as measures but not set.
    const std::vector<std::string> centredAndPointed = {"dot marker", "line",         "circle", "arc",
                                                        "ellipse",    "elliptic arc", "text"};
    // The values differ from those in MeasureDoc, so a setter that did nothing would be noticed.
    // For the three text switches this means FALSE, as the sample text has them all on.
    const Case cases[] = {
        {"x1", [](CVrdDoc& d) { d.SetObjXCoord1(50); }, [](const CVrdDoc& d) { return d.GetObjXCoord1(); }, 50,
         centredAndPointed},
        {"y1", [](CVrdDoc& d) { d.SetObjYCoord1(50); }, [](const CVrdDoc& d) { return d.GetObjYCoord1(); }, 50,
         centredAndPointed},
        {"x2", [](CVrdDoc& d) { d.SetObjXCoord2(50); }, [](const CVrdDoc& d) { return d.GetObjXCoord2(); }, 50,
         {"line"}},
        {"y2", [](CVrdDoc& d) { d.SetObjYCoord2(50); }, [](const CVrdDoc& d) { return d.GetObjYCoord2(); }, 50,
         {"line"}},
        {"radius 1", [](CVrdDoc& d) { d.SetObjRadius1(7); }, [](const CVrdDoc& d) { return d.GetObjRadius1(); }, 7,
         {"circle", "arc", "ellipse", "elliptic arc"}},
        {"radius 2", [](CVrdDoc& d) { d.SetObjRadius2(2); }, [](const CVrdDoc& d) { return d.GetObjRadius2(); }, 2,
         {"ellipse", "elliptic arc"}},
        {"start angle", [](CVrdDoc& d) { d.SetObjSrtAng(20); }, [](const CVrdDoc& d) { return d.GetObjSrtAng(); },
         20, {"arc", "elliptic arc"}},
        {"sweep angle", [](CVrdDoc& d) { d.SetObjSwpAng(45); }, [](const CVrdDoc& d) { return d.GetObjSwpAng(); },
         45, {"arc"}},
        {"end angle", [](CVrdDoc& d) { d.SetObjEndAng(120); }, [](const CVrdDoc& d) { return d.GetObjEndAng(); },
         120, {"elliptic arc"}},
        {"rotation", [](CVrdDoc& d) { d.SetObjRotAng(45); }, [](const CVrdDoc& d) { return d.GetObjRotAng(); }, 45,
         {"dot marker", "ellipse", "elliptic arc", "text"}},
        {"height", [](CVrdDoc& d) { d.SetObjHeight(6); }, [](const CVrdDoc& d) { return d.GetObjHeight(); }, 6,
         {"text"}},
        {"width", [](CVrdDoc& d) { d.SetObjWidth(5); }, [](const CVrdDoc& d) { return d.GetObjWidth(); }, 5,
         {"text"}},
        {"space", [](CVrdDoc& d) { d.SetObjSpace(2); }, [](const CVrdDoc& d) { return d.GetObjSpace(); }, 2,
         {"text"}},
        {"base point", [](CVrdDoc& d) { d.SetObjBasePt(5); },
         [](const CVrdDoc& d) { return double(d.GetObjBasePt()); }, 5, {"text"}},
        {"direction", [](CVrdDoc& d) { d.SetObjDirect(2); },
         [](const CVrdDoc& d) { return double(d.GetObjDirect()); }, 2, {"text"}},
        {"bold", [](CVrdDoc& d) { d.SetObjWeight(FALSE); },
         [](const CVrdDoc& d) { return double(d.GetObjWeight()); }, 0, {"text"}},
        {"italic", [](CVrdDoc& d) { d.SetObjItalic(FALSE); },
         [](const CVrdDoc& d) { return double(d.GetObjItalic()); }, 0, {"text"}},
        {"underline", [](CVrdDoc& d) { d.SetObjUndLn(FALSE); },
         [](const CVrdDoc& d) { return double(d.GetObjUndLn()); }, 0, {"text"}},
    };
    for (const Case& c : cases) {
        for (const char* kind : {"dot marker", "line", "polyline", "circle", "arc", "ellipse", "elliptic arc",
                                 "spline", "text", "line dimension", "leader"}) {
            // A fresh document for each pair of setter and kind keeps one change from reaching the
            // next check.
            MeasureDoc m;
            const UINT id = m.ids.at(kind);
            m.doc.SetSelectDataID(id);
            // For a kind the getter does not read this is the fallback, so the comparison below
            // covers those kinds too.
            const double before = c.get(m.doc);
            // Building the document may have set the flag, so it is cleared right before the
            // setter runs.
            m.doc.SetModifiedFlag(FALSE);
            c.set(m.doc);
            const bool changes = std::find(c.changed.begin(), c.changed.end(), kind) != c.changed.end();
            // A radius of 7 shows as 7 on the circle, while the line keeps giving the 0 read
            // before.
            EXPECT_DOUBLE_EQ(c.get(m.doc), changes ? c.value : before) << c.setter << " of " << kind;
            // The setters leave the modified flag alone even when they do change the element.
            EXPECT_FALSE(m.doc.IsModified()) << c.setter << " of " << kind;

            // With a second element selected nothing changes.
            MeasureDoc two;
            two.doc.SetSelectDataID(two.ids.at(kind));
            two.doc.SetSelectDataID(two.ids.at(std::string(kind) == "line" ? "circle" : "line"));
            c.set(two.doc);
            // With two elements selected the getter would give its fallback and hide a change, so
            // the partner is released before reading.
            two.doc.DelSelectDataID(two.ids.at(std::string(kind) == "line" ? "circle" : "line"));
            // The value read from the first document serves here as well, since both documents are
            // built alike.
            EXPECT_DOUBLE_EQ(c.get(two.doc), before) << c.setter << " of " << kind << " beside another";
        }
    }
}
