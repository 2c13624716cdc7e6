/*
 * Checks that string lookups follow the lifetime of registration objects, and that formatting
 * replaces placeholders in one pass. Registrations add entries to a table shared by the static
 * lookups, so each test uses an ID of its own and lets scope exit remove it.
 */
#include "platform/StringTable.h"

#include <gtest/gtest.h>

#include <optional>

// Texts live while their library's registration does; a later
// registration of the same ID wins until it ends.
TEST(StringTableTest, RegistrationsComeAndGo)
{
    constexpr UINT kId = 990001;
    EXPECT_FALSE(StringTable::Contains(kId));
    EXPECT_TRUE(StringTable::Text(kId).isEmpty());
    {
        const StringTable::Registration first{{kId, u"最初"}};
        EXPECT_EQ(StringTable::Text(kId), QStringLiteral("最初"));
        // An optional lets the second registration end while the first is still in scope, so the
        // older text can be seen coming back.
        std::optional<StringTable::Registration> second;
        second.emplace(std::initializer_list<StringTable::Entry>{{kId, u"後"}});
        EXPECT_EQ(StringTable::Text(kId), QStringLiteral("後"));
        second.reset();
        EXPECT_EQ(StringTable::Text(kId), QStringLiteral("最初"));
    }
    EXPECT_FALSE(StringTable::Contains(kId));
}

TEST(StringTableTest, FormatFillsBothPlaceholdersOnce)
{
    constexpr UINT kId = 990002;
    const StringTable::Registration texts{{kId, u"[%1] %2 と %1 (100%)"}};
    struct Case {
        QString first;
        QString second;
        QString expected;
    };
    const Case cases[] = {
        {QStringLiteral("矩形選択"), QStringLiteral("終点"), QStringLiteral("[矩形選択] 終点 と 矩形選択 (100%)")},
        // An argument that holds a placeholder is not filled again.
        {QStringLiteral("%2"), QStringLiteral("x"), QStringLiteral("[%2] x と %2 (100%)")},
        {QString(), QString(), QStringLiteral("[]  と  (100%)")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StringTable::Format(kId, c.first, c.second), c.expected);
    }
    // An ID without a registration formats to an empty string, even when an argument is given.
    EXPECT_TRUE(StringTable::Format(990003, QStringLiteral("a")).isEmpty());
}
