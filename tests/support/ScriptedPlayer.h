#pragma once

#include "game/board/ChessTypes.h"
#include "game/net/wire/JsonText.h"
#include "tests/support/Connection.h"

namespace test {

using Params = std::vector<quarro::JsonText::Member>;

/// What a server answered.
struct Answered {
    static constexpr int unanswered = -1;

    quarro::Json json;

    int code() const { return json["result_code"].integer().value_or(unanswered); }
    quarro::Json result() const { return json["result"]; }
};

struct GameSetup {
    bool creatorIsWhite = true;
    int minutes = 30;
    bool noGuide = false;
    bool ranked = false;
    std::string friendId;

    Params params() const;
};

/// A command as JSON text, with a new token.
std::string commandText(std::string_view userId, std::string_view command, const Params& params = {});
/// The form in which such a text is posted.
std::string formOf(std::string_view text);

/// A player without a game on screen, who sends commands by hand and waits for their answers.
class ScriptedPlayer {
public:
    /// Registers, or connects if the address is known. A new player's `nick` uses up the free change.
    ScriptedPlayer(std::uint16_t port, std::string_view address, std::string_view nick = {});

    const std::string& userId() const { return userId_; }
    const std::string& pushId() const { return pushId_; }

    /// Sends a text as it is: a retry, another player's command, or no command at all.
    Answered post(std::string_view text);
    Answered send(std::string_view command, const Params& params = {}) {
        return post(commandText(userId_, command, params));
    }
    /// Sends a command that must succeed, and returns its "result".
    quarro::Json ask(std::string_view command, const Params& params = {});

    /// The pushes since the last time of asking, each cut to "kind|game". There must be one, or it waits.
    std::vector<std::string> takePushes();

    // Steps that must succeed. Games go by their numbers.

    quarro::Json record() { return ask("user_data"); }
    int createGame(const GameSetup& setup = {});
    /// The number of the newest open game of another player.
    int findGame(bool ranked = false);
    /// Joins an open game, or accepts the invitation to it.
    void join(int game);
    /// This player creates a game, and the other joins it.
    int startGameWith(ScriptedPlayer& guest, const GameSetup& setup = {});
    void befriend(ScriptedPlayer& other);
    /// Plays five games with the other, so that both may play ranked ones. It costs the other 10 kings.
    void qualifyWith(ScriptedPlayer& other);
    void resign(int game) { ask("resign", {{"game_num", game}}); }

    /// A whole turn, written like "e2e4", "e1g1" or "e7e8q". A mate or stalemate brings its own message.
    void move(int game, std::string_view move, quarro::EndTurnMessage message = quarro::EndTurnMessage::None);
    /// Moves, separated by blanks, by this player and the other in turn.
    void playWith(ScriptedPlayer& other, int game, std::string_view moves);
    /// The "params" of "add_soo" for the next move of a game, legal or not. A promotion's piece is left open.
    Params moveParams(int game, std::string_view move);

private:
    engine::HttpResponse exchange(std::string_view path, std::string_view form);

    std::uint16_t port_;
    Connection connection_;
    std::string userId_;
    std::string pushId_;
    std::string receivedPush_ = "0";
};

} // namespace test
