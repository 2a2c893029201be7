// What a push message of the game server sets off.

#include "game/Util/ZemUtil.h"
#include "game/app/kit/CHPopup.h"
#include "game/app/kit/WhileOpen.h"
#include "game/app/resources/CHLanguage.h"
#include "game/lobby/CHInternetGame.h"
#include "game/lobby/match/CHGamePlayInternet.h"
#include "game/net/CHInternetCommon.h"

namespace quarro {
namespace {

struct Push {
    PushKind kind;
    int gameNumber;
};

// Splits a text of the form kind|number|more, at least three fields long, of which the third is
// not read. With 42 in the second field gameNumber is 42; a field that does not start with a
// number gives 0. An unknown kind drops the push.
std::optional<Push> readPush(std::string_view text) {
    const auto fields = ZemUtil::divideToken(text, "|");
    if (fields.size() < 3) return std::nullopt;
    const auto kind = pushKindNamed(fields[0]);
    if (!kind) return std::nullopt;
    return Push{*kind, ZemUtil::leadingInteger(fields[1]).value_or(0)};
}

std::string messageFor(PushKind kind) {
    // Without a default case, compilers that check enum switches can point out a kind added later.
    switch (kind) {
    case PushKind::JoinGame: return CHLanguage::getText(textRegion::InternetGameStarted);
    case PushKind::TurnChange: return CHLanguage::getText(textRegion::YourTurn);
    case PushKind::AgreeDraw: return CHLanguage::getText(textRegion::OpponentAgreedToDraw);
    case PushKind::ThreeFold: return CHLanguage::getText(textRegion::DrawThreefold);
    case PushKind::FiftyMove: return CHLanguage::getText(textRegion::DrawFiftyMove);
    case PushKind::TimeOutWin: return CHLanguage::getText(textRegion::WinTimeOut);
    case PushKind::TimeOutLose: return CHLanguage::getText(textRegion::LoseTimeOut);
    case PushKind::Resign: return CHLanguage::getText(textRegion::WinResigned);
    case PushKind::InviteGame: return CHLanguage::getText(textRegion::InvitedToGame);
    case PushKind::InviteNo: return CHLanguage::getText(textRegion::InvitationRefused);
    case PushKind::InviteYes: return CHLanguage::getText(textRegion::InvitationAccepted);
    // Has no sentence of its own and falls to the fixed text below.
    case PushKind::InviteDelete: break;
    }
    return "invite";
}

void refreshThen(CHInternetCommon::FollowUp done = {}) {
    CHInternetCommon::getInstance().refreshUserData(CHUserInfo::current().userId, std::move(done));
}

void tell(PushKind kind) {
    CHPopup::simpleOK(messageFor(kind));
}

bool isBluetoothGameRunning() {
    return std::ranges::any_of(stage().runningScene()->children(), [](const Ref<Node>& layer) {
        // The cast gives null for layers that are not a game, and these are passed over. Children
        // of the layers are not searched.
        const auto* game = dynamic_cast<const CHGamePlay*>(layer.get());
        return game && game->getController().getPlayMode() == playMode::Bluetooth;
    });
}

void offerToShow(Push push) {
    // Covered by another game, it would miss what its peer sends.
    if (isBluetoothGameRunning()) return tell(push.kind);

    // The push is copied into the handler, which runs when the player answers the popup, long
    // after this call.
    const auto show = [push](CHPopup*) { CHInternetCommon::getInstance().showGame(push.gameNumber); };
    CHPopup::simpleYesNo(messageFor(push.kind), show, {})
        ->setLabel(CHLanguage::getText(textRegion::Show), CHLanguage::getText(textRegion::Close));
}

/// False for a kind that means nothing to a running match.
bool passToMatch(PushKind kind, CHGamePlayInternet& match) {
    switch (kind) {
    // The push itself carries no move, so for these three kinds the match fetches it from the
    // server. The two draw kinds are not announced here.
    case PushKind::TurnChange:
    case PushKind::ThreeFold:
    case PushKind::FiftyMove: match.fetchNewSoo(); return true;
    case PushKind::AgreeDraw: match.externalResponseDraw(true); return true;
    // This kind just renews the user record; unlike the two below, it calls nothing on the match.
    case PushKind::TimeOutWin: refreshThen(); return true;
    // The match hears of the loss after the new record has been handled. If the player has closed
    // it by then, whileOpen drops the call.
    case PushKind::TimeOutLose: refreshThen(whileOpen(&match, &CHGamePlayInternet::externalTimeOutLose)); return true;
    case PushKind::Resign: refreshThen(whileOpen(&match, &CHGamePlayInternet::externalResignWin)); return true;
    // A new game and the invitation kinds end here, and onReceivePush then announces them in the
    // ordinary way.
    default: return false;
    }
}

/// `mainScreen` may be null.
void announce(Push push, CHInternetGame* mainScreen) {
    const bool signedIn = CHUserInfo::current().isSignedIn();
    switch (push.kind) {
    case PushKind::JoinGame:
    // A signed-in player first gets a fresh record and then the offer to open the game. Without a
    // sign-in there is no slot to open, so the message is shown alone.
    case PushKind::TurnChange:
        // Show needs the game's slot, which may be new.
        return signedIn ? refreshThen([push] { offerToShow(push); }) : tell(push.kind);
    case PushKind::InviteGame:
    case PushKind::InviteNo:
        if (signedIn) refreshThen();
        break;
    case PushKind::InviteYes:
    case PushKind::InviteDelete:
        if (signedIn) refreshThen(whileOpen(mainScreen, &CHInternetGame::refreshList));
        break;
    // The draw, time-out and resignation kinds, when they were not passed to a match on screen.
    default: break;
    }
    refreshThen([push] { tell(push.kind); });
}

} // namespace

void CHInternetCommon::onReceivePush(const std::string& text) {
    const auto push = readPush(text);
    const Scene* scene = stage().runningScene();
    // An unreadable push is dropped, and so is one that comes while no scene is running.
    if (!push || !scene) return;

    auto* match = scene->childByName<CHGamePlayInternet>(CHGamePlayInternet::layerName);
    // A push goes to the match only if it concerns that very game. With game 42 on screen, a push
    // for game 57 is announced instead.
    const bool shown = CHUserInfo::current().isSignedIn() && match && match->gameNumber() == push->gameNumber;
    // The match is dereferenced only when shown is true, which includes that it is not null. A
    // kind the match refuses carries on to announce.
    if (shown && passToMatch(push->kind, *match)) return;
    announce(*push, scene->childByName<CHInternetGame>(CHInternetGame::layerName));
}

} // namespace quarro
