/*
 * Checks how CArchive writes and reads objects through pointers: class tags, back-references,
 * schema numbers and the cause reported for a damaged stream. Small serializable classes are
 * stored into memory with the ArchiveBytes helpers, compared with hand-written bytes, and loaded
 * again. The classes that archives can create share the counter g_liveObjects, which the fixture
 * sets to zero before each test and expects to be zero afterwards. A test must therefore delete
 * what it loaded, and a failed load must free what it had not yet handed over.
 */
#include "platform/CArchive.h"
#include "platform/CObArray.h"

#include "ArchiveBytes.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using ArchiveBytes::Hex;
using ArchiveBytes::Loaded;
using ArchiveBytes::LoadFailure;
using ArchiveBytes::Stored;

// Archive test classes. Each counts its live instances, so that every test
// can show that a failed load leaves nothing behind.
namespace {

int g_liveObjects = 0;

class CDSline : public CObject {
    VRD_DECLARE_SERIAL(CDSline)
public:
    CDSline() { ++g_liveObjects; }
    // Delegates to the default constructor, so the object is counted once.
    explicit CDSline(LONG value) : CDSline() { m_value = value; }
    ~CDSline() override { --g_liveObjects; }
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring()) {
            ar << m_value;
        } else {
            ar >> m_value;
        }
    }
    LONG m_value = 0;
};
VRD_IMPLEMENT_SERIAL(CDSline, CObject, 1)

// Serializable, but not derived from CDSline.
class CTestOther : public CObject {
    VRD_DECLARE_SERIAL(CTestOther)
public:
    CTestOther() { ++g_liveObjects; }
    ~CTestOther() override { --g_liveObjects; }
};
VRD_IMPLEMENT_SERIAL(CTestOther, CObject, 1)

// Known by name but not creatable from an archive.
class CTestDynamic : public CObject {
    VRD_DECLARE_DYNAMIC(CTestDynamic)
};
VRD_IMPLEMENT_DYNAMIC(CTestDynamic, CObject)

// Schema 2 that still reads schema 1, which had no second field.
class CTestVersioned : public CObject {
    VRD_DECLARE_SERIAL(CTestVersioned)
public:
    CTestVersioned() { ++g_liveObjects; }
    ~CTestVersioned() override { --g_liveObjects; }
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring()) {
            ar << m_first << m_second;
            return;
        }
        // Asked twice on purpose: the archive gives the schema of the object being read on the
        // first call only, and the second answer is (UINT)-1. Code that needs the schema more than
        // once has to keep it.
        m_loadedSchema = ar.GetObjectSchema();
        m_schemaAskedTwice = ar.GetObjectSchema();
        ar >> m_first;
        // A schema 1 record ends after the first number. Reading on would take bytes of whatever
        // follows, so m_second keeps its -1.
        if (m_loadedSchema >= 2) {
            ar >> m_second;
        }
    }
    LONG m_first = 0;
    LONG m_second = -1;
    UINT m_loadedSchema = 0;
    UINT m_schemaAskedTwice = 0;
};
// The flag lets Serialize handle other schemas itself; without it, as for CDSline, a different
// schema fails with badSchema.
VRD_IMPLEMENT_SERIAL(CTestVersioned, CObject, VERSIONABLE_SCHEMA | 2)

// Owns a child loaded through the object form, then reads a number.
class CTestHolder : public CObject {
    VRD_DECLARE_SERIAL(CTestHolder)
public:
    CTestHolder() { ++g_liveObjects; }
    ~CTestHolder() override
    {
        // The holder owns its child. As the child is stored in m_child before the tail is read,
        // this also frees it when that read fails.
        delete m_child;
        --g_liveObjects;
    }
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring()) {
            ar.WriteObject(m_child);
            ar << m_tail;
        } else {
            m_child = ar.ReadObjectOf<CDSline>();
            ar >> m_tail;
        }
    }
    CDSline* m_child = nullptr;
    LONG m_tail = 0;
};
VRD_IMPLEMENT_SERIAL(CTestHolder, CObject, 1)

using CDSlineArray = CTypedPtrArray<CObArray, CDSline*>;

