/*
 * Checks that images follow the current style: every image and piece tag has a loadable file in
 * each style, and a new style reaches only what is looked up after the change.
 */
#include <gmock/gmock.h>

#include "game/app/resources/CHResource.h"
#include "game/app/resources/CHStyle.h"
#include "game/board/CHPiece.h"
#include "tests/support/App.h"

namespace test {
namespace {

using namespace quarro;

TEST(Images, ExistInEveryStyle) {
    App app;
    for (const CHStyle style : everyValueOf<CHStyle>) {
        CHStyleSetting::setStyle(style);
        // Tags are walked as plain numbers up to their count, so a new tag is covered once the
        // count includes it.
        for (int id = 0; id < imageTagCount; ++id) {
            const std::string file = CHResource::getImage(ResourceImageTag{id});
            EXPECT_TRUE(app.engine().image(file)) << '"' << file << "\" in style " << static_cast<int>(style);
        }
        for (int id = 0; id < pieceTagCount; ++id) {
            const std::string file = CHResource::getPieceImage(ResourcePieceTag{id});
            EXPECT_TRUE(app.engine().image(file)) << '"' << file << "\" in style " << static_cast<int>(style);
        }
    }
}

TEST(Images, FollowTheStyleOfTheMoment) {
    App app;
    const auto pawn = CHPiece::create(PieceType::Pawn, PieceColor::Black);
    CHStyleSetting::setStyle(CHStyle::Rabbit);
    // The piece was given its picture under the old style and keeps it until promotion looks up a
    // new one.
    EXPECT_EQ(pawn->imageFile(), "paper/piece/b_pawn.png");
    pawn->promotePiece(PieceType::Knight);
    EXPECT_EQ(pawn->imageFile(), "rabbit/piece/b_knight.png");
    EXPECT_EQ(CHResource::getImage(ResourceImageTag::SmallButton), "rabbit/button_m.png");

    // The count is one past the last valid style, so the stored value falls back to Paper.
    settings().setInteger("style", styleCount);
    EXPECT_EQ(CHStyleSetting::initStyle(), CHStyle::Paper);
    EXPECT_EQ(CHResource::getImage(ResourceImageTag::SmallButton), "paper/button_s.png");
}

} // namespace
} // namespace test
