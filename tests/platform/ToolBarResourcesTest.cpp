/*
 * Checks that toolbar lists and command images are available only through live registration
 * objects. Both are looked up by ID through static calls, the newest registration wins, and ending
 * it uncovers the one before. Images are painted on demand and kept, so the tests count paint
 * calls too.
 */
#include "platform/CommandImages.h"
#include "platform/ToolBarResources.h"

#include <gtest/gtest.h>

#include <QPainter>

#include <memory>

// Test ids far from any library's own.
constexpr UINT kList = 64001;
constexpr UINT kCommand = 64002;

TEST(ToolBarResources, TheLaterListHoldsUntilItsRegistrationEnds)
{
    EXPECT_EQ(ToolBarResources::Find(kList), nullptr);
    ToolBarResources::Registration first(kList, {1, 0, 2});
    {
        ToolBarResources::Registration second(kList, {3});
        ASSERT_NE(ToolBarResources::Find(kList), nullptr);
        EXPECT_EQ(*ToolBarResources::Find(kList), std::vector<UINT>{3});
    }
    EXPECT_EQ(*ToolBarResources::Find(kList), (std::vector<UINT>{1, 0, 2}));
}

TEST(CommandImages, PaintsTheLatestImageOnceAndForgetsItAtUnload)
{
    int painted = 0;
    // Builds a painter for one colour that also counts its runs. It covers only a 4 by 4 corner,
    // so pixel (8, 8) shows whether the rest stays transparent.
    auto fill = [&painted](QColor color) {
        return [&painted, color](QPainter& painter) {
            ++painted;
            painter.fillRect(QRect(0, 0, 4, 4), color);
        };
    };
    CommandImages::Registration red({{kCommand, fill(Qt::red)}});
    auto blue = std::make_unique<CommandImages::Registration>(
        std::initializer_list<CommandImages::Entry>{{kCommand, fill(Qt::blue)}});
    const QImage image = CommandImages::Image(kCommand);
    ASSERT_EQ(image.size(), QSize(16, 16));
    EXPECT_EQ(image.pixelColor(1, 1), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(8, 8).alpha(), 0);
    CommandImages::Image(kCommand);
    EXPECT_EQ(painted, 1);
    blue.reset();
    EXPECT_EQ(CommandImages::Image(kCommand).pixelColor(1, 1), QColor(Qt::red));
    EXPECT_TRUE(CommandImages::Image(kCommand + 1).isNull());
    EXPECT_TRUE(CommandImages::Icon(kCommand + 1).isNull());
}