// The array only holds pointers and does not delete them, so callers may pass objects that live on
// the stack.
QByteArray StoredArray(const std::vector<CObject*>& objects)
{
    CObArray array;
    for (CObject* object : objects) {
        array.Add(object);
    }
    return Stored([&](CArchive& ar) { array.Serialize(ar); });
}

class ObjectArchive : public ::testing::Test {
protected:
    void SetUp() override { g_liveObjects = 0; }
    // Runs after the locals of the test body are gone, so objects on the stack no longer count.
    void TearDown() override { EXPECT_EQ(g_liveObjects, 0) << "objects leaked or freed twice"; }
};

}  // namespace

TEST_F(ObjectArchive, ArrayOfTwoObjectsANullAndARepeatUsesClassTagsAndBackReferences)
{
    CDSline a1(0x11111111);
    CDSline a2(0x22222222);
    const QByteArray bytes = StoredArray({&a1, &a2, nullptr, &a1});
    // The count 4 comes first. FF FF announces a new class with schema 1 and a name of 7
    // characters; the class takes index 1 and the first object index 2. For the second object 01
    // 80 is 0x8001: the top bit marks a class, the rest is its index 1. Null is 0, and the repeat
    // is only 02 00, the index of the first object.
    const QByteArray expected = Hex("04 00 FF FF 01 00 07 00") + "CDSline" + Hex("11 11 11 11")
                                + Hex("01 80 22 22 22 22") + Hex("00 00") + Hex("02 00");
    EXPECT_EQ(bytes.toHex(' '), expected.toHex(' '));

    CDSlineArray loaded;
    EXPECT_EQ(Loaded(bytes, [&](CArchive& ar) { loaded.Serialize(ar); }), 0);
    ASSERT_EQ(loaded.GetSize(), 4);
    ASSERT_NE(loaded[0], nullptr);
    ASSERT_NE(loaded[1], nullptr);
    EXPECT_NE(loaded[0], loaded[1]);
    EXPECT_EQ(loaded[0]->m_value, 0x11111111);
    EXPECT_EQ(loaded[1]->m_value, 0x22222222);
    EXPECT_EQ(loaded[2], nullptr);
    EXPECT_EQ(loaded[3], loaded[0]);
    // The last element is the same object as the first, so two deletes free all that was loaded.
    delete loaded[0];
    delete loaded[1];
}

