/*
 * Carries out commands and polls in one shared transaction, which the first transact after a
 * commit opens and the next commit closes. Opening it also moves the world to the present time. A
 * storage exception rolls everything back and marks the transaction Failed, and further work is
 * then skipped until commit reports the failure and resets the state. The caller must therefore
 * hold back the replies until commit has returned a value.
 */
#include "server/Service.h"

#include <sqlite3.h>

#include "engine/core/Log.h"
#include "game/Util/ZemUtil.h"
#include "game/net/wire/ZemCrypto.h"
#include "server/commands/Commands.h"
#include "server/protocol/Form.h"

namespace quarro::server {
namespace {

// What goes beyond this stays stored for later polls: 120 waiting pushes take three answers, of
// 50, 50 and 20, if the device confirms each before the next.
constexpr int pushesPerAnswer = 50;

std::string timesText(long times) {
    return times == 1 ? "once" : std::to_string(times) + " times";
}

std::string waitingPushes(Store& store, const Digest& device) {
    std::string lines;
    for (const Push& push : store.pushesFor(device, pushesPerAnswer)) {
        lines += std::to_string(push.number) + ' ' + push.text + '\n';
    }
    return lines;
}

} // namespace

std::unique_ptr<Service> Service::open(const std::filesystem::path& data, const engine::Clock& clock,
                                       const Notices& notices) {
    try {
        return std::make_unique<Service>(std::make_unique<World>(data, notices), clock);
    } catch (const SQLite::Exception& failure) {
        // SQLite keeps the primary code in the low byte of an extended one: SQLITE_BUSY_RECOVERY
        // is 261, and 261 & 0xff is 5, SQLITE_BUSY.
        const bool locked = (failure.getErrorCode() & 0xff) == SQLITE_BUSY;
        engine::log("quarro-server: cannot use " + data.string() + ": " +
                    (locked ? "another program keeps it locked" : failure.what()));
        return nullptr;
    }
}

Service::Service(std::unique_ptr<World> world, const engine::Clock& clock)
    : world_(std::move(world)), clock_(clock), storageFailure_([](long times) {
          return "quarro-server: the data file works again, after it failed " + timesText(times);
      }) {}

// Defined here because the header only declares World, and deleting it takes the full type.
Service::~Service() = default;

template <class Work> void Service::transact(const Work& work) {
    if (transaction_ == Transaction::Failed) return;
    try {
        if (transaction_ == Transaction::None) {
            transaction_ = Transaction::Open;
            world_->store.begin();
            world_->moveTo(std::chrono::duration_cast<std::chrono::seconds>(clock_.wallTime()).count());
        }
        work();
    } catch (const SQLite::Exception& failure) {
        storageFailure_.happened(std::string("quarro-server: the data file failed: ") + failure.what());
        transaction_ = Transaction::Failed;
        world_->store.rollBack();
        world_->forget();
    }
}

Reply Service::answer(std::string_view form) {
    const Json command = Json::parse(ZemCrypto::decrypt(formField(form, "request").value_or("")));
    if (!command["command"].exists()) return {Status::BadRequest, "The form holds no scrambled command.\n"};

    // This stands if transact skips the work or the work throws.
    Reply reply = Reply::unavailable();
    transact([&] { reply = {Status::Ok, ZemCrypto::encrypt(carryOut(*world_, command))}; });
    return reply;
}

std::optional<Digest> Service::poll(std::string_view form) {
    const std::string pushId = formField(form, "push_id").value_or("");
    // A missing field counts as 0, which confirms nothing, while one that is no number makes the
    // whole form invalid.
    const auto received = ZemUtil::parseInteger<std::int64_t>(formField(form, "received").value_or("0"));
    if (pushId.empty() || !received) return std::nullopt;

    const Digest device = world_->store.digest(pushId);
    transact([&] {
        if (*received != 0) world_->store.removePushesUpTo(device, *received);
        // Makes the next commit look for pushes that were already waiting before this poll.
        world_->dueDevices.insert(device);
    });
    return device;
}

void Service::tick() {
    // Empty work is enough, since opening the transaction moves the world's time, and one that is
    // already open has done so.
    transact([] {});
}

std::optional<std::vector<Delivery>> Service::commit() {
    std::vector<Delivery> deliveries;
    // An empty list means success with nothing to deliver, unlike nullopt, which voids the
    // replies.
    if (transaction_ == Transaction::None) return deliveries;
    bool stored = false;
    transact([&] {
        for (const Digest& device : std::exchange(world_->dueDevices, {})) {
            std::string pushes = waitingPushes(world_->store, device);
            // A device with nothing waiting is left out, so its poll stays held.
            if (!pushes.empty()) deliveries.push_back({device, std::move(pushes)});
        }
        stored = world_->store.commit();
    });
    if (std::exchange(transaction_, Transaction::None) == Transaction::Failed) return std::nullopt;
    // Only a change that reached the file shows that the file works again.
    if (stored) storageFailure_.ended();
    return deliveries;
}

} // namespace quarro::server
