// The `quarro-server` program under load on loopback, with 10,000 stored games, and in floods of connections that
// `quarro-drip` holds. docs/server.md has our aims and figures. The data file lies in the system's temporary folder, so
// set TMPDIR to a real disk if that is none. `--benchmark_filter=NAME` runs one part alone, such as one crowd.

#include <atomic>
#include <deque>
#include <fstream>
#include <map>
#include <random>
#include <stop_token>
#include <thread>

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/platform/Clock.h"
#include "game/Util/ZemUtil.h"
#include "game/board/CHController.h"
#include "game/net/wire/Protocol.h"
#include "game/net/wire/ZemCrypto.h"
#include "server/store/Store.h"
#include "tests/support/ScriptedPlayer.h"
#include "tests/support/ServerProcess.h"
#include "tests/support/TempFolder.h"

namespace quarro::server {
namespace {

constexpr int gameCount = 10'000;
/// The first games are running and have no moves yet. The others are finished.
constexpr int runningCount = 2'000;
constexpr int pairCount = 1'000;
constexpr int waitingDevices = 5'000;
/// Open games of other players, more than "search_game" lists, whose creators have the longest nicks that the server
/// takes, in characters of four bytes.
constexpr int openCount = 60;
constexpr int longestNick = 64;
/// Finished games of players of their own, whose moves the slow readers download: the longest answers.
constexpr int longGameCount = 16;
constexpr int longGameLength = 656;

constexpr std::string_view modelGame =
    "e2e4 e7e5 g1f3 b8c6 f1c4 f8c5 c2c3 g8f6 d2d3 d7d6 b1d2 a7a6 c4b3 c5a7 h2h3 c8e6 b3e6 f7e6 d1b3 d8d7 "
    "b3b7 a8b8 b7a6 h7h6 a6c4 g7g5 a2a4 g5g4 h3g4 f6g4 h1h4 a7f2 e1e2 f2h4 f3h4 h8g8 d2f3 d6d5 e4d5 e6d5";
constexpr int gameLength = 40;

std::vector<Turn> turnsOf(std::string_view game) {
    std::vector<Turn> turns;
    const Ref<CHController> board = CHController::createStarted();
    for (const std::string& text : ZemUtil::divideToken(game, " ")) {
        const ChessMove move{{text[0] - 'a', text[1] - '1'}, {text[2] - 'a', text[3] - '1'}};
        if (!board->playTurn(move)) std::abort();
        const CHSoo& soo = *board->getLastSoo();
        turns.push_back({board->getSooCount(), {soo.getPieceType(), soo.getPieceColor(), move}, soo.getChessResult()});
    }
    return turns;
}

/// Knights going out and back home, which no rule ends unless a player claims a draw.
std::vector<Turn> longTurns() {
    std::string game = "g1f3 g8f6 f3g1 f6g8";
    for (int i = 1; i < longGameLength / 4; ++i) game += " g1f3 g8f6 f3g1 f6g8";
    return turnsOf(game);
}

std::string userIdOf(std::string_view name, int number) {
    return ZemCrypto::encrypt(ZemUtil::format("%s%d@example.org", name, number));
}

/// Of the player who makes that turn of that game.
std::string userIdFor(int game, int turn) {
    return userIdOf(turn % 2 == 1 ? "white" : "black", game % pairCount);
}

/// Of the player who makes that turn of that long game.
std::string userIdForLong(int longGame, int turn) {
    return userIdOf(turn % 2 == 1 ? "long-white" : "long-black", longGame);
}

/// The numbers of the long games.
std::vector<int> fill(Store& store, const std::vector<Turn>& turns) {
    const Seconds now = std::chrono::duration_cast<std::chrono::seconds>(SystemClock().wallTime()).count();
    const auto seatOf = [&store](const std::string& id, const std::string& nick = {}) {
        const Digest userId = store.digest(id);
        if (const auto known = store.playerWithUserId(userId)) return known->id;
        Player player = store.addPlayer(userId);
        player.device = store.digest(player.alias);
        if (!nick.empty()) player.nick = nick;
        store.save(player);
        return player.id;
    };
    const auto seat = [&seatOf](int game, int turn) { return seatOf(userIdFor(game, turn)); };
    store.begin();
    for (int number = 1; number <= gameCount; ++number) {
        const bool isRunning = number <= runningCount;
        Game game{.phase = isRunning ? Phase::Running : Phase::Finished,
                  .creator = seat(number, 1),
                  .guest = seat(number, 2),
                  .progress = {.turns = isRunning ? 0 : gameLength, .deadline = now + 3600, .reserve = 3600}};
        store.add(game);
        for (int i = 0; i < game.progress.turns; ++i) store.save(game, turns[i]);
    }
    std::string longNick;
    for (int i = 0; i < longestNick; ++i) longNick += "\U0001F451";
    for (int i = 0; i < openCount; ++i) {
        Game game{.creator = seatOf(userIdOf("opener", i), longNick), .setup = {.minutes = 30}, .createdTime = now};
        store.add(game);
    }
    const std::vector<Turn> knights = longTurns();
    std::vector<int> longGames;
    for (int i = 0; i < longGameCount; ++i) {
        Game game{.phase = Phase::Finished,
                  .creator = seatOf(userIdForLong(i, 1)),
                  .guest = seatOf(userIdForLong(i, 2)),
                  .progress = {.turns = longGameLength, .deadline = now + 3600, .reserve = 3600}};
        store.add(game);
        for (const Turn& turn : knights) store.save(game, turn);
        longGames.push_back(static_cast<int>(game.number));
    }
    store.commit();
    return longGames;
}

/// One server for all the benchmarks.
struct Site {
    test::TempFolder folder;
    std::vector<Turn> turns = turnsOf(modelGame);
    std::optional<test::ServerProcess> server;
    std::atomic<int> lastGameTaken = 0;
    std::vector<int> longGames;

