#include "platform/HeapTuning.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

std::optional<std::string> Variable(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

// Puts a variable back as it was when the test began.
class KeptVariable {
public:
    explicit KeptVariable(const char* name) : m_name(name), m_value(Variable(name)) {}
    ~KeptVariable()
    {
        if (m_value) {
            setenv(m_name, m_value->c_str(), 1);
        } else {
            unsetenv(m_name);
        }
    }

private:
    const char* m_name;
    std::optional<std::string> m_value;
};

}  // namespace

TEST(HeapTuning, TheRestartedProcessGivesItsChildrenTheEnvironmentItWasGiven)
{
    // The process a restart starts finds the marker and the tunables it was
    // given; it puts them back before any program is started from it.
    struct Case {
        const char* name;
        std::optional<std::string> before;   // GLIBC_TUNABLES of the first process
    };
    const Case cases[] = {
        {"no tunables given", std::nullopt},
        {"tunables of the user's", std::string("glibc.malloc.arena_max=2")},
    };
    const KeptVariable tunables("GLIBC_TUNABLES");
    const KeptVariable marker("VRD_HEAP_RESTARTED");
    const KeptVariable before("VRD_HEAP_TUNABLES_BEFORE");
    for (const Case& c : cases) {
        std::string restarted = c.before ? *c.before + ":" : "";
        restarted += HeapTuning::kHugePageTunable;
        setenv("GLIBC_TUNABLES", restarted.c_str(), 1);
        setenv("VRD_HEAP_RESTARTED", "1", 1);
        if (c.before) {
            setenv("VRD_HEAP_TUNABLES_BEFORE", c.before->c_str(), 1);
        } else {
            unsetenv("VRD_HEAP_TUNABLES_BEFORE");
        }
        char program[] = "wendmoor";
        char* argv[] = {program, nullptr};
        HeapTuning::RestartWithHugePages(argv);
        EXPECT_EQ(Variable("GLIBC_TUNABLES"), c.before) << c.name;
        EXPECT_FALSE(Variable("VRD_HEAP_RESTARTED")) << c.name;
        EXPECT_FALSE(Variable("VRD_HEAP_TUNABLES_BEFORE")) << c.name;
    }
}
