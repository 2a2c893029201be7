/*
 * Joins a command, a code and a payload with bars, and splits such a text again, so a payload that
 * itself holds bars comes back as several fields.
 */
#include "game/btplay/BluetoothCode.h"

#include "game/Util/ZemUtil.h"

namespace quarro {

std::string BluetoothCode::makeCode(kTagBluetoothCommandType command, kTagBluetoothCode code,
                                    std::string_view payload) {
    return ZemUtil::format("%d|%d|%s", static_cast<int>(command), static_cast<int>(code), payload);
}

void BluetoothCode::divideToken(std::string_view text, std::vector<std::string>& fields) {
    for (std::string& field : ZemUtil::divideToken(text, {&separator, 1})) fields.push_back(std::move(field));
}

} // namespace quarro