    Site() {
        Store store(folder.path() / "server.db");
        longGames = fill(store, turns);
        server.emplace(folder.path() / "server.db");
    }
};

Site& site() {
    static Site one;
    return one;
}

/// The "seq" of the answer.
std::optional<int> ask(test::Connection& connection, const std::string& userId, std::string_view command,
                       const test::Params& params) {
    connection.post(commandPath, test::formOf(test::commandText(userId, command, params)));
    return Json::parse(ZemCrypto::decrypt(connection.receive().body))["result"]["seq"].integer();
}

void bareDurableCommits(benchmark::State& state) {
    Database bare(site().folder.path() / "bare.db");
    bare.run("CREATE TABLE IF NOT EXISTS numbers (value INT)");
    for ([[maybe_unused]] auto _ : state) bare.run("INSERT INTO numbers VALUES (1)");
    state.SetItemsProcessed(state.iterations());
}

/// A turn is "add_soo" and "turn_change", each acknowledged, and a stored push. Every client goes round its games.
void turnsStored(benchmark::State& state) {
    const int gamesAtOnce = static_cast<int>(state.range(0));
    test::Connection connection(site().server->port());
    int firstGame = 0;
    int played = 0;
    for ([[maybe_unused]] auto _ : state) {
        if (played % (gamesAtOnce * gameLength) == 0) firstGame = site().lastGameTaken.fetch_add(gamesAtOnce) + 1;
        const int game = firstGame + played % gamesAtOnce;
        const Turn& turn = site().turns[played++ / gamesAtOnce % gameLength];
        const std::string mover = userIdFor(game, turn.number);
        const ChessMove path = turn.move.path;
        ask(connection, mover, "add_soo",
            {{"game_num", game},
             {"soo_count", turn.number},
             {"piece_type", turn.move.type},
             {"piece_color", turn.move.color},
             {"start_x", double(path.from.column)},
             {"start_y", double(path.from.row)},
             {"end_x", double(path.to.column)},
             {"end_y", double(path.to.row)},
             {"extra", path.kind},
             {"result", turn.result}});
        const test::Params end{{"game_num", game}, {"soo_count", turn.number}, {"end_turn_message", 0}};
        if (ask(connection, mover, "turn_change", end) == turn.number) continue;
        state.SkipWithError("a turn was not stored");
        break;
    }
    state.SetItemsProcessed(state.iterations());
}

void fetchData(benchmark::State& state) {
    test::Connection connection(site().server->port());
    std::mt19937 random(state.thread_index());
    for ([[maybe_unused]] auto _ : state) {
        const int game = std::uniform_int_distribution(runningCount + 1, gameCount)(random);
        if (ask(connection, userIdFor(game, 1), "fetch_data", {{"game_num", game}}) == gameLength) continue;
        state.SkipWithError("a move was not fetched");
        break;
    }
    state.SetItemsProcessed(state.iterations());
}

double fromStatusOf(pid_t process, std::string_view label) {
    std::ifstream status("/proc/" + std::to_string(process) + "/status");
    for (std::string word; status >> word;) {
        if (double value = 0; word == label && status >> value) return value;
    }
    return 0;
}

void allowManyConnections() {
    rlimit files{};
    ::getrlimit(RLIMIT_NOFILE, &files);
    files.rlim_cur = files.rlim_max;
    ::setrlimit(RLIMIT_NOFILE, &files);
}

void devicesWaitingForPushes(benchmark::State& state) {
    allowManyConnections();

    const test::ServerProcess& server = *site().server;
    std::vector<test::Connection> devices;
    for ([[maybe_unused]] auto _ : state) {
        for (int i = 0; i < waitingDevices; ++i) {
            if (!devices.emplace_back(server.port()).post(pushPath, "push_id=" + std::to_string(i))) {
                return state.SkipWithError("a device could not connect");
            }
        }
        // This one is served after them all.
        test::Connection last(server.port());
        ask(last, userIdFor(1, 1), "fetch_data", {{"game_num", 1}});
    }
    state.counters["peak_resident_MB"] = fromStatusOf(server.id(), "VmHWM:") / 1024;
    state.counters["threads"] = fromStatusOf(server.id(), "Threads:");
}

/// The server's soft limit of descriptors, lowered for a while as on a small machine.
class LoweredDescriptors {
public:
    LoweredDescriptors(pid_t process, rlim_t count) : process_(process) {
        ::prlimit(process, RLIMIT_NOFILE, nullptr, &before_);
        const rlimit lowered{std::min(count, before_.rlim_max), before_.rlim_max};
        ::prlimit(process, RLIMIT_NOFILE, &lowered, nullptr);
    }
    LoweredDescriptors(const LoweredDescriptors&) = delete;
    LoweredDescriptors& operator=(const LoweredDescriptors&) = delete;
    ~LoweredDescriptors() { ::prlimit(process_, RLIMIT_NOFILE, &before_, nullptr); }

private:
    pid_t process_;
    rlimit before_{};
};

/// A player who asks for "fetch_data" ten times a second, each time on a new connection, once for each iteration.
/// A late player sends each request that long after connecting; its times count from the connection's start. A
/// request that has no answer after five seconds counts as unanswered.
void askTenTimesASecond(benchmark::State& state, std::uint16_t port,
                        std::chrono::milliseconds lateness = std::chrono::milliseconds(0)) {
    using Clock = std::chrono::steady_clock;
    constexpr auto pace = std::chrono::milliseconds(100);
    std::vector<double> seconds;
    int unanswered = 0;
    Clock::time_point next = Clock::now();
    for ([[maybe_unused]] auto _ : state) {
        std::this_thread::sleep_until(next);
        next += pace;
        const Clock::time_point start = Clock::now();
        test::Connection connection(port, std::chrono::seconds(5));
        if (lateness.count() > 0) std::this_thread::sleep_for(lateness);
        const int game = runningCount + 1 + static_cast<int>(seconds.size()) % (gameCount - runningCount);
        const bool isAnswered = ask(connection, userIdFor(game, 1), "fetch_data", {{"game_num", game}}) == gameLength;
        if (isAnswered) {
            seconds.push_back(std::chrono::duration<double>(Clock::now() - start).count());
        } else {
            ++unanswered;
        }
    }
    std::ranges::sort(seconds);
    const auto percentile = [&seconds](double share) {
        return seconds.empty() ? 0 : seconds[std::min(seconds.size() - 1, std::size_t(share * seconds.size()))];
    };
    state.counters["answered"] = static_cast<double>(seconds.size());
    state.counters["asked"] = static_cast<double>(seconds.size() + unanswered);
    state.counters["answered_pct"] = 100.0 * seconds.size() / (seconds.size() + unanswered);
    state.counters["p50_ms"] = percentile(0.5) * 1000;
    state.counters["p95_ms"] = percentile(0.95) * 1000;
    state.counters["max_ms"] = percentile(1) * 1000;
}

/// Two other programs hold more connections than the server has descriptors, each of which sends a request one byte
/// every two seconds, and they open anew at once what the server closes. Devices wait for pushes meanwhile, and a
/// player asks ten times a second, each time on a new connection.
void playerInAFloodOfDrippingConnections(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    constexpr int dripsEach = 10'500;
    allowManyConnections();

    const test::ServerProcess& server = *site().server;
    std::vector<test::Connection> devices;
    for (int i = 0; i < waitingDevices; ++i)
        devices.emplace_back(server.port()).post(pushPath, "push_id=flood" + std::to_string(i));
    const Clock::time_point floodStart = Clock::now();
    std::deque<test::DripFlood> floods;
    for (int i = 0; i < 2; ++i) {
        floods.emplace_back(server.port(), dripsEach, std::vector<std::string>{"--eager", "--seconds", "300"});
    }

    state.counters["flood_setup_s"] = std::chrono::duration<double>(Clock::now() - floodStart).count();

    askTenTimesASecond(state, server.port());
    // A poll that is still waiting, or has had its empty answer after the poll limit, was kept.
    const auto kept = std::ranges::count_if(devices, [](test::Connection& device) {
        return device.isWaiting() || device.receive().status == engine::HttpResponse::ok;
    });
    long renewed = 0;
    for (test::DripFlood& flood : floods) renewed += flood.end();
    state.counters["polls_kept"] = static_cast<double>(kept);
    state.counters["flood_s"] = std::chrono::duration<double>(Clock::now() - floodStart).count();
    state.counters["drips_closed"] = static_cast<double>(renewed);
    state.counters["peak_resident_MB"] = fromStatusOf(server.id(), "VmHWM:") / 1024;
}

/// A player on a slow line, who reads an answer 512 bytes every tenth of a second through a receive buffer of 2 KB.
class SlowReader {
public:
    SlowReader(std::uint16_t port, std::string_view form) : socket_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        constexpr int buffer = 2048;
        ::setsockopt(socket_.get(), SOL_SOCKET, SO_RCVBUF, &buffer, sizeof buffer);
        const sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
        const std::string request = ZemUtil::format(
            "POST /%s HTTP/1.1\r\nHost: localhost\r\nContent-Length: %d\r\n\r\n%s", commandPath, form.size(), form);
        isBroken_ = ::connect(socket_.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
                    ::send(socket_.get(), request.data(), request.size(), MSG_NOSIGNAL) != std::ssize(request);
    }

