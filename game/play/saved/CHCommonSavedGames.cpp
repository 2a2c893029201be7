// Saved games: one property list of strings for each, in one folder of the profile.

#include "engine/Engine.h"
#include "engine/io/Files.h"
#include "engine/io/PropertyList.h"
#include "game/Util/ZemUtil.h"
#include "game/app/bridge/CHCommon.h"
#include "game/board/CHController.h"
#include "game/play/SaveName.h"
#include "game/play/saved/ChessPlayInfo.h"

namespace quarro {
namespace {

constexpr const char* formatVersion = "0.10";
constexpr const char* secondsWhenAbsent = "100";

constexpr const char* versionKey = "ver";
constexpr const char* secondsKey = "time";
constexpr const char* whiteNameKey = "whiteName";
constexpr const char* blackNameKey = "blackName";
constexpr const char* savedTimeKey = "savedTime";

// Saving and reading both build their keys here, so a change of the pattern would cut older saved
// games off from their moves.
std::string moveKey(std::size_t index) {
    return ZemUtil::format("turn %d", index);
}

files::Path folder() {
    return Engine::current().platform().profile / "fendral";
}

/// Nothing for a name that no saved game may have.
std::optional<files::Path> fileNamed(std::string_view name) {
    // The name is checked before it becomes part of a path. Saving, loading, the existence test
    // and deletion all come through here, so they accept the same names.
    if (!isValidSaveName(name)) return std::nullopt;
    return folder() / std::string(name).append(saveFileExtension);
}

/// Nothing unless every move can be read and they make a game that can have the results written down.
std::optional<Array<CHSoo>> readMoves(const PropertyList& values) {
    Array<CHSoo> moves;
    // The file holds no count of moves: the next key follows from how many have been read, and the
    // first gap ends the game. With entries 0, 1 and 3, two moves are read and entry 3 is ignored.
    for (auto entry = values.find(moveKey(0)); entry != values.end(); entry = values.find(moveKey(moves.size()))) {
        moves.push_back(CHSoo::parce(entry->second));
        if (!moves.back()) return std::nullopt;
    }
    // This must see the list as it was saved, so it comes before a pending promotion is dropped.
    if (!CHController::showsItsResults(moves)) return std::nullopt;
    // A game that was saved during the choice of a promotion is whole up to there.
    if (!moves.empty() && moves.back()->isPromotionPending()) moves.pop_back();
    return moves;
}

} // namespace

bool CHCommon::saveChessfile(const Array<CHSoo>& moves, std::string_view name, int seconds, std::string_view whiteName,
                             std::string_view blackName) {
    PropertyList values{
        {versionKey, formatVersion},
        {secondsKey, ZemUtil::itos(seconds)},
        {whiteNameKey, std::string(whiteName)},
        {blackNameKey, std::string(blackName)},
        {savedTimeKey, formatLocalTime(getCurrentDeviceTime(), "%Y-%m-%d %H:%M:%S")},
    };
    // The indices run from 0 without a gap, as readMoves needs. No move may be null here.
    for (std::size_t index = 0; index < moves.size(); ++index) values[moveKey(index)] = moves[index]->toString();

    const auto file = fileNamed(name);
    // The order matters: a refused name creates no folder, and the folder exists before the file
    // is written.
    return file && files::createFolder(folder()) && writePropertyList(*file, values);
}

ChessPlayInfo CHCommon::loadChessfile(Array<CHSoo>& moves, std::string_view name, int& seconds) {
    const auto file = fileNamed(name);
    auto values = file ? readPropertyList(*file) : std::nullopt;
    if (!values || !values->contains(versionKey)) return {.status = LoadStatus::Unreadable};
    // The version is compared before anything else is read, so a file of another version is
    // reported as such even if its moves would not parse.
    if ((*values)[versionKey] != formatVersion) return {.status = LoadStatus::OtherVersion};

    // Fills in the time only where the key is absent. A value that is there but yields no integer
    // still makes the game unreadable.
    values->try_emplace(secondsKey, secondsWhenAbsent);
    const auto limit = ZemUtil::leadingInteger((*values)[secondsKey]);
    const auto savedMoves = readMoves(*values);
    if (!limit || !savedMoves) return {.status = LoadStatus::Unreadable};

    // The caller's variables change only from here on, so a failed load leaves both as they were.
    // Moves are appended, not replaced: 3 in the array and 10 in the file make 13.
    seconds = *limit;
    moves.insert(moves.end(), savedMoves->begin(), savedMoves->end());
    return {(*values)[whiteNameKey], (*values)[blackNameKey], (*values)[savedTimeKey]};
}

void CHCommon::searchChessFile(std::vector<std::string>& names) {
    for (const files::Path& file : files::list(folder())) {
        // The same name rule as in fileNamed, so that a listed name can be handed back to load or
        // delete.
        if (file.extension() == saveFileExtension && isValidSaveName(file.stem().string())) {
            names.push_back(file.stem());
        }
    }
}

bool CHCommon::isExistChessFile(std::string_view name) {
    const auto file = fileNamed(name);
    return file && files::exists(*file);
}

bool CHCommon::deleteChessfile(std::string_view name) {
    const auto file = fileNamed(name);
    return file && files::remove(*file);
}

} // namespace quarro
