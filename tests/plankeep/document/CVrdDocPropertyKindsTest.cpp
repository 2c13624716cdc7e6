/*
 * Checks, attribute by attribute, which kinds of element a setter changes and a getter answers
 * for. AddOneOfEveryKind fills a document with samples known by kind name and ID, and the case
 * tables pair each method with the set of kinds expected to react. The setter test changes the
 * samples in one call, while the getter test goes through them one at a time with SelectOnly. The
 * later tests look at common fonts, at the order in which selected IDs are read and at the
 * document's font table. Fonts come from the shared CDrawCode table, which the fixture adds to.
 */
#include "tests/plankeep/document/PropertySamples.h"
#include "tests/plankeep/document/StartupTablesTest.h"

#include <set>
#include <string>

// Each attribute code reaches the kinds that carry it: the setters change
// every selected element of their row and no other; the getters read only
// the kinds of their row.

using namespace property_samples;

namespace {

// These strings are compared with Sample::kind, so they have to match it letter by letter; a
// misspelt one would silently count as a kind that does not react.
const std::set<std::string> kTextDimensionsAndLeaders = {
    "text", "line dimension", "angle dimension", "radius dimension", "diameter dimension", "leader"};

// Starts from the samples at hand, so a newly added kind is expected to carry the attribute until
// it is excluded. Excluding a kind that has no sample has no effect.
std::set<std::string> AllBut(std::initializer_list<const char*> excluded, const std::vector<Sample>& samples)
{
    std::set<std::string> kinds;
    for (const Sample& sample : samples) {
        kinds.insert(sample.kind);
    }
    for (const char* kind : excluded) {
        kinds.erase(kind);
    }
    return kinds;
}

// Selects only the one ID.
void SelectOnly(CVrdDoc& doc, UINT id)
{
    // The IDs are collected first and deselected afterwards, so the selection is not changed while
    // it is being read. With nothing selected the loop is skipped.
    CUIntArray ids;
    if (doc.SelectDataIDArray(ids)) {
        for (qsizetype i = 0; i < ids.GetSize(); ++i) {
            doc.DelSelectDataID(ids[i]);
        }
    }
    doc.SetSelectDataID(id);
}

class PropertyKindsTest : public StartupTablesTest {
protected:
    // Runs before each test body and uses c_pCode at once, so the base class has to have set it up
    // by then. The font added here is the one the tests below expect under code 1.
    PropertyKindsTest()
    {
        CUIntArray charsets;
        charsets.Add(128);
        CDrawCode::c_pCode->AddFontsData(CDrawFont(QStringLiteral("ＭＳ 明朝"), charsets, 128));
    }
};

}  // namespace

TEST_F(PropertyKindsTest, AttributeSettersChangeExactlyTheKindsOfTheirRow)
{
    struct Case {
        const char* setter;
        std::function<void(CVrdDoc&)> set;
        std::function<UINT(const CFigureData&)> code;
        std::function<std::set<std::string>(const std::vector<Sample>&)> changed;
    };
    // Layer and colour reach every kind, compound figures included. Pen type passes over text and
    // solid fills, pen width over text only, and the font belongs to the six kinds of the set
    // above.
    const Case cases[] = {
        {"layer", [](CVrdDoc& d) { d.SetObjLayCode(5); }, [](const CFigureData& e) { return e.LayerCode(); },
         [](const auto& s) { return AllBut({}, s); }},
        {"colour", [](CVrdDoc& d) { d.SetObjColCode(5); }, [](const CFigureData& e) { return e.ColorCode(); },
         [](const auto& s) { return AllBut({}, s); }},
        {"pen type", [](CVrdDoc& d) { d.SetObjTypCode(5); }, [](const CFigureData& e) { return e.TypeCode(); },
         [](const auto& s) { return AllBut({"text", "solid fill"}, s); }},
        {"pen width", [](CVrdDoc& d) { d.SetObjWdtCode(5); }, [](const CFigureData& e) { return e.WidthCode(); },
         [](const auto& s) { return AllBut({"text"}, s); }},
        {"font", [](CVrdDoc& d) { d.SetObjFonCode(5); }, [](const CFigureData& e) { return e.FontCode(); },
         [](const auto&) { return kTextDimensionsAndLeaders; }},
    };
    for (const Case& c : cases) {
        CVrdDoc doc;
        // The samples come back already selected, as the setter is called below without selecting
        // anything.
        const std::vector<Sample> samples = AddOneOfEveryKind(doc);
        // Codes are noted beforehand because a kind outside the row has to keep whatever it had,
        // and that may differ from sample to sample.
        std::vector<UINT> before;
        for (const Sample& sample : samples) {
            before.push_back(c.code(*doc.GetDrawData(sample.id)));
        }
        c.set(doc);
        const std::set<std::string> changed = c.changed(samples);
        for (size_t i = 0; i < samples.size(); ++i) {
            // In the font row, for example, a leader has to read 5 afterwards and a solid fill its
            // old code.
            const UINT expected = changed.count(samples[i].kind) ? 5u : before[i];
            EXPECT_EQ(c.code(*doc.GetDrawData(samples[i].id)), expected) << c.setter << " of " << samples[i].kind;
        }
    }
}