    /// Reads the next 512 bytes, if they have come. False once the answer is whole or the connection has ended.
    bool readOn() {
        if (isBroken_ || isWhole()) return false;
        std::array<char, 512> bytes{};
        const ssize_t count = ::recv(socket_.get(), bytes.data(), bytes.size(), MSG_DONTWAIT);
        if (count > 0) input_.append(bytes.data(), count);
        isBroken_ = count == 0 || (count < 0 && errno != EAGAIN);
        return !isBroken_ && !isWhole();
    }

    bool isWhole() const {
        constexpr std::string_view blankLine = "\r\n\r\n", label = "Content-Length: ";
        const std::size_t end = input_.find(blankLine), place = input_.find(label);
        if (end == std::string::npos || place == std::string::npos) return false;
        const auto length = ZemUtil::leadingInteger(std::string_view(input_).substr(place + label.size()));
        return length && input_.size() == end + blankLine.size() + *length;
    }

    std::size_t received() const { return input_.size(); }

private:
    engine::Descriptor socket_;
    std::string input_;
    bool isBroken_ = false;
};

/// Two other programs hold more connections than the server has descriptors, which send nothing, and they open anew
/// at once what the server closes. Meanwhile players on slow lines download the longest answers: all moves of a long
/// game, its replay, and the open games. These answers are longer than the socket's send queue takes, so the server
/// holds the rest of each.
void slowReadersInAFloodOfSilentConnections(benchmark::State& state) {
    constexpr int silentEach = 2'600;
    constexpr int longestRounds = 1'200;
    allowManyConnections();

    const test::ServerProcess& server = *site().server;
    std::vector<std::pair<std::string, std::string>> forms; // Of each reader, its command and its request.
    for (int i = 0; i < longGameCount; ++i) {
        const int game = site().longGames[i];
        const std::string player = userIdForLong(i, 1);
        for (const auto& [command, params] : {std::pair<const char*, test::Params>{"game_data", {{"game_num", game}}},
                                              {"recent_data", {{"recent_num", game}}},
                                              {"search_game", {{"is_ranked_match", false}}}}) {
            forms.emplace_back(command, test::formOf(test::commandText(player, command, params)));
        }
    }
    // The size of each answer, read at once without the flood.
    std::map<std::string, std::size_t> answerBytes;
    for (const auto& [command, form] : forms) {
        test::Connection connection(server.port());
        connection.post(commandPath, form);
        answerBytes[command] = std::max(answerBytes[command], connection.receive().body.size());
    }

    const LoweredDescriptors smallMachine(server.id(), 4'096);
    for ([[maybe_unused]] auto _ : state) {
        std::deque<test::DripFlood> floods;
        for (int i = 0; i < 2; ++i) {
            floods.emplace_back(server.port(), silentEach,
                                std::vector<std::string>{"--silent", "--eager", "--seconds", "300"});
        }
        std::deque<SlowReader> readers;
        for (const auto& [command, form] : forms) readers.emplace_back(server.port(), form);
        std::chrono::steady_clock::time_point next = std::chrono::steady_clock::now();
        for (int round = 0; round < longestRounds; ++round) {
            std::this_thread::sleep_until(next += std::chrono::milliseconds(100));
            int reading = 0;
            for (SlowReader& reader : readers) reading += reader.readOn() ? 1 : 0;
            if (reading == 0) break;
        }
        long renewed = 0;
        for (test::DripFlood& flood : floods) renewed += flood.end();

        state.counters["readers"] = static_cast<double>(readers.size());
        state.counters["whole"] = static_cast<double>(std::ranges::count_if(readers, &SlowReader::isWhole));
        const auto shortest = std::ranges::min_element(readers, {}, &SlowReader::received);
        state.counters["least_received_KB"] = static_cast<double>(shortest->received()) / 1024;
        state.counters["silent_closed"] = static_cast<double>(renewed);
    }
    for (const auto& [command, bytes] : answerBytes)
        state.counters[command + "_KB"] = static_cast<double>(bytes) / 1024;
}

/// Two other programs hold more polls for pushes than the server has descriptors, with made-up ids, and poll again at
/// once when one is answered or closed. Meanwhile a player asks ten times a second, each time on a new connection,
/// which it sends its request on the argument's milliseconds after connecting.
void playerBesidePollsWithMadeUpIds(benchmark::State& state) {
    constexpr int pollsEach = 2'100;
    allowManyConnections();

    const test::ServerProcess& server = *site().server;
    const LoweredDescriptors smallMachine(server.id(), 4'096);
    std::deque<test::DripFlood> floods;
    for (int i = 0; i < 2; ++i) {
        floods.emplace_back(server.port(), pollsEach,
                            std::vector<std::string>{"--poll", "--eager", "--seconds", "300"});
    }
    askTenTimesASecond(state, server.port(), std::chrono::milliseconds(state.range(0)));
    long renewed = 0;
    for (test::DripFlood& flood : floods) renewed += flood.end();
    state.counters["polls_renewed"] = static_cast<double>(renewed);
    state.counters["peak_resident_MB"] = fromStatusOf(server.id(), "VmHWM:") / 1024;
}

/// The memory that the system holds in the queues of all TCP sockets, and how many sockets it still holds that their
/// programs have closed, with bytes in them that the peer has not taken yet; from /proc/net/sockstat.
struct TcpMemory {
    double megabytes = 0;
    double orphans = 0;

    static TcpMemory now() {
        TcpMemory memory;
        std::ifstream table("/proc/net/sockstat");
        std::string word;
        while (table >> word && word != "TCP:") continue;
        for (double value = 0; table >> word >> value && word != "UDP:";) {
            if (word == "mem") memory.megabytes = value * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1 << 20);
            if (word == "orphan") memory.orphans = value;
        }
        return memory;
    }
};

/// What a crowd pins, from its start to its end: in the system, for the sockets, and in the server.
class Footprint {
public:
    explicit Footprint(pid_t server) : server_(server), kernel_(TcpMemory::now()) {}

    void report(benchmark::State& state) const {
        const TcpMemory kernel = TcpMemory::now();
        state.counters["kernel_MB"] = kernel.megabytes - kernel_.megabytes;
        state.counters["kernel_orphans"] = kernel.orphans;
        state.counters["resident_MB"] = fromStatusOf(server_, "VmRSS:") / 1024;
        state.counters["resident_growth_MB"] = (fromStatusOf(server_, "VmRSS:") - resident_) / 1024;
    }

private:
    pid_t server_;
    TcpMemory kernel_;
    double resident_ = fromStatusOf(server_, "VmRSS:");
};

/// The form that asks for all the moves of a long game, an answer of 118 KB.
std::string longGameData() {
    const int game = site().longGames.front();
    return test::formOf(test::commandText(userIdForLong(0, 1), "game_data", {{"game_num", game}}));
}

/// Readers that never read, from one program: each asks for all the moves of a long game through a receive buffer of
/// 1 KB and reads nothing of the answer, as a stopped process would, and asks again every 25 seconds on a new
/// connection, holding the one before until then.
std::vector<std::string> neverReading() {
    return {"--never-read", longGameData(), "--interval", "25000", "--seconds", "300"};
}

/// One program holds 1,000 readers that never read, more than the server has descriptors, with `more` options besides
/// those above, while a player asks ten times a second, each time on a new connection.
void playerBesideThousandReadersThatNeverRead(benchmark::State& state, const std::vector<std::string>& more) {
    constexpr int readers = 1'000;
    allowManyConnections();

    const test::ServerProcess& server = *site().server;
    const LoweredDescriptors smallMachine(server.id(), 1'024);
    const Footprint footprint(server.id());
    std::vector<std::string> options = neverReading();
    options.insert(options.end(), more.begin(), more.end());
    test::DripFlood flood(server.port(), readers, options);
    askTenTimesASecond(state, server.port());
    footprint.report(state);
    state.counters["readers_closed"] = static_cast<double>(flood.end());
}

/// With `spread` 1, the readers come one after another over their 25 seconds, as stopped processes that each came on
/// their own would; with 0, all at once.
void playerBesideReadersThatNeverRead(benchmark::State& state) {
    const bool isSpread = state.range(0) != 0;
    playerBesideThousandReadersThatNeverRead(state, isSpread ? std::vector<std::string>{"--spread"}
                                                             : std::vector<std::string>{});
}

/// Readers that never read come first, then two programs hold more silent connections than the server has
/// descriptors, and open anew at once what the server closes. Meanwhile a player asks ten times a second, each time
/// on a new connection.
void playerBehindReadersThatNeverRead(benchmark::State& state) {
    constexpr int readers = 600;
    constexpr int silentEach = 2'600;
    allowManyConnections();

    const test::ServerProcess& server = *site().server;
    const LoweredDescriptors smallMachine(server.id(), 4'096);
    const Footprint footprint(server.id());
    test::DripFlood readerFlood(server.port(), readers, neverReading());
    std::deque<test::DripFlood> floods;
    for (int i = 0; i < 2; ++i) {
        floods.emplace_back(server.port(), silentEach,
                            std::vector<std::string>{"--silent", "--eager", "--seconds", "300"});
    }
    askTenTimesASecond(state, server.port());
    footprint.report(state);
    long renewed = 0;
    for (test::DripFlood& flood : floods) renewed += flood.end();
    state.counters["silent_closed"] = static_cast<double>(renewed);
    state.counters["readers_closed"] = static_cast<double>(readerFlood.end());
}

/// What a crowd takes at its peak, in the server and in the system's sockets, looked at every 50 ms while it lasts, and
/// what the server still holds five seconds after it has gone.
class CrowdMemory {
public:
    explicit CrowdMemory(pid_t server)
        : server_(server), kernelBefore_(TcpMemory::now().megabytes),
          residentBefore_(fromStatusOf(server, "VmRSS:") / 1024), residentPeak_(residentBefore_),
          kernelPeak_(kernelBefore_), watch_([this](const std::stop_token& stop) { watch(stop); }) {}

    /// Once the crowd has gone. With its number of connections, also what each took at the peak.
    void report(benchmark::State& state, int connections = 0) {
        watch_.request_stop();
        watch_.join();
        std::this_thread::sleep_for(afterwards);
        state.counters["resident_before_MB"] = residentBefore_;
        state.counters["resident_peak_MB"] = residentPeak_;
        state.counters["resident_after_MB"] = fromStatusOf(server_, "VmRSS:") / 1024;
        state.counters["kernel_peak_MB"] = kernelPeak_ - kernelBefore_;
        state.counters["kernel_after_MB"] = TcpMemory::now().megabytes - kernelBefore_;
        if (connections == 0) return;
        state.counters["resident_per_connection_KB"] = (residentPeak_ - residentBefore_) * 1024 / connections;
        state.counters["kernel_per_connection_KB"] = (kernelPeak_ - kernelBefore_) * 1024 / connections;
    }

private:
    static constexpr auto afterwards = std::chrono::seconds(5);

    void watch(const std::stop_token& stop) {
        while (!stop.stop_requested()) {
            residentPeak_ = std::max(residentPeak_, fromStatusOf(server_, "VmRSS:") / 1024);
            kernelPeak_ = std::max(kernelPeak_, TcpMemory::now().megabytes);
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }

    pid_t server_;
    double kernelBefore_;
    double residentBefore_;
    // Written by the watch alone, and read once it has ended.
    double residentPeak_;
    double kernelPeak_;
    std::jthread watch_;
};

/// The readers ask again at once when they are cut, as a client in a loop of reconnecting would, and the player asks
/// from 127.0.0.1. With `other_address` 1 the readers come from 127.0.0.2, with 0 from the player's own address.
void playerBesideEagerReadersThatNeverRead(benchmark::State& state) {
    const bool isElsewhere = state.range(0) != 0;
    CrowdMemory memory(site().server->id());
    std::vector<std::string> options{"--eager"};
    if (isElsewhere) options.insert(options.end(), {"--from", "127.0.0.2"});
    playerBesideThousandReadersThatNeverRead(state, options);
    memory.report(state);
}

/// One program holds readers that each send many requests for all the moves of a long game in one write and read
/// their answers 1 KB a second, while a player asks ten times a second, each time on a new connection.
void playerBesidePipelinedReaders(benchmark::State& state) {
    constexpr int readers = 256;
    allowManyConnections();

    const test::ServerProcess& server = *site().server;
    CrowdMemory memory(server.id());
    test::DripFlood flood(server.port(), readers,
                          {"--pipeline", longGameData(), "--requests", "50", "--read-bytes", "1024", "--interval",
                           "1000", "--seconds", "300"});
    askTenTimesASecond(state, server.port());
    state.counters["readers_closed"] = static_cast<double>(flood.end());
    memory.report(state, readers);
}

BENCHMARK(bareDurableCommits)->Iterations(10'000)->UseRealTime();
BENCHMARK(turnsStored)->ArgName("games_each")->Arg(1)->Iterations(4'000)->UseRealTime();
BENCHMARK(turnsStored)->ArgName("games_each")->Arg(1)->Iterations(1'200)->Threads(8)->UseRealTime();
// More games than the server keeps boards for, so that every turn replays its game.
BENCHMARK(turnsStored)->ArgName("games_each")->Arg(50)->Iterations(2'000)->Threads(8)->UseRealTime();
BENCHMARK(fetchData)->Iterations(20'000)->UseRealTime();
BENCHMARK(fetchData)->Iterations(10'000)->Threads(8)->UseRealTime();
BENCHMARK(devicesWaitingForPushes)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(playerInAFloodOfDrippingConnections)->Iterations(300)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(slowReadersInAFloodOfSilentConnections)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(playerBesidePollsWithMadeUpIds)
    ->ArgName("late_ms")
    ->Arg(0)
    ->Iterations(300)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(playerBesidePollsWithMadeUpIds)
    ->ArgName("late_ms")
    ->Arg(50)
    ->Iterations(400)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
// Over the readers' first round of asking, and on into the second.
BENCHMARK(playerBesideReadersThatNeverRead)
    ->ArgName("spread")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(460)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(playerBehindReadersThatNeverRead)->Iterations(400)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(playerBesideEagerReadersThatNeverRead)
    ->ArgName("other_address")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(400)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(playerBesidePipelinedReaders)->Iterations(400)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace quarro::server
