/*
 * Turns the JSON of one call into a Request, or into nothing. The envelope is read first, because
 * its command decides whether an identity is demanded and which params readParams reads. The
 * readers hand back plain values and report no failure of their own: the two JsonRecords gather
 * that, and readRequest asks both at the end. A new member must therefore be read and checked
 * through its record.
 */
#include "server/protocol/Request.h"

#include <cmath>
#include <limits>

namespace quarro::server {
namespace {

constexpr std::size_t longestToken = 128;

/// Written with a fraction part, yet a whole number on the board.
int coordinate(JsonRecord& params, std::string_view name) {
    const double value = params.number(name);
    // 3.0 becomes 3, while 3.5 differs from its floor, and -1 and boardSize itself lie outside.
    // The range has to be settled before the cast, since casting a double that an int cannot hold
    // is undefined.
    const bool onBoard = value >= 0 && value < boardSize && value == std::floor(value);
    return params.require(onBoard ? std::optional(static_cast<int>(value)) : std::nullopt);
}

Setup readSetup(JsonRecord& params) {
    const int minutes = params.integer("time_limit");
    const bool offered = std::ranges::find(timeLimitMinutes, minutes) != timeLimitMinutes.end();
    // Here "piece_type" is the creator's colour, 1 for white and 0 for black; in a move the same
    // name is the kind of piece.
    return {.creatorIsWhite = params.integerIn("piece_type", 0, 1) == 1,
            .minutes = params.require(offered ? std::optional(minutes) : std::nullopt),
            .noGuide = params.boolean("is_no_guide"),
            .ranked = params.boolean("is_ranked_match")};
}

Move readMove(JsonRecord& params) {
    // The server works the result out by itself.
    params.enumerator("result", chessResult::AgreedDraw);
    return {.type = params.enumerator("piece_type", PieceType::King),
            .color = params.enumerator("piece_color", PieceColor::Black),
            .path = {.from = {coordinate(params, "start_x"), coordinate(params, "start_y")},
                     .to = {coordinate(params, "end_x"), coordinate(params, "end_y")},
                     .kind = params.enumerator("extra", CHSooExtra::Ordinary)}};
}

Move readPromotion(JsonRecord& params) {
    const CHSooExtra kind = params.enumerator("soo_extra", CHSooExtra::Ordinary);
    // An ordinary move's kind has no promoted type, so it spoils the record. The piece, its colour
    // and the start square keep their defaults, and must not be taken for what the player sent.
    params.require(promotedType(kind));
    return {.path = {.to = {coordinate(params, "pawn_x"), coordinate(params, "pawn_y")}, .kind = kind}};
}

void readParams(JsonRecord& params, Request& request) {
    const auto readGameAndCount = [&] {
        request.number = params.integer("game_num");
        request.count = params.integerIn("soo_count", 0, std::numeric_limits<int>::max());
    };
    // There is no default case, so a compiler can warn when a new command is not handled here.
    switch (request.command) {
    case Command::Connect:
    case Command::Register: request.pushId = params.string("push_id"); break;
    case Command::CreateGame:
        request.setup = readSetup(params);
        request.otherPlayer = params.string("friend_id");
        break;
    case Command::SearchGame: request.setup.ranked = params.boolean("is_ranked_match"); break;
    case Command::JoinGame:
    case Command::InviteYes:
        request.number = params.integer(request.command == Command::JoinGame ? "seq" : "game_num");
        request.createdTime = params.integer64("created_time");
        break;
    case Command::Resign:
    case Command::GameData:
    case Command::FetchData:
    case Command::DeleteGame:
    case Command::InviteNo: request.number = params.integer("game_num"); break;
    case Command::AddSoo:
        readGameAndCount();
        request.move = readMove(params);
        break;
    case Command::TurnChange:
        readGameAndCount();
        request.message = params.enumerator("end_turn_message", EndTurnMessage::Stalemate);
        break;
    case Command::PromotePawn:
        readGameAndCount();
        request.move = readPromotion(params);
        break;
    case Command::AgreeDraw:
    case Command::TimeOut: readGameAndCount(); break;
    case Command::RecentData: request.number = params.integer("recent_num"); break;
    case Command::RequestFriend: request.otherPlayer = params.string("friend_id"); break;
    case Command::AcceptFriend:
    case Command::NotAcceptFriend:
    case Command::BreakFriend: request.number = params.integer("seq"); break;
    case Command::UpdateNick: request.nick = params.string("nick"); break;
    case Command::SearchRecent: request.otherPlayer = params.string("search_id"); break;
    case Command::Version:
    case Command::AdInfo:
    case Command::UserData:
    case Command::Recent:
    case Command::MyFriends:
    case Command::CoinReward:
    case Command::Rank: break;
    }
}

} // namespace

std::optional<Request> readRequest(const Json& json) {
    JsonRecord envelope(json);
    Request request{.command = envelope.require(commandNamed(envelope.string("command")))};
    // These two commands are answered without an identity, so their user id and token stay empty.
    if (request.command != Command::Version && request.command != Command::AdInfo) {
        request.userId = envelope.string("user_id");
        request.token = envelope.string("token");
        // A token has 1 to 128 bytes; anything else ends the reading before the params are looked
        // at.
        if (request.token.empty() || request.token.size() > longestToken) return std::nullopt;
    }
    JsonRecord params(json["params"]);
    readParams(params, request);
    // A fault in the envelope, such as an unknown command, counts only here, after the params have
    // been read. Both records must be whole.
    return envelope.isWhole() ? params.ifWhole(std::move(request)) : std::nullopt;
}

} // namespace quarro::server
