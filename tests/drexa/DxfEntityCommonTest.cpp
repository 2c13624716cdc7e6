// The common part of every entity record: what it writes, in which order,
// and how the 102 application groups decide what a 330 group means.

#include "dxf/CDxfArc.h"
#include "dxf/CDxfAttDef.h"
#include "dxf/CDxfAttrib.h"
#include "dxf/CDxfBgnBlk.h"
#include "dxf/CDxfDimension.h"
#include "dxf/CDxfEllipse.h"
#include "dxf/CDxfEndBlk.h"
#include "dxf/CDxfHatch.h"
#include "dxf/CDxfInsert.h"
#include "dxf/CDxfLayer.h"
#include "dxf/CDxfLeader.h"
#include "dxf/CDxfLine.h"
#include "dxf/CDxfLtype.h"
#include "dxf/CDxfLwPolyline.h"
#include "dxf/CDxfMText.h"
#include "dxf/CDxfPoint.h"
#include "dxf/CDxfPolyline.h"
#include "dxf/CDxfRay.h"
#include "dxf/CDxfSeqend.h"
#include "dxf/CDxfSolid.h"
#include "dxf/CDxfSpline.h"
#include "dxf/CDxfText.h"
#include "dxf/CDxfTolerance.h"
#include "dxf/CDxfVertex.h"
#include "dxf/CDxfXLine.h"
#include "dxf/DxfRecordFactory.h"

#include "DxfTestSupport.h"
#include "platform/MessageRecorder.h"

#include <gtest/gtest.h>

#include <tuple>

using DxfTest::Groups;
using DxfTest::MakeBytes;
using DxfTest::Reader;
using DxfTest::Writer;

TEST(DxfEntityCommon, CommonPartWritesOnlyWhatDiffersFromTheDefaults)
{
    struct Case {
        const char* name;
        LONG color;
        const char* lineType;
        double scale;
        LONG visibility;
        std::vector<int> codes;
    };
    // The optional groups stand between the layer (8) and the second marker, in the order 6, 62,
    // 48, 60. The line type is compared with its default by exact case, so "ByLayer" is written
    // although "BYLAYER" is not.
    const Case cases[] = {
        {"defaults", 256, "BYLAYER", 1.0, 0, {0, 5, 100, 8, 100}},
        {"all set", 7, "DASHED", 2.0, 1, {0, 5, 100, 8, 6, 62, 48, 60, 100}},
        {"line type in other case", 256, "ByLayer", 1.0, 0, {0, 5, 100, 8, 6, 100}},
    };
    for (const Case& c : cases) {
        // This record writes nothing after its second marker, so the code list is the common part
        // alone.
        CDxfAttDef entity;
        entity.SetDxfAttDef(QStringLiteral("2F"), QStringLiteral("0"));
        ASSERT_EQ(entity.ChangeColorNumber(c.color), 1);
        ASSERT_EQ(entity.ChangePenTypeName(QString::fromLatin1(c.lineType)), 1);
        ASSERT_EQ(entity.ChangePenScale(c.scale), 1);
        ASSERT_EQ(entity.ChangeVisibleState(c.visibility), 1);
        Writer writer;
        ASSERT_EQ(entity.WriteDxfData(writer.file.get()), 1) << c.name;
        EXPECT_EQ(writer.Codes(), c.codes) << c.name;
    }
    CDxfAttDef entity;
    Writer writer;
    entity.WriteDxfData(writer.file.get());
    // Handle and layer are not optional: an unset record still writes 5 and 8 with empty values.
    const Groups expected = {{0, "ATTDEF"}, {5, ""}, {100, "AcDbEntity"}, {8, ""}, {100, "AcDbText"}};
    EXPECT_EQ(writer.Written(), expected);
}

TEST(DxfEntityCommon, ChangesRefuseValuesOutsideTheirRange)
{
    CDxfLine line;
    EXPECT_EQ(line.ChangeColorNumber(257), 0);
    EXPECT_EQ(line.ChangeColorNumber(0), 1);
    EXPECT_EQ(line.ChangePenScale(0.0), 0);
    EXPECT_EQ(line.ChangeVector(CTriDPoint(0, 0, -1)), 0);
    EXPECT_EQ(line.ChangeSpaceType(2), 0);
    EXPECT_EQ(line.ChangeLayerName(QString()), 0);
    // A refused change returns 0 and keeps the stored value. The colour is 0 from the accepted
    // call, since 257 never got in, and the scale is still its default.
    EXPECT_EQ(line.GetColorNumber(), 0);
    EXPECT_EQ(line.GetPenScale(), 1.0);
}