TEST_F(PropertyKindsTest, CodeGettersReadOnlyTheKindsOfTheirRow)
{
    struct Case {
        const char* getter;
        std::function<BOOL(const CVrdDoc&, QString&)> get;
        std::function<std::set<std::string>(const std::vector<Sample>&)> answering;
    };
    // The rows are not the same as for the setters. A compound figure takes a new layer or colour
    // but names none, and a solid fill names its pen type although the setter passes over it.
    const Case cases[] = {
        {"layer", [](const CVrdDoc& d, QString& n) { return d.GetObjLayCode(n); },
         [](const auto& s) { return AllBut({"compound figure"}, s); }},
        {"colour", [](const CVrdDoc& d, QString& n) { return d.GetObjColCode(n); },
         [](const auto& s) { return AllBut({"compound figure"}, s); }},
        {"pen type", [](const CVrdDoc& d, QString& n) { return d.GetObjTypCode(n); },
         [](const auto& s) { return AllBut({"compound figure", "text"}, s); }},
        {"pen width", [](const CVrdDoc& d, QString& n) { return d.GetObjWdtCode(n); },
         [](const auto& s) { return AllBut({"compound figure", "text"}, s); }},
        {"font", [](const CVrdDoc& d, QString& n) { return d.GetObjFonCode(n); },
         [](const auto&) { return kTextDimensionsAndLeaders; }},
    };
    for (const Case& c : cases) {
        CVrdDoc doc;
        const std::vector<Sample> samples = AddOneOfEveryKind(doc);
        const std::set<std::string> answering = c.answering(samples);
        for (const Sample& sample : samples) {
            // With one element selected, its kind alone decides the answer; a second one could
            // differ and clear the name.
            SelectOnly(doc, sample.id);
            // Starting from a name that is not empty shows that a getter without an answer clears
            // it.
            QString name = QStringLiteral("old");
            const bool answers = answering.count(sample.kind) != 0;
            EXPECT_EQ(c.get(doc, name), answers ? TRUE : FALSE) << c.getter << " of " << sample.kind;
            EXPECT_EQ(name.isEmpty(), !answers) << c.getter << " of " << sample.kind;
        }
    }
}

TEST_F(PropertyKindsTest, FontOfDimensionsAndLeadersIsNamedWhenCommon)
{
    CUIntArray charsets;
    charsets.Add(128);
    const UINT gothic = CDrawCode::c_pCode->AddFontsData(CDrawFont(QStringLiteral("ＭＳ ゴシック"), charsets, 128));
    // The new font has to differ from code 1, or the mixed row below would compare two equal
    // fonts.
    ASSERT_GT(gothic, 1u);
    struct Case {
        UINT leaderFont;
        UINT dimensionFont;
        QString name;
    };
    // Two different kinds carry the font here, so the rows show that it is compared across kinds.
    // The empty name in the last row stands for the answer FALSE.
    const Case cases[] = {
        {gothic, gothic, QStringLiteral("ＭＳ ゴシック")},
        {1, 1, QStringLiteral("ＭＳ 明朝")},
        {gothic, 1, QString()},
    };
    for (const Case& c : cases) {
        CVrdDoc doc;
        CDrawerLine leader = MakeLeader(0, 1, MakeText(0, 1));
        leader.ChangeFontCode(c.leaderFont);
        CRadiusMeasure dimension = MakeRadiusMeasure(0, 1, MakeText(0, 1));
        dimension.ChangeFontCode(c.dimensionFont);
        doc.SetSelectDataID(doc.AddDrawData(leader));
        doc.SetSelectDataID(doc.AddDrawData(dimension));
        QString name = QStringLiteral("old");
        EXPECT_EQ(doc.GetObjFonCode(name), c.name.isEmpty() ? FALSE : TRUE) << c.leaderFont << c.dimensionFont;
        EXPECT_EQ(name, c.name);
    }
}

