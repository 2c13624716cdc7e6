// The P21 instance graph: instances found by number and parsed when asked
// for, the first of two instances of one number standing, and a trimmed
// cache giving the same instances again while the kept one stays in place.

#include "sxf/io/P21Graph.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// Wraps DATA records in the rest of an exchange file. The closing ENDSEC is joined straight on, so
// data must consist of whole records, each ending in a semicolon and a newline.
std::string P21File(const std::string& data)
{
    return "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION(('SCADEC level2 AP202_mode'),'2;1');\n"
           "FILE_NAME('t.p21','2026-1-1T00:00:00',(''),(''),'v$$3.0','t','');\n"
           "FILE_SCHEMA(('ASSOCIATIVE_DRAUGHTING'));\nENDSEC;\nDATA;\n"
        + data + "ENDSEC;\nEND-ISO-10303-21;\n";
}

TEST(P21Graph, FindsInstancesByNumberWithTheFirstOfARepeatedNumberStanding)
{
    // Each record covers one way of reading: #30 comes twice with different coordinates, #10 is a
    // complex instance spread over lines, #20 has an unclosed parenthesis, and #5 has a space
    // after the equals sign.
    const std::string bytes = P21File(
        "#30=CARTESIAN_POINT(' ',(1.0,2.0));\n"
        "#10=(\nLENGTH_UNIT()\nNAMED_UNIT(*)\n);\n"
        "#20=BROKEN(;\n"
        "#30=CARTESIAN_POINT(' ',(9.0,9.0));\n"
        "#5= DIRECTION(' ',(0.0,1.0));\n");
    const P21Graph graph(bytes);
    // The repeated #30 is listed once, at its first place, and the broken #20 is listed too: a
    // number's place in the order does not depend on whether its record parses.
    EXPECT_EQ(graph.Order(), (std::vector<uint64_t>{30, 10, 20, 5}));
    ASSERT_NE(graph.Find(30), nullptr);
    // params[1] is the coordinate list after the name, and items[0] is its x. The first #30 gives
    // 1.0; 9.0 would mean that the later record had replaced it.
    EXPECT_EQ(graph.Find(30)->front().params.at(1).items.at(0).number, 1.0);
    EXPECT_EQ(graph.Find(10)->size(), 2u);
    EXPECT_EQ(graph.Find(20), nullptr);  // broken
    EXPECT_EQ(graph.Find(40), nullptr);  // missing
    EXPECT_EQ(graph.SimpleName(5), "DIRECTION");
    // A complex instance has no single name, so the answer is empty although the instance parses.
    EXPECT_EQ(graph.SimpleName(10), "");
    EXPECT_TRUE(graph.MayHave(10, "NAMED_UNIT"));
    EXPECT_FALSE(graph.MayHave(10, "DIRECTION"));  // complex, without the part
    const std::string_view names[] = {"DIRECTION", "LENGTH_UNIT"};
    // One matching name is enough: #10 matches by its LENGTH_UNIT part and #5 by DIRECTION, while
    // #30 matches neither.
    EXPECT_TRUE(graph.MayHaveAny(10, names));
    EXPECT_TRUE(graph.MayHaveAny(5, names));
    EXPECT_FALSE(graph.MayHaveAny(30, names));
    EXPECT_TRUE(graph.MayHave(30, "CARTESIAN_POINT"));
    EXPECT_FALSE(graph.MayHave(30, "DIRECTION"));
    EXPECT_FALSE(graph.MayHave(40, "DIRECTION"));
}

TEST(P21Graph, FindsEveryNumberAndNoOtherWhateverTheNumbering)
{
    struct Case {
        const char* name;
        std::vector<uint64_t> ids;  // in file order
    };
    std::vector<uint64_t> consecutive, tens, falling;
    for (uint64_t i = 1; i <= 500; ++i) {
        consecutive.push_back(i);
        tens.push_back(i * 10);
        // Runs from 4993 down to 1500, so the unsigned subtraction does not wrap below zero.
        falling.push_back(5000 - i * 7);
    }
    std::vector<uint64_t> spread = tens;
    spread.push_back(1000000000000ULL);
    // This is 615 below UINT64_MAX, so id + 1 does not wrap and UINT64_MAX itself stays unused for
    // the check at the end.
    spread.push_back(18446744073709551000ULL);
    const Case cases[] = {
        {"1, 2, 3", consecutive},
        {"10, 20, 30", tens},
        {"falling by 7", falling},
        {"a few numbers far above the rest", spread},
        {"one instance", {42}},
    };
    for (const Case& c : cases) {
        std::string data;
        for (uint64_t id : c.ids) {
            data.append("#").append(std::to_string(id)).append("=CARTESIAN_POINT(' ',(");
            // The x coordinate is derived from the number, which ties a found record to the number
            // asked for: #4993 holds 993.0. The remainder stays below 1000 and so is exact as a
            // double.
            data.append(std::to_string(id % 1000)).append(".0,0.0));\n");
        }
        const std::string bytes = P21File(data);
        const P21Graph graph(bytes);
        for (uint64_t id : c.ids) {
            const std::vector<StepEntity>* instance = graph.Find(id);
            ASSERT_NE(instance, nullptr) << c.name << " #" << id;
            EXPECT_EQ(instance->front().params.at(1).items.at(0).number, static_cast<double>(id % 1000)) << c.name;
            for (uint64_t near : {id - 1, id + 1}) {
                // A neighbour must be missing only if the case does not list it. Among the tens,
                // #20 has #19 and #21 absent, while in the consecutive case most neighbours are
                // real instances.
                if (std::find(c.ids.begin(), c.ids.end(), near) == c.ids.end()) {
                    EXPECT_EQ(graph.Find(near), nullptr) << c.name << " #" << near;
                }
            }
        }
        EXPECT_EQ(graph.Find(0), nullptr) << c.name;
        EXPECT_EQ(graph.Find(UINT64_MAX), nullptr) << c.name;
    }
}

