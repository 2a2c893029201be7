#include "server/store/Database.h"

#include <fcntl.h>

#include "engine/io/Descriptor.h"

namespace quarro::server {
namespace {

/// SQLite would create the file for all to read. It gives its side files the permissions of the main one.
const std::filesystem::path& createdPrivately(const std::filesystem::path& file) {
    if (file == ":memory:") return file;
    const engine::Descriptor created(::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    return file;
}

} // namespace

Database::Database(const std::filesystem::path& file, std::chrono::milliseconds lockWait)
    : connection_(createdPrivately(file).string(), SQLite::OPEN_READWRITE | SQLite::OPEN_NOMUTEX) {
    setLockWait(lockWait);
    connection_.exec("PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL");
}

void Database::rollBack() noexcept {
    for (auto& [sql, statement] : statements_) statement.tryReset();
    connection_.tryExec("ROLLBACK");
}

SQLite::Statement& Database::prepared(Sql sql) {
    SQLite::Statement& statement = statements_.try_emplace(sql.text, connection_, sql.text).first->second;
    statement.tryReset();
    return statement;
}

} // namespace quarro::server
