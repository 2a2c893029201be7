/*
 * Checks the text, number, angle and sprite helpers, and the two grid classes. Most tests walk a
 * table that pairs an input with its expected result, so a new edge case is one more row. The grid
 * test also captures the error output, because an index outside the grid is reported there and not
 * to the caller.
 */
#include "game/Util/ZemUtil.h"

#include <regex>

#include <gmock/gmock.h>

#include "engine/widgets/Sprite.h"
#include "game/Util/ZemIntArray2D.h"
#include "game/Util/ZemRefArray2D.h"

namespace test {
namespace {

using namespace quarro;

TEST(ZemUtil, SplitsAndDropsOnlyTheTokenAfterAClosingDelimiter) {
    // A delimiter closes a token, even an empty one; what follows the last delimiter counts only
    // if it is not empty. So "a||" gives "a" and "", without a third token.
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {"", {}},           {"ab", {"ab"}},           {"|", {""}},
        {"|a", {"", "a"}},  {"a||b", {"a", "", "b"}}, {"a|b|", {"a", "b"}},
        {"a||", {"a", ""}},
    };
    for (const auto& [text, tokens] : cases) EXPECT_EQ(ZemUtil::divideToken(text, "|"), tokens) << text;
}

TEST(ZemUtil, TrimsBothEnds) {
    for (auto [text, trimmed] :
         {std::pair<std::string, std::string>{" \t\n\r\f\v", ""}, {"\n a b \r", "a b"}, {"", ""}}) {
        EXPECT_EQ(ZemUtil::trim(text), trimmed);
    }
}

TEST(ZemUtil, FormatsWithoutReadingItsArgumentsAsPatterns) {
    EXPECT_EQ(ZemUtil::format("%s has %d/10", "100%d%s%n", -3), "100%d%s%n has -3/10");
    // A percent sign that starts no pattern stays, as does a pattern left without an argument; an
    // argument without a pattern is ignored.
    EXPECT_EQ(ZemUtil::format("5% %d %d", std::int64_t{1} << 40), "5% 1099511627776 %d");
    EXPECT_EQ(ZemUtil::format("none", 1), "none");
    EXPECT_EQ(ZemUtil::ftos(-1.5F), "-1.500000");
}

TEST(ZemUtil, ReadsIntegersStrictlyOrLeniently) {
    constexpr auto refused = std::nullopt;
    // The strict reading wants the whole text to be a number. The lenient one skips leading space,
    // stops at the first character that does not fit and gives 0 where no digits were read, yet it
    // too refuses a number beyond the range of int.
    const std::tuple<const char*, std::optional<int>, std::optional<int>> cases[] = {
        {"-2147483648", INT32_MIN, INT32_MIN},
        {"2147483648", refused, refused},
        {" +4x", refused, 4},
        {"4 ", refused, 4},
        {"", refused, 0},
        {"+-4", refused, 0},
    };
    for (const auto& [text, strict, lenient] : cases) {
        EXPECT_EQ(ZemUtil::parseInteger(text), strict) << text;
        EXPECT_EQ(ZemUtil::leadingInteger(text), lenient) << text;
    }
}

TEST(ZemUtil, NormalizesAngles) {
    // Both ends of the range stay as they are, and several turns may be taken off: -910 + 3 * 360
    // = 170.
    for (const auto& [angle, normal] : {std::pair{180.F, 180.F}, {-180.F, -180.F}, {540.F, 180.F}, {-910.F, 170.F}}) {
        EXPECT_EQ(ZemUtil::normalizeAngle(angle), normal);
    }
}

TEST(ZemUtil, HidesASpriteThatIsGivenNoFile) {
    const auto parent = Node::create();
    const Sprite* sprite = parent->addChild(Sprite::create("a.png"), 0, 7);
    // The sprite is found by its tag, 7. Without a file it keeps its old picture and is only
    // hidden; a new name shows it again.
    ZemUtil::changeSpriteImagefile(parent.get(), 7, nullptr);
    EXPECT_FALSE(sprite->isVisible());
    EXPECT_EQ(sprite->imageFile(), "a.png");
    ZemUtil::changeSpriteImagefile(parent.get(), 7, "b.png");
    EXPECT_TRUE(sprite->isVisible());
    EXPECT_EQ(sprite->imageFile(), "b.png");
}

TEST(Grids, LogAnIndexOutsideAndTouchNoOtherCell) {
    const auto objects = ZemRefArray2D<Node>::create(2, 3);
    const auto numbers = ZemIntArray2D::create(2, 3);
    const auto node = Node::create();
    objects->setObjectAt(1, 2, node.get());
    numbers->setElementAt(1, 2, 5);

    testing::internal::CaptureStderr();
    // With cells stored row by row, (0, 5) and (2, -1) would both come to 5, the place of (1, 2).
    // That cell is filled beforehand and read at the end to show that the indices are checked one
    // by one.
    objects->setObjectAt(0, 5, nullptr);
    numbers->setElementAt(2, -1, 9);
    EXPECT_THAT(testing::internal::GetCapturedStderr(),
                testing::ContainsRegex("ZemRefArray2D.h function:setObjectAt line:[0-9]+"));

    // Each index that lies outside gets a line of its own.
    testing::internal::CaptureStderr();
    EXPECT_EQ(objects->getObjectAt(2, -1), nullptr);
    const std::string log = testing::internal::GetCapturedStderr();
    const std::regex lineOf("function:getObjectAt line:([0-9]+)");
    std::vector<std::string> lines;
    for (auto found = std::sregex_iterator(log.begin(), log.end(), lineOf); found != std::sregex_iterator(); ++found)
        lines.push_back((*found)[1]);
    // Row 2 and column -1 are both outside, and the differing line numbers show that two separate
    // checks reported them.
    ASSERT_EQ(lines.size(), 2U) << log;
    EXPECT_NE(lines[0], lines[1]);

    EXPECT_EQ(objects->getObjectAt(1, 2), node.get());
    EXPECT_EQ(numbers->getElementAt(1, 2), 5);
    objects->clear();
    // Only the test's own reference is left, so clearing the grid gave up the one it had taken.
    EXPECT_EQ(node->referenceCount(), 1);
}

} // namespace
} // namespace test
