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
    for (const CHStyle style : {CHStyle::Classic, CHStyle::Paper, CHStyle::Rabbit}) {
        CHStyleSetting::setStyle(style);
        for (int id = 0; id < imageTagCount; ++id)
            EXPECT_TRUE(app.engine().image(CHResource::getImage(ResourceImageTag{id})));
        for (int id = 0; id < pieceTagCount; ++id) {
            EXPECT_TRUE(app.engine().image(CHResource::getPieceImage(ResourcePieceTag{id})));
        }
    }
}

TEST(Images, FollowTheStyleOfTheMoment) {
    App app;
    const auto pawn = CHPiece::create(PieceType::Pawn, PieceColor::Black);
    CHStyleSetting::setStyle(CHStyle::Rabbit);
    EXPECT_EQ(pawn->imageFile(), "paper/piece/b_pawn.png");
    pawn->promotePiece(PieceType::Knight);
    EXPECT_EQ(pawn->imageFile(), "rabbit/piece/b_knight.png");
    EXPECT_EQ(CHResource::getImage(ResourceImageTag::SmallButton), "rabbit/button_m.png");

    settings().setInteger("style", 3);
    EXPECT_EQ(CHStyleSetting::initStyle(), CHStyle::Paper);
    EXPECT_EQ(CHResource::getImage(ResourceImageTag::SmallButton), "paper/button_s.png");
}

} // namespace
} // namespace test