TEST_F(ObjectArchive, BadObjectStreamsFailWithTheirOwnCauseAndFreeWhatTheyCreated)
{
    // One new-class tag as a valid stream has it, without the object's value. In the cases built
    // on it the class is index 1 and the first object index 2.
    const QByteArray dsline = Hex("FF FF 01 00 07 00") + "CDSline";
    struct Case {
        const char* name;
        QByteArray bytes;
        CArchiveException::Cause cause;
    };
    // Each stream starts with the array's count. 01 00 after the first object names index 1, which
    // is a class; 02 80 asks for a class at index 2, which is an object. In the case with a
    // repeat, the objects have indexes 2 and 3, 02 00 is valid, and 09 00 was never given out. FF
    // FF as a count means that a 32-bit count follows, here 0x000F4240, or 1,000,000, with no data
    // behind it.
    const std::vector<Case> cases{
        {"unknown class name", Hex("01 00 FF FF 01 00 07 00") + "CDSlinX" + Hex("00 00 00 00"),
         CArchiveException::badClass},
        {"schema 2 of a class that is not versionable", Hex("01 00 FF FF 02 00 07 00") + "CDSline" + Hex("00 00 00 00"),
         CArchiveException::badSchema},
        {"class of the wrong base", Hex("01 00 FF FF 01 00 0A 00") + "CTestOther", CArchiveException::badClass},
        {"class that archives cannot create", Hex("01 00 FF FF FF FF 0C 00") + "CTestDynamic",
         CArchiveException::badClass},
        {"class name with a zero byte", Hex("01 00 FF FF 01 00 08 00") + "CDSline" + Hex("00 00 00 00 00"),
         CArchiveException::badClass},
        {"class name longer than any class", Hex("01 00 FF FF 01 00 C8 00") + QByteArray(200, 'C'),
         CArchiveException::badClass},
        {"back-reference to an index never read", Hex("01 00 05 00"), CArchiveException::badIndex},
        {"32-bit back-reference to an index never read", Hex("01 00 FF 7F 05 00 00 00"), CArchiveException::badIndex},
        {"back-reference to a class", Hex("02 00") + dsline + Hex("00 00 00 00 01 00"), CArchiveException::badIndex},
        {"class tag naming an object", Hex("02 00") + dsline + Hex("00 00 00 00 02 80 00 00 00 00"),
         CArchiveException::badIndex},
        {"class tag zero", Hex("01 00 00 80"), CArchiveException::badIndex},
        {"record cut short", Hex("01 00") + dsline + Hex("11 11"), CArchiveException::endOfFile},
        {"failure after two objects and a repeat",
         Hex("04 00") + dsline + Hex("11 11 11 11 01 80 22 22 22 22 02 00 09 00"), CArchiveException::badIndex},
        {"a million objects in a few bytes", Hex("FF FF 40 42 0F 00 00 00"), CArchiveException::endOfFile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDSlineArray loaded;
        EXPECT_EQ(LoadFailure(c.bytes, [&](CArchive& ar) { loaded.Serialize(ar); }), c.cause);
        // The array must be empty after a failure. It does not delete its elements, so the objects
        // already read have to be freed by the failed load itself.
        EXPECT_EQ(loaded.GetSize(), 0);
        EXPECT_EQ(g_liveObjects, 0);
    }
}

TEST_F(ObjectArchive, BackReferenceToAnObjectOfAnotherClassIsABadClass)
{
    CTestOther other;
    const QByteArray bytes = Stored([&](CArchive& ar) {
        ar.WriteObject(&other);
        // The second write is only a back-reference. Its class is not repeated in the stream, so
        // the reader has to check the object found at that index against the class asked for.
        ar.WriteObject(&other);
    });
    CObject* first = nullptr;
    EXPECT_EQ(LoadFailure(bytes,
                          [&](CArchive& ar) {
                              first = ar.ReadObject(nullptr);
                              ar.ReadObject(RUNTIME_CLASS(CDSline));
                          }),
              CArchiveException::badClass);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->IsKindOf(RUNTIME_CLASS(CTestOther)));
    // The first read had succeeded and handed its object to the caller, so the later failure does
    // not free it.
    delete first;
}

TEST_F(ObjectArchive, FailureInsideARecordFreesTheObjectAndWhatItOwns)
{
    CTestHolder holder;
    holder.m_child = new CDSline(7);
    holder.m_tail = 9;
    const QByteArray bytes = Stored([&](CArchive& ar) { ar.WriteObject(&holder); });
    // Leaves two of the four bytes of m_tail. The child has been read in full by then, so the
    // failure comes while the new holder already owns it.
    const QByteArray cut = bytes.left(bytes.size() - 2);
    EXPECT_EQ(LoadFailure(cut, [](CArchive& ar) { ar.ReadObject(nullptr); }), CArchiveException::endOfFile);
    EXPECT_EQ(g_liveObjects, 2);   // the original holder and its child

    CObject* loaded = nullptr;
    EXPECT_EQ(Loaded(bytes, [&](CArchive& ar) { loaded = ar.ReadObject(nullptr); }), 0);
    auto* loadedHolder = dynamic_cast<CTestHolder*>(loaded);
    ASSERT_NE(loadedHolder, nullptr);
    ASSERT_NE(loadedHolder->m_child, nullptr);
    EXPECT_EQ(loadedHolder->m_child->m_value, 7);
    EXPECT_EQ(loadedHolder->m_tail, 9);
    delete loaded;
}