TEST(DxfEntityCommon, OwnerHandleComesOnlyFromOutsideTheApplicationGroups)
{
    struct Case {
        const char* name;
        Groups groups;
        const char* owner;
        const char* layer;
    };
    // A 330 inside a 102 group belongs to that application. In the second case 99 must be passed
    // over and 1F, after the closing brace, taken. In the third the only 330 is inside, so the
    // owner stays empty, yet the 8 in the same group does set the layer.
    const Case cases[] = {
        {"owner before any 102", {{0, "LINE"}, {5, "A"}, {330, "1F"}, {8, "L"}, {0, "LINE"}}, "1F", "L"},
        {"reactor handles are not the owner",
         {{0, "LINE"}, {5, "A"}, {102, "{ACAD_REACTORS"}, {330, "99"}, {102, "}"}, {330, "1F"}, {8, "L"},
          {0, "LINE"}},
         "1F", "L"},
        {"an application group passes unknown codes over and still reads the layer",
         {{0, "LINE"}, {102, "{MYAPP"}, {1000, "x"}, {330, "77"}, {8, "L"}, {102, "}"}, {0, "LINE"}}, "", "L"},
    };
    for (const Case& c : cases) {
        Reader reader(MakeBytes(c.groups));
        CDxfLine line;
        ASSERT_EQ(line.ReadDxfData(reader.file.get()), 1) << c.name;
        EXPECT_EQ(line.GetOwnerHandle(), QString::fromLatin1(c.owner)) << c.name;
        EXPECT_EQ(line.GetLayerName(), QString::fromLatin1(c.layer)) << c.name;
        EXPECT_TRUE(reader.file->IsStringValue("LINE")) << c.name;
    }
}

TEST(DxfEntityCommon, EndOfFileInsideAnEntityIsReportedOnce)
{
    // An entity is complete only when the next 0 group is reached, so running out of data after a
    // valid group is a failure too, whether that happens in the common part or among the line's
    // own groups.
    const Groups cases[] = {
        {{0, "LINE"}, {8, "0"}},
        {{0, "LINE"}, {8, "0"}, {10, "1.0"}},
        // An application group never closed takes the following 0 group too.
        {{0, "LINE"}, {102, "{MYAPP"}, {0, "LINE"}, {8, "0"}},
    };
    for (const Groups& groups : cases) {
        // A new recorder for each case, made before the read, keeps the count of messages to that
        // one record.
        MessageRecorder recorder;
        Reader reader(MakeBytes(groups));
        CDxfLine line;
        EXPECT_EQ(line.ReadDxfData(reader.file.get()), 0);
        ASSERT_EQ(recorder.Texts().size(), 1);
        EXPECT_TRUE(recorder.Texts().front().endsWith(QStringLiteral("処理を中止します.")));
    }
}

TEST(DxfEntityCommon, CommonPartKeepsTheLastClassMarker)
{
    // Three 100 groups come before the coordinates. The third replaces the second in the same
    // field instead of moving on to the next one, which stays empty. No 30 group is given, so Z is
    // 0.
    Reader reader(MakeBytes({{0, "VERTEX"}, {5, "A"}, {100, "AcDbEntity"}, {8, "0"}, {100, "AcDbVertex"},
                             {100, "AcDb2dVertex"}, {10, "1.0"}, {20, "2.0"}, {0, "SEQEND"}}));
    CDxfVertex vertex;
    ASSERT_EQ(vertex.ReadDxfData(reader.file.get()), 1);
    EXPECT_EQ(vertex.GetSubClassMarker2(), QStringLiteral("AcDb2dVertex"));
    EXPECT_TRUE(vertex.GetSubClassMarker3().isEmpty());
    EXPECT_EQ(vertex.GetVertexPoint(), CTriDPoint(1, 2, 0));
}

// Invariant: a copy holds its own values, the rarely set ones included, so a
// change to either record leaves the other as it was.
TEST(DxfEntityCommon, CopyKeepsItsOwnRarelySetValues)
{
    CDxfLine original;
    ASSERT_TRUE(original.ChangePenScale(2.0));
    ASSERT_TRUE(original.ChangeVector(CTriDPoint(0.0, 1.0, 0.0)));
    CDxfLine copy(original);
    EXPECT_TRUE(copy.Equals(original));
    ASSERT_TRUE(copy.ChangePenScale(3.0));
    EXPECT_EQ(original.GetPenScale(), 2.0);
    EXPECT_FALSE(copy.Equals(original));

    CDxfLine plain;
    plain = original;
    EXPECT_EQ(plain.GetVector(), CTriDPoint(0.0, 1.0, 0.0));
    // Assigning a fresh record has to clear the scale and vector taken from the original, not just
    // skip values that are unset. The original must keep its 2.0, which it would lose if the two
    // shared storage.
    plain = CDxfLine();
    EXPECT_EQ(plain.GetPenScale(), 1.0);
    EXPECT_EQ(original.GetPenScale(), 2.0);
    EXPECT_FALSE(plain.Equals(original));
}

