#pragma once

#include <gmock/gmock.h>

#include "engine/widgets/TableView.h"
#include "game/app/kit/CHBufferingLayer.h"
#include "game/lobby/CHInternetGame.h"
#include "tests/game/play/Screen.h"
#include "tests/support/Lobby.h"
#include "tests/support/OnlineApp.h"
#include "tests/support/ScriptedPlayer.h"

namespace test {

using namespace quarro;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::IsSupersetOf;
using testing::Not;

/// The button that closes an error popup, in every language.
inline constexpr std::string_view acknowledge = "확인";

inline std::string textOf(textRegion id) {
    return CHLanguage::getText(id);
}

/// The sprites that show an image, top row first.
inline std::vector<Sprite*> spritesOf(Device& device, ResourceImageTag image) {
    auto sprites = device.all<Sprite>();
    std::erase_if(sprites,
                  [file = CHResource::getImage(image)](Sprite* sprite) { return sprite->imageFile() != file; });
    std::ranges::stable_sort(sprites, std::greater(), [](Sprite* sprite) { return centreOf(*sprite).y; });
    return sprites;
}

inline void tapImage(Device& device, ResourceImageTag image, std::size_t nth = 0) {
    device.tap(centreOf(*spritesOf(device, image).at(nth)));
}

/// The texts on each card of the frontmost list, from the top.
inline std::vector<std::vector<std::string>> cardsOn(Device& device) {
    std::vector<std::vector<std::string>> cards;
    const auto* table = device.find<TableView>();
    for (int row = 0; table && table->cellAt(row); ++row) {
        auto& texts = cards.emplace_back();
        for (const auto& child : table->cellAt(row)->children().front()->children()) {
            const auto* label = dynamic_cast<const Label*>(child.get());
            if (label && !label->text().empty()) texts.push_back(label->text());
        }
    }
    return cards;
}

/// A card with all of these texts on it.
template <class... Texts> auto cardWith(Texts... texts) {
    return IsSupersetOf(std::vector<std::string>{texts...});
}

/// Ann is on the main screen. Bob sends commands by hand.
class Lobby : public testing::Test {
protected:
    /// Leaves the main screen and comes back, which fetches what changed while pushes were down.
    void reopen() {
        app.tap(lobby::close);
        signIn(app, "ann@example.org");
    }

    void leaveMatch() {
        pressInMenu(app, "Exit");
        app.tap("Yes");
    }

    void enterText(std::string_view text, std::string_view button) {
        app.tap({540, 1100});
        app.paste(text);
        app.tap(button);
    }

    /// Expects exactly that message, and closes it.
    void expectMessage(const std::string& message) {
        EXPECT_THAT(messagesOn(app), ElementsAre(message));
        app.tap(acknowledge);
    }

    GameServer server;
    ScriptedPlayer ann{server.port(), "ann@example.org"};
    ScriptedPlayer bob{server.port(), "bob@example.org", "밥 Bob"};
    OnlineApp app{server, "ann@example.org"};
};

} // namespace test
