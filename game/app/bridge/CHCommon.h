#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/widgets/Menu.h"
#include "game/Util/Prelude.h"
#include "game/app/bridge/CHNative.h"

namespace quarro {

class CHSoo;
struct ChessPlayInfo;

/// Helpers that every screen may use.
class CHCommon {
public:
    /// What is remembered for as long as the application runs.
    static CHCommon& current();

    bool versionCheck = false; ///< The version request has been sent.
    bool isVersionOK = false;  ///< The game server has confirmed that this build is current.

    // Time.

    /// Since the Unix epoch.
    static std::int64_t getMilliSeconds();
    /// In whole seconds since the Unix epoch.
    static int getCurrentDeviceTime();
    /// Minutes and seconds: "01:05", "100:00".
    static std::string convertTimeString(int seconds);
    /// The local date and time: "1970-01-01 00:00".
    static std::string convertTimestampToString(int unixSeconds);

    // Saved games, which game/play/saved defines. All of these refuse a name that `isValidSaveName` refuses.

    /// `seconds` is the time limit of each side. A game of that name is replaced; after a failure it is still whole.
    [[nodiscard]] static bool saveChessfile(const Array<CHSoo>& moves, std::string_view name, int seconds,
                                            std::string_view whiteName, std::string_view blackName);
    /// Appends the game's moves, all of them legal, and gives its time limit. A failure touches neither.
    static ChessPlayInfo loadChessfile(Array<CHSoo>& moves, std::string_view name, int& seconds);
    /// Appends the name of every saved game, in the order in which the system lists them.
    static void searchChessFile(std::vector<std::string>& names);
    static bool isExistChessFile(std::string_view name);
    /// True when there is no such game afterwards.
    [[nodiscard]] static bool deleteChessfile(std::string_view name);

    // Advertising.

    static void writeAdClickTime();
    /// The last ad click in Unix seconds; 0 when there was none.
    static int readAdClickTime();
    /// Asks the host for an interstitial, unless the user clicked an ad within the last day.
    static void showInterAd();

    // Analytics.

    static void addTrackerEventTimeLimit15Min() { CHNative::trackerEvent("TimeLimit", "15_min"); }
    static void addTrackerEventTimeLimit30Min() { CHNative::trackerEvent("TimeLimit", "30_min"); }
    static void addTrackerEventTimeLimit60Min() { CHNative::trackerEvent("TimeLimit", "60_min"); }
    static void addTrackerEventTimeLimitInfinity() { CHNative::trackerEvent("TimeLimit", "Infinity"); }
    static void addTrackerEventResumeOffline() { CHNative::trackerEvent("Resume", "Offline"); }
    static void addTrackerEventResumeBluetooth() { CHNative::trackerEvent("Resume", "Bluetooth"); }
    static void addTrackerEventStyleClassic() { CHNative::trackerEvent("Style", "Classic"); }
    static void addTrackerEventStylePaper() { CHNative::trackerEvent("Style", "Paper"); }
    static void addTrackerEventStyleRabbit() { CHNative::trackerEvent("Style", "Rabbit"); }
    static void addTrackerEventInviteNo() { CHNative::trackerEvent("Invite", "No"); }
    static void addTrackerEventInviteYes() { CHNative::trackerEvent("Invite", "Yes"); }

    /// A button of white text on a black rectangle.
    static Ref<MenuItem> makeBlackBackMenuItem(std::string_view text, MenuCallback callback);

private:
    /// `pattern` is that of `strftime`.
    static std::string formatLocalTime(int unixSeconds, const char* pattern);

    static constexpr int notRead = -1;
    int cachedAdClickTime_ = notRead;
};

} // namespace quarro