TEST(P21Graph, InstancesOfNamesAreThoseThatMayHaveThemInFileOrder)
{
    // The real P21 sample and a small file of repeated numbers, complex and
    // broken instances: the walk of a pass gives the instances a walk of
    // every instance would keep.
    std::ifstream sample(VRD_SAMPLES_DIR "/sxf/ezsxf_D0LS004Z.P21", std::ios::binary);
    ASSERT_TRUE(sample.good());
    // In the small file the two #30 records differ in type, so a lookup that took in the second
    // one would wrongly list #30 under DIRECTION.
    const std::string files[] = {
        std::string(std::istreambuf_iterator<char>(sample), std::istreambuf_iterator<char>()),
        P21File("#30=CARTESIAN_POINT(' ',(1.0,2.0));\n#10=(LENGTH_UNIT()NAMED_UNIT(*));\n#20=BROKEN(;\n"
                "#30=DIRECTION(' ',(9.0,9.0));\n#5= DIRECTION(' ',(0.0,1.0));\n#7=(DIRECTION()STYLED_ITEM());\n"),
    };
    // The sets include a name that no instance of the small file has, the name of its broken
    // record, and no names at all. For NAMED_UNIT and DIRECTION the small file gives 10, 5, 7,
    // which is file order and not the order of the names.
    const std::vector<std::vector<std::string_view>> nameSets = {
        {"CARTESIAN_POINT"}, {"DIRECTION"}, {"STYLED_ITEM"}, {"NAMED_UNIT", "DIRECTION"},
        {"ANNOTATION_CURVE_OCCURRENCE"}, {"BROKEN"}, {"NO_SUCH_ENTITY"}, {},
    };
    for (const std::string& bytes : files) {
        const P21Graph graph(bytes);
        for (const std::vector<std::string_view>& names : nameSets) {
            std::vector<uint64_t> expected;
            for (const uint64_t id : graph.Order()) {
                if (graph.MayHaveAny(id, names))
                    expected.push_back(id);
            }
            // front() on an empty vector is undefined, so the empty set gets a label of its own.
            EXPECT_EQ(graph.InstancesOf(names), expected) << (names.empty() ? "none" : names.front());
        }
    }
}

TEST(P21Graph, ATrimmedCacheGivesTheSameInstancesAndKeepsTheOneAsked)
{
    // More instance bytes than the cache holds (at least 64 KiB).
    std::string data;
    // Each record takes at least 66 bytes, so the text comes to over 260,000 bytes, about four
    // times 64 KiB.
    const int count = 4000;
    for (int i = 1; i <= count; ++i) {
        data.append("#").append(std::to_string(i)).append("=CARTESIAN_POINT('a long enough name for the cache',(");
        data.append(std::to_string(i)).append(".0,0.5));\n");
    }
    const std::string bytes = P21File(data);
    const P21Graph graph(bytes);
    const std::vector<StepEntity>* kept = graph.Find(7);
    ASSERT_NE(kept, nullptr);
    // The second round asks again for numbers that the first round's trims may have dropped.
    for (int round = 0; round < 2; ++round) {
        for (int i = 1; i <= count; ++i) {
            // Trimming comes before the lookup, so the pointer that Find returns is used before
            // the next trim could drop its instance. The argument names the instance that has to
            // stay.
            graph.Trim(7);
            const std::vector<StepEntity>* instance = graph.Find(static_cast<uint64_t>(i));
            ASSERT_NE(instance, nullptr) << i;
            ASSERT_EQ(instance->front().params.at(1).items.at(0).number, i);
        }
    }
    // Compares addresses, not contents: the pointer taken before the 8000 trims must still be the
    // one handed out, and the next line reads through it.
    EXPECT_EQ(graph.Find(7), kept);
    EXPECT_EQ(kept->front().params.at(1).items.at(0).number, 7.0);
}

}  // namespace
