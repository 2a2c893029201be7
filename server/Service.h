#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Clock.h"
#include "game/net/wire/Protocol.h"
#include "server/Notices.h"
#include "server/RepeatedFailure.h"
#include "server/store/Secrets.h"

namespace quarro::server {

class World;

enum class Status { Ok = 200, BadRequest = 400, NotFound = 404, WrongMethod = 405, Unavailable = 503 };

struct Reply {
    Status status;
    std::string body;

    static Reply unavailable() { return {Status::Unavailable, "The server cannot store anything now.\n"}; }
};

/// The pushes that wait for a device, as the body of the answer to its poll.
struct Delivery {
    Digest device;
    std::string pushes;
};

/// The game server without its sockets. What `answer`, `poll` and `tick` do holds only after the next `commit`.
class Service {
public:
    /// Null, with a line in the log, when the data file cannot be used. The clock must outlive the service.
    static std::unique_ptr<Service> open(const std::filesystem::path& data, const engine::Clock& clock,
                                         const Notices& notices = {});

    Service(std::unique_ptr<World> world, const engine::Clock& clock);
    ~Service();

    /// Carries out the command in a posted form.
    Reply answer(std::string_view form);
    /// Takes the receipt in a device's poll for pushes, and names the device. Nothing for any other form.
    std::optional<Digest> poll(std::string_view form);
    /// Does what is due by the clock alone.
    void tick();
    const engine::Clock& clock() const { return clock_; }

    /// Makes it all durable, and returns what waits for the devices that have polled or been pushed to. After a
    /// failure of the storage it returns nothing: all since the last commit is undone, and its answers are void.
    [[nodiscard]] std::optional<std::vector<Delivery>> commit();

private:
    enum class Transaction { None, Open, Failed };

    /// Runs `work` in the open transaction. Here alone are the storage's exceptions caught.
    template <class Work> void transact(const Work& work);

    std::unique_ptr<World> world_;
    const engine::Clock& clock_;
    Transaction transaction_ = Transaction::None;
    RepeatedFailure storageFailure_;
};

} // namespace quarro::server
