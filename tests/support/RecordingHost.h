#pragma once

#include "engine/platform/MethodTable.h"

namespace test {

/// A host that notes every call, and has only the methods that the test defines.
class RecordingHost final : public engine::MethodTable {
public:
    engine::HostValue call(std::string_view method, std::string_view signature,
                           const engine::HostArguments& arguments) override;

    /// The calls since the last time of asking, written like `trackerEvent(Style, Paper)`.
    std::vector<std::string> takeCalls() { return std::exchange(calls_, {}); }

private:
    std::vector<std::string> calls_;
};

} // namespace test
