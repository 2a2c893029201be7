#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quarro {

enum class kTagBluetoothCommandType { Request = 10, Answer = 13, Order = 14, Banish = 15 };
enum class kTagBluetoothCode { ClientList = 1000, Banish = 1001, Ready = 1002, Start = 1003 };

/// The texts that two setup screens exchange: "command|code|payload", with no terminator and no escapes.
///
///     host -> guest   10|1000|name|address|type|version|...   the players
///     host -> guest   15|1001|                                leave the link
///     host -> guest   10|1002|                                are you ready?
///     guest -> host   13|1002|                                ready
///     host -> guest   14|1003|                                start
class BluetoothCode {
public:
    BluetoothCode() = delete;

    static constexpr char separator = '|';

    /// A code without data carries one blank.
    static std::string makeCode(kTagBluetoothCommandType command, kTagBluetoothCode code,
                                std::string_view payload = " ");
    /// Appends the text's fields. Empty ones count, except after a closing separator.
    static void divideToken(std::string_view text, std::vector<std::string>& fields);
};

} // namespace quarro