TEST_F(ObjectArchive, VersionableClassReadsOlderSchemasAndTellsWhichOnce)
{
    CTestVersioned current;
    current.m_first = 5;
    current.m_second = 6;
    const QByteArray bytes = Stored([&](CArchive& ar) { ar.WriteObject(&current); });
    // The stream holds plain 2 as the schema, without the versionable flag; 0E is 14, the length
    // of the class name.
    EXPECT_EQ(bytes.left(6).toHex(' '), Hex("FF FF 02 00 0E 00").toHex(' '));

    struct Case {
        QByteArray bytes;
        UINT schema;
        LONG second;
    };
    // The second stream is written by hand as a schema 1 object: the class name and a single
    // number. Both loads must leave no byte unread.
    const std::vector<Case> cases{
        {bytes, 2, 6},
        {Hex("FF FF 01 00 0E 00") + "CTestVersioned" + Hex("05 00 00 00"), 1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.schema);
        CObject* loaded = nullptr;
        EXPECT_EQ(Loaded(c.bytes, [&](CArchive& ar) { loaded = ar.ReadObject(RUNTIME_CLASS(CTestVersioned)); }), 0);
        auto* versioned = dynamic_cast<CTestVersioned*>(loaded);
        ASSERT_NE(versioned, nullptr);
        EXPECT_EQ(versioned->m_loadedSchema, c.schema);
        EXPECT_EQ(versioned->m_schemaAskedTwice, static_cast<UINT>(-1));
        EXPECT_EQ(versioned->m_first, 5);
        EXPECT_EQ(versioned->m_second, c.second);
        delete loaded;
    }
}

// Classes and objects share one running index; from 0x7FFF on, references
// take the 32-bit form, with the top bit marking a class.
TEST_F(ObjectArchive, IndexesFrom7FFFUseTheThirtyTwoBitForms)
{
    constexpr int kLines = 40000;   // indexes 2 .. 40001 (class CDSline is 1)
    // The vector keeps its size from here on, so the pointers to its elements stay valid in the
    // array.
    std::vector<CDSline> lines(kLines);
    CTestOther others[2];           // class 40002, objects 40003 and 40004
    CObArray array;
    for (CDSline& line : lines) {
        array.Add(&line);
    }
    array.Add(&lines.front());
    array.Add(&lines.back());
    array.Add(&others[0]);
    array.Add(&others[1]);
    const QByteArray bytes = Stored([&](CArchive& ar) { array.Serialize(ar); });
    // The first line repeats as 02 00, since its index still fits the short form. The last is
    // 40001, or 0x9C41, so FF 7F announces a 32-bit index. A new class keeps its usual tag
    // whatever its index. The second object of that class refers to 40002, or 0x9C42, with the top
    // bit set: 0x80009C42. CTestOther stores no data, so its records are tags alone.
    const QByteArray tail = Hex("02 00") + Hex("FF 7F 41 9C 00 00") + Hex("FF FF 01 00 0A 00") + "CTestOther"
                            + Hex("FF 7F 42 9C 00 80");
    EXPECT_EQ(bytes.right(tail.size()).toHex(' '), tail.toHex(' '));

    CObArray loaded;
    EXPECT_EQ(Loaded(bytes, [&](CArchive& ar) { loaded.Serialize(ar); }), 0);
    ASSERT_EQ(loaded.GetSize(), kLines + 4);
    EXPECT_EQ(loaded[kLines], loaded[0]);
    EXPECT_EQ(loaded[kLines + 1], loaded[kLines - 1]);
    EXPECT_NE(loaded[kLines + 2], loaded[kLines + 3]);
    EXPECT_TRUE(loaded[kLines + 3]->IsKindOf(RUNTIME_CLASS(CTestOther)));
    // Positions kLines and kLines + 1 repeat the first and last line and are left out here, or
    // those two would be freed twice.
    for (qsizetype i = 0; i < kLines; ++i) {
        delete loaded[i];
    }
    delete loaded[kLines + 2];
    delete loaded[kLines + 3];
}

TEST_F(ObjectArchive, ObjectsOfClassesArchivesCannotCreateAreNotWritten)
{
    CTestDynamic dynamic;
    QByteArray bytes;
    QBuffer device(&bytes);
    device.open(QIODevice::WriteOnly);
    // The archive is built by hand because the exception comes while storing, and LoadFailure only
    // covers loading.
    CArchive ar(&device, CArchive::store);
    try {
        // The class is refused when writing, with the same cause that reading its name from a
        // stream gives.
        ar.WriteObject(&dynamic);
        FAIL() << "no exception";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::badClass);
    }
}
