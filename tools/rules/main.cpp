// quarro-rules: shows what the game's own board controller makes of a position, to be compared with other programs.

#include <iostream>
#include <span>
#include <sstream>

#include "game/Util/ZemUtil.h"
#include "tools/rules/Player.h"

namespace {

using quarro::rules::Player;

enum ExitCode { Done = 0, BadInput = 1, BadUsage = 2 };

constexpr std::string_view usage = R"(Usage: quarro-rules perft DEPTH [FEN]
       quarro-rules trace

perft   Prints the number of move sequences of that length, from the starting position or from the given one.
trace   Reads one game a line from standard input, each word a move (e2e4, e1g1, e7e8q) or "undo". After every
        word it prints the result code of the last move and then all legal moves, sorted.
)";

// Returns the exit code so that a caller can report and leave in one statement.
ExitCode refuse(std::string_view what, std::string_view text) {
    std::cerr << "quarro-rules: " << what << ": " << text << '\n';
    return BadInput;
}

ExitCode perft(int depth, std::span<const std::string> fenWords) {
    std::string fen;
    // A position may arrive as one quoted argument or as several; both give the same fields, and
    // setUpFen drops the trailing space.
    for (const std::string& word : fenWords) fen += word + ' ';

    Player player;
    // The text is empty only when no argument followed the depth, which keeps the starting
    // position. Even an empty argument adds a space and is refused.
    if (!fen.empty() && !player.setUp(fen)) return refuse("not a position", fen);
    std::cout << player.perft(depth) << '\n';
    return Done;
}

ExitCode trace() {
    for (std::string game; std::getline(std::cin, game);) {
        Player player;
        std::istringstream words(game);
        for (std::string word; words >> word;) {
            // A bad word ends the whole run, not just its game; lines printed before it stay
            // valid.
            if (!player.follow(word)) return refuse("not a legal move", word);
            const quarro::CHSoo* last = player.controller().getLastSoo();
            // There is no last move once "undo" has taken back the first one, and 0 is printed
            // then.
            std::cout << (last ? static_cast<int>(last->getChessResult()) : 0);
            for (const std::string& move : player.legalMoveNames()) std::cout << ' ' << move;
            std::cout << '\n';
        }
    }
    return Done;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> words(argv + 1, argv + argc);
    if (words.size() == 1 && words[0] == "trace") return trace();
    if (words.size() >= 2 && words[0] == "perft") {
        const auto depth = quarro::ZemUtil::parseInteger(words[1]);
        // With only "perft 3" the span is empty. A depth that is negative or no number falls
        // through to the usage text.
        if (depth && *depth >= 0) return perft(*depth, std::span(words).subspan(2));
    }
    // Usage that was asked for goes to standard output with code 0; otherwise it goes to the error
    // stream with code 2, keeping it out of piped results.
    const bool asked = words.size() == 1 && words[0] == "--help";
    (asked ? std::cout : std::cerr) << usage;
    return asked ? Done : BadUsage;
}
