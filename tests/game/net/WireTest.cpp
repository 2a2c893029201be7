/*
 * Checks what lies between the game and the server's texts: the scrambler, the JSON reader and the
 * clocks worked out from a list of moves. The JSON tests demand that doubtful text is refused as a
 * whole and that lookups in accepted text give an answer whatever is asked. For the clocks,
 * movesAt builds a list of moves as JSON and clocksIn reduces what ServerMoves reads from it to
 * pairs of times.
 */
#include <gmock/gmock.h>

#include "game/net/ServerAnswer.h"
#include "game/net/ServerMoves.h"
#include "game/net/wire/JsonText.h"
#include "game/net/wire/ZemCrypto.h"

namespace {

using namespace quarro;

TEST(Scrambler, MatchesKnownTextsAndRestoresAnyOther) {
    for (const auto& [plain, scrambled] : {std::pair{"chess", "vO48zNj1"}, {"Quarro", "rGs+z4gu0"}, {"", "0"}}) {
        EXPECT_EQ(ZemCrypto::encrypt(plain), scrambled);
        EXPECT_EQ(ZemCrypto::decrypt(scrambled), plain);
    }
    std::string text;
    // The text grows by one byte a round, so lengths 1 to 255 are tried with every byte value but
    // zero, at which decrypt ends its text.
    for (int byte = 255; byte > 0; --byte) {
        text += static_cast<char>(byte);
        // Stays within 1 to 63: byte 63 gives 1, byte 62 gives 63.
        const int places = 1 + byte % 63;
        EXPECT_EQ(ZemCrypto::decrypt(ZemCrypto::encrypt(text, places), places), text);
    }
}

TEST(Scrambler, TakesAnyInput) {
    for (const char* text : {"vO48zNj=", "vO48 zNj1", "\xFF"})
        EXPECT_EQ(ZemCrypto::decrypt(text), ZemCrypto::invalidInput);
    EXPECT_EQ(ZemCrypto::decrypt(""), "");
    EXPECT_EQ(ZemCrypto::decrypt("A2"), "");
    // Another valid last character leaves the text as it was, while the '=' above spoils it.
    EXPECT_EQ(ZemCrypto::decrypt("vO48zNjx"), "chess");
    // The explicit length keeps the zero byte in the input.
    EXPECT_EQ(ZemCrypto::decrypt(ZemCrypto::encrypt({"a\0b", 3})), "a");
    // The replacement contains what is searched for, so the search must go on behind it or it
    // would never end.
    EXPECT_EQ(ZemCrypto::replace("++a+", "+", "+%"), "+%+%a+%");
}

TEST(Json, RefusesWhatIsBrokenOrTooDeep) {
    const auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    // The long exponent is nine above the least 32-bit int, and the number has more decimals than
    // that. The last text must be refused without using up the stack.
    for (const std::string& text :
         std::vector<std::string>{"", "{", "{} {}", "\"\xFF\"", "1e999", "0.00000000000000000000001e-2147483639",
                                  "]" + nested(40), nested(1'000'000)})
        EXPECT_FALSE(Json::parse(text).exists()) << text.substr(0, 20);
    EXPECT_TRUE(Json::parse(nested(Json::maxDepth)).exists());
    // Brackets within a string are no nesting, and the escaped quote does not end the string.
    EXPECT_TRUE(Json::parse("\"\\\"" + std::string(100, '[') + '"').exists());
}

TEST(Json, RefusesAnObjectThatNamesAMemberTwiceAtAnyDepth) {
    for (const char* text : {R"({"a":1,"b":2,"a":1})", R"({"a":1,"\u0061":2})", R"({"x":{"a":1,"a":999}})",
                             R"([1,{"a":[{"b":{},"b":{}}]}])"})
        EXPECT_FALSE(Json::parse(text).exists()) << text;
    // The game reads answers with the same reader.
    EXPECT_FALSE(ServerAnswer(R"({"result_code":0,"result":{},"result_code":403})").code());
    // A name may return in another object, be it inside, beside or around the first.
    const Json honest = Json::parse(R"({"a":{"a":1},"b":[{"a":2},{"a":3}],"c":{"b":{"a":4}}})");
    EXPECT_EQ(honest["a"]["a"].integer(), 1);
    EXPECT_EQ(honest["b"].elements().at(1)["a"].integer(), 3);
}

TEST(Json, AnswersAnyQuestionAboutAnyValue) {
    const Json inner = Json::parse(R"({"a":{"big":3000000000,"real":3.0,"text":"7","none":null}})")["a"];
    for (const char* name : {"big", "real", "text", "none", "missing"}) {
        EXPECT_FALSE(inner[name].integer()) << name;
        EXPECT_FALSE(inner[name]["deeper"]["still"].exists()) << name;
        EXPECT_TRUE(inner[name].elements().empty()) << name;
    }
    EXPECT_EQ(inner["big"].integer64(), 3'000'000'000);
    EXPECT_TRUE(inner["none"].isNull());
    EXPECT_FALSE(inner["missing"].isNull());
}

/// A list of moves of which only the times and messages matter. Time 0 stands for a null.
Json movesAt(std::initializer_list<std::pair<int, EndTurnMessage>> turns) {
    std::vector<JsonText> moves;
    for (const auto& [time, message] : turns) {
        std::vector<JsonText::Member> members{{"time", time}, {"end_turn_message", message}};
        for (const char* name :
             {"piece_type", "piece_color", "start_x", "start_y", "end_x", "end_y", "extra", "result"})
            members.emplace_back(name, 0);
        moves.push_back(time == 0 ? JsonText() : JsonText::object(members));
    }
    return Json::parse(JsonText::array(moves).text());
}

std::vector<Clocks> clocksIn(const Json& moves, TimeControl control) {
    std::vector<Clocks> clocks;
    // A refused list gives no clocks, so the comparison fails rather than the access.
    for (const auto& soo : ServerMoves::read(moves, control).value_or(ServerMoves{}).records)
        clocks.push_back({soo->getWhiteTimeMS(), soo->getBlackTimeMS()});
    return clocks;
}

TEST(ServerMoves, WorkTheClocksOutFromTheTimeStamps) {
    using testing::ElementsAre;
    constexpr TimeControl halfHour{.minutes = 30, .startTime = 1000};
    // White uses 30 s of 1,800,000 ms, Black the 70 s from 1030 to 1100, then White 100 s more.
    EXPECT_THAT(clocksIn(movesAt({{1030, {}}, {1100, {}}, {1200, {}}}), halfHour),
                ElementsAre(Clocks{1'770'000, 1'800'000}, Clocks{1'770'000, 1'730'000}, Clocks{1'670'000, 1'730'000}));
    // A null still counts as white's turn.
    EXPECT_THAT(clocksIn(movesAt({{0, {}}, {1100, {}}}), halfHour), ElementsAre(Clocks{1'800'000, 1'700'000}));
    // Beyond what 32 bits hold.
    EXPECT_THAT(clocksIn(movesAt({{2'000'001'000, {}}}), halfHour), ElementsAre(Clocks{-1'999'998'200'000, 1'800'000}));
}

} // namespace
