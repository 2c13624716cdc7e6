/*
 * Checks run-time class information on four small classes built on CObject: two serializable, one
 * only creatable and one that only knows its type. Static objects put the class records into the
 * registry before the tests run, so names are looked up with no setup. The tests then compare the
 * records found, the objects made by name and the answers along the base class chain.
 */
#include "platform/CObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

class CTestShape : public CObject {
    VRD_DECLARE_SERIAL(CTestShape)
};
VRD_IMPLEMENT_SERIAL(CTestShape, CObject, 1)

class CTestCircle : public CTestShape {
    VRD_DECLARE_SERIAL(CTestCircle)
};
// The schema number and the versionable flag are combined in one value; Schema() must still give 3
// and IsVersionable() true.
VRD_IMPLEMENT_SERIAL(CTestCircle, CTestShape, VERSIONABLE_SCHEMA | 3)

class CTestTool : public CObject {
    VRD_DECLARE_DYNCREATE(CTestTool)
};
VRD_IMPLEMENT_DYNCREATE(CTestTool, CObject)

class CTestView : public CObject {
    VRD_DECLARE_DYNAMIC(CTestView)
};
VRD_IMPLEMENT_DYNAMIC(CTestView, CObject)

// A second class under an existing name: the registry keeps the first.
const CRuntimeClass g_impostor = {"CTestShape", 1, nullptr, &CObject::classCObject};
// Static objects of one source file are initialised from top to bottom, so this has to stay below
// CTestShape's macro. Above it, the impostor would come first and the lookup would no longer give
// RUNTIME_CLASS(CTestShape).
const RuntimeClassRegistration g_impostorRegistration(&g_impostor);

}  // namespace

TEST(CRuntimeClassRegistry, FindsClassesByNameFromTheirStaticRegistration)
{
    struct Case {
        const char* name;
        const CRuntimeClass* found;
        bool serializable;
        bool creatable;
    };
    const std::vector<Case> cases{
        {"CTestShape", RUNTIME_CLASS(CTestShape), true, true},
        {"CTestCircle", RUNTIME_CLASS(CTestCircle), true, true},
        {"CTestTool", RUNTIME_CLASS(CTestTool), false, true},
        {"CTestView", RUNTIME_CLASS(CTestView), false, false},
        {"CObject", RUNTIME_CLASS(CObject), false, false},
        {"CTestNothing", nullptr, false, false},
        {"", nullptr, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CRuntimeClass* rtc = CRuntimeClass::FromName(c.name);
        EXPECT_EQ(rtc, c.found);
        EXPECT_EQ(CRuntimeClass::FromName(QString::fromLatin1(c.name)), c.found);
        // The caller owns the object made. Null is expected for unknown names and also for known
        // classes that cannot be created, such as CTestView.
        const std::unique_ptr<CObject> made(CRuntimeClass::CreateObject(c.name));
        EXPECT_EQ(made != nullptr, c.creatable);
        if (made) {
            EXPECT_EQ(made->GetRuntimeClass(), c.found);
            EXPECT_EQ(made->IsSerializable(), c.serializable);
        }
        if (rtc) {
            EXPECT_EQ(rtc->IsSerializable(), c.serializable);
        }
    }
}

TEST(CRuntimeClassRegistry, SchemaKeepsTheVersionableFlagApart)
{
    EXPECT_EQ(RUNTIME_CLASS(CTestShape)->Schema(), 1u);
    EXPECT_FALSE(RUNTIME_CLASS(CTestShape)->IsVersionable());
    EXPECT_EQ(RUNTIME_CLASS(CTestCircle)->Schema(), 3u);
    EXPECT_TRUE(RUNTIME_CLASS(CTestCircle)->IsVersionable());
}

TEST(CObjectKinds, IsKindOfFollowsTheBaseClassChain)
{
    const CTestCircle circle;
    const CTestTool tool;
    const CTestView view;
    struct Case {
        const CObject* object;
        const CRuntimeClass* kind;
        bool expected;
    };
    const std::vector<Case> cases{
        {&circle, RUNTIME_CLASS(CTestCircle), true},
        {&circle, RUNTIME_CLASS(CTestShape), true},
        {&circle, RUNTIME_CLASS(CObject), true},
        {&circle, RUNTIME_CLASS(CTestTool), false},
        {&tool, RUNTIME_CLASS(CTestShape), false},
        {&tool, nullptr, false},
        {&view, RUNTIME_CLASS(CObject), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind ? c.kind->m_lpszClassName : "null");
        EXPECT_EQ(c.object->IsKindOf(c.kind), c.expected);
    }
    // Derivation runs one way: a circle is a shape, but a shape is no circle.
    EXPECT_FALSE(RUNTIME_CLASS(CTestShape)->IsDerivedFrom(RUNTIME_CLASS(CTestCircle)));
}