// The import sorts every record by its class with KindCast: it must answer as
// dynamic_cast does for every record the reader makes, a derived class (ARC
// of CIRCLE, SOLID of TRACE) included, which a run-time class registered
// with the wrong base would not.
TEST(DxfEntityCommon, KindCastAnswersAsDynamicCastForEveryRecord)
{
    using EntityClasses =
        std::tuple<CDxfEntities, CDxfLine, CDxfRay, CDxfXLine, CDxfPolyline, CDxfVertex, CDxfSeqend, CDxfLwPolyline,
                   CDxfCircle, CDxfArc, CDxfEllipse, CDxfSpline, CDxfText, CDxfMText, CDxfTolerance, CDxfAttDef,
                   CDxfAttrib, CDxfPoint, CDxfInsert, CDxfDimension, CDxfLeader, CDxfHatch, CDxfTrace, CDxfSolid>;
    // There are 23 keywords for 24 classes, the extra class being the common base. A new record
    // kind belongs in both lists, and the expected number of matches below grows with it.
    const char* const keywords[] = {
        "LINE",   "RAY",       "XLINE",  "POLYLINE", "VERTEX", "SEQEND", "LWPOLYLINE", "CIRCLE",
        "ARC",    "ELLIPSE",   "SPLINE", "TEXT",     "MTEXT",  "TOLERANCE", "ATTDEF",  "ATTRIB",
        "POINT",  "INSERT",    "DIMENSION", "LEADER", "HATCH", "TRACE",  "SOLID"};
    int matches = 0;
    for (const char* keyword : keywords) {
        const std::unique_ptr<CDxfEntities> record = DxfRecordFactory::CreateEntitiesInstance(keyword);
        ASSERT_NE(record, nullptr) << keyword;
        std::apply(
            [&](auto... classes) {
                // The tuple serves only to carry the list of types. Each class reaches the lambda
                // as a typed null pointer, from which T is deduced, and the fold runs the check
                // once for each class.
                auto check = [&]<class T>(const T*) {
                    const CObject* object = record.get();
                    EXPECT_EQ(KindCast<T>(object), dynamic_cast<const T*>(object))
                        << keyword << " as " << RuntimeClassOf<T>()->m_lpszClassName;
                    // Counting the hits guards against a false pass: if both casts answered null
                    // everywhere, each comparison would hold, but the total would be 0 instead of
                    // 48.
                    matches += KindCast<T>(object) != nullptr ? 1 : 0;
                };
                (check(static_cast<const decltype(classes)*>(nullptr)), ...);
            },
            EntityClasses{});
    }
    // Each record is itself and an entity; ARC is also a circle, SOLID also a trace.
    EXPECT_EQ(matches, 23 * 2 + 2);
    // Table items and block records come from their own factory calls and have other base classes,
    // so they are checked apart. A cast to the wrong class gives null, and so does a cast of a
    // null pointer.
    const std::unique_ptr<CDxfTabItem> layer = DxfRecordFactory::CreateTablesItemInstance("LAYER");
    const std::unique_ptr<CDxfTabItem> lineType = DxfRecordFactory::CreateTablesItemInstance("LTYPE");
    EXPECT_EQ(KindCast<CDxfLayer>(layer.get()), layer.get());
    EXPECT_EQ(KindCast<CDxfLayer>(lineType.get()), nullptr);
    const std::unique_ptr<CDxfBlocks> begin = DxfRecordFactory::CreateBlocksInstance("BLOCK");
    const std::unique_ptr<CDxfBlocks> end = DxfRecordFactory::CreateBlocksInstance("ENDBLK");
    EXPECT_EQ(KindCast<CDxfBgnBlk>(begin.get()), begin.get());
    EXPECT_EQ(KindCast<CDxfBgnBlk>(end.get()), nullptr);
    EXPECT_EQ(KindCast<CDxfLine>(static_cast<const CObject*>(nullptr)), nullptr);
}
