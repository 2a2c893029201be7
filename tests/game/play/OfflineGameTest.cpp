#include <gmock/gmock.h>

#include "tests/support/App.h"
#include "tests/support/Play.h"
namespace test {
using namespace quarro;
TEST(OfflineGame, EndsInAMate) {
    App app;
    startOfflineGame(app);
    play(app, "f2f3 e7e5 g2g4 d8h4");
    EXPECT_TRUE(app.shows("Black Wins - Checkmate"));
}
} // namespace test
