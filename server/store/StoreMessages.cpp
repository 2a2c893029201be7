/*
 * Queues texts for devices and remembers answers by token and player. A device's pushes are read
 * oldest first and then removed up to a number. Whatever is left of both tables goes by age.
 */
#include "server/store/Store.h"

namespace quarro::server {

void Store::addPush(const Digest& device, const std::string& text, Seconds time) {
    db_.run("INSERT INTO pushes VALUES (NULL, ?, ?, ?)", device, text, time);
}

std::vector<Push> Store::pushesFor(const Digest& device, int count) {
    return db_.all<Push>("SELECT number, text FROM pushes WHERE device = ? ORDER BY number LIMIT ?", device, count);
}

void Store::removePushesUpTo(const Digest& device, std::int64_t number) {
    // The inner query gives NULL unless the numbered push exists and belongs to this device, and
    // then nothing is deleted.
    db_.run("DELETE FROM pushes WHERE device = ?1 "
            "AND number <= (SELECT number FROM pushes WHERE number = ?2 AND device = ?1)",
            device, number);
}

void Store::removePushes(const Digest& device) {
    db_.run("DELETE FROM pushes WHERE device = ?", device);
}

void Store::addAnswer(PlayerId player, const std::string& token, const std::string& answer, Seconds time) {
    db_.run("INSERT INTO answers VALUES (?, ?, ?, ?)", token, player, answer, time);
}

std::optional<std::string> Store::answer(PlayerId player, const std::string& token) {
    return db_.find<std::string>("SELECT answer FROM answers WHERE token = ? AND player = ?", token, player);
}

void Store::removePushesAndAnswersBefore(Seconds time) {
    // The rows lie in the order of time, so the old ones are found without an index that every commit would pay for.
    db_.run("DELETE FROM pushes WHERE rowid < "
            "coalesce((SELECT rowid FROM pushes WHERE time >= ? ORDER BY rowid LIMIT 1), 1 << 62)",
            time);
    // With times 10, 20 and 30 in rows 1, 2 and 3, a cutoff of 20 gives the bound 2, and row 1
    // goes. If no row is recent enough, the huge fallback bound lets them all go.
    db_.run("DELETE FROM answers WHERE rowid < "
            "coalesce((SELECT rowid FROM answers WHERE time >= ? ORDER BY rowid LIMIT 1), 1 << 62)",
            time);
}

} // namespace quarro::server