TEST_F(PropertyKindsTest, KindOutsideTheRowKeepsTheRunningCodeOfTheIdBeforeIt)
{
    // The compound figure (no layer read) and the text (no pen type read)
    // leave the running code alone: behind a line they agree with it,
    // ahead of it they give 0, which differs from the line's code.
    struct Case {
        const char* other;
        std::function<BOOL(const CVrdDoc&, QString&)> get;
    };
    const Case cases[] = {
        {"compound figure", [](const CVrdDoc& d, QString& n) { return d.GetObjLayCode(n); }},
        {"text", [](const CVrdDoc& d, QString& n) { return d.GetObjTypCode(n); }},
    };
    for (const Case& c : cases) {
        // These record which reading orders were met, because the order of the selected IDs is
        // taken from the document and not assumed.
        bool sawLineFirst = false;
        bool sawOtherFirst = false;
        // Adding the line first and then second swaps the two IDs, which is meant to bring about
        // both orders.
        for (bool lineAddedFirst : {true, false}) {
            CVrdDoc doc;
            // Added for the text case as well, where nothing refers to it, so the IDs that follow
            // are the same in both cases. It is never selected.
            const UINT member = doc.AddDrawData(MakeLine(0, 5, 1, 5));
            auto addOther = [&] {
                if (std::string(c.other) == "text") {
                    return doc.AddDrawData(MakeText(0, 3));
                }
                CUIntArray members;
                members.Add(member);
                CCompFigure figure;
                figure.SetCompFigure(QStringLiteral("f"), members, 3, 1, FALSE, CDPoint(0, 0), 0.0, 1.0, 1.0);
                return doc.AddDrawData(figure);
            };
            // Layer 3 and pen type 2 are both different from 0, the running code before any
            // element has been read.
            CDSline line = MakeLine(0, 0, 1, 0, 3);
            line.ChangeTypeCode(2);
            const UINT first = lineAddedFirst ? doc.AddDrawData(line) : addOther();
            const UINT second = lineAddedFirst ? addOther() : doc.AddDrawData(line);
            const UINT lineId = lineAddedFirst ? first : second;
            doc.SetSelectDataID(first);
            doc.SetSelectDataID(second);
            CUIntArray order;
            ASSERT_TRUE(doc.SelectDataIDArray(order));
            // The expected answer follows from the order actually met. Line first: the code
            // becomes 3, the figure leaves it, and the answer is TRUE. Figure first: the code is
            // still 0 when the line brings 3, so the answer is FALSE and the name is cleared.
            const bool lineFirst = order[0] == lineId;
            (lineFirst ? sawLineFirst : sawOtherFirst) = true;
            QString name = QStringLiteral("old");
            EXPECT_EQ(c.get(doc, name), lineFirst ? TRUE : FALSE) << c.other;
            EXPECT_EQ(name.isEmpty(), !lineFirst) << c.other;
        }
        // If one order never came up, half of the rule would have gone unchecked, so that counts
        // as a failure.
        EXPECT_TRUE(sawLineFirst && sawOtherFirst) << "both set orders are met for " << c.other;
    }
}

TEST_F(PropertyKindsTest, FontSetterRefreshesTheFontTableWheneverSomethingIsSelected)
{
    struct Case {
        bool selectLine;
        bool refreshed;
    };
    for (const Case& c : {Case{true, true}, Case{false, false}}) {
        CVrdDoc doc;
        const UINT line = doc.AddDrawData(MakeLine(0, 0, 1, 0));
        if (c.selectLine) {
            doc.SetSelectDataID(line);
        }
        CUIntArray charsets;
        charsets.Add(128);
        // The font is added after the document was built, so it can only reach the document's own
        // font table through a refresh.
        const UINT added = CDrawCode::c_pCode->AddFontsData(CDrawFont(QStringLiteral("游明朝"), charsets, 128));
        doc.SetObjFonCode(added);
        // A line carries no font, so its code stays 1 in both cases. The refresh depends on there
        // being a selection, not on an element that takes the font.
        EXPECT_EQ(doc.FontTable().PLookup(added) != nullptr, c.refreshed);
        EXPECT_EQ(doc.GetDrawData(line)->FontCode(), 1u);
    }
}
