#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

namespace quarro::server {

/// The text of a statement. Only a literal converts to it, so a value can reach SQLite only as a parameter.
struct Sql {
    template <std::size_t size> Sql(const char (&literal)[size]) : text(literal) {}
    const char* text;
};

/// One SQLite file with durable commits, whose statements are prepared once. A row is read into a number, a text,
/// or a record whose `columns()` ties its fields in the row's order. Failures are SQLiteCpp's exceptions.
class Database {
public:
    /// A new file is for its owner's eyes only. The name ":memory:" is a database without a file. A statement waits
    /// up to `lockWait` for a lock that another program holds on the file.
    explicit Database(const std::filesystem::path& file, std::chrono::milliseconds lockWait = {});

    void setLockWait(std::chrono::milliseconds wait) { connection_.setBusyTimeout(static_cast<int>(wait.count())); }

    void runScript(const std::string& statements) { connection_.exec(statements); }
    /// Abandons the open transaction, if SQLite has not done so already.
    void rollBack() noexcept;
    /// Counts the rows written, added or removed since the file was opened. It may wrap.
    int changedRows() const noexcept { return connection_.getTotalChanges(); }

    template <class... Values> void run(Sql sql, const Values&... values) { bound(sql, values...).exec(); }

    template <class Row, class... Values> std::vector<Row> all(Sql sql, const Values&... values) {
        std::vector<Row> rows;
        for (SQLite::Statement& statement = bound(sql, values...); statement.executeStep();) {
            int column = 0;
            read(statement, column, rows.emplace_back());
        }
        return rows;
    }

    template <class Row, class... Values> std::optional<Row> find(Sql sql, const Values&... values) {
        std::vector<Row> rows = all<Row>(sql, values...);
        if (rows.empty()) return std::nullopt;
        return std::move(rows.front());
    }

    /// A row that must be there.
    template <class Row, class... Values> Row get(Sql sql, const Values&... values) {
        std::optional<Row> row = find<Row>(sql, values...);
        if (!row) throw SQLite::Exception("a record is missing");
        return std::move(*row);
    }

private:
    template <class T> static constexpr bool isNumber = std::is_integral_v<T> || std::is_enum_v<T>;

    SQLite::Statement& prepared(Sql sql);

    template <class... Values> SQLite::Statement& bound(Sql sql, const Values&... values) {
        SQLite::Statement& statement = prepared(sql);
        [[maybe_unused]] int parameter = 0;
        (bind(statement, parameter, values), ...);
        return statement;
    }

    template <class T> static void bind(SQLite::Statement& statement, int& parameter, const T& value) {
        if constexpr (isNumber<T>) {
            statement.bind(++parameter, static_cast<std::int64_t>(value));
        } else if constexpr (std::is_same_v<T, std::string>) {
            statement.bind(++parameter, value);
        } else {
            std::apply([&](const auto&... fields) { (bind(statement, parameter, fields), ...); }, T(value).columns());
        }
    }

    template <class T> static void read(SQLite::Statement& statement, int& column, T& value) {
        if constexpr (isNumber<T>) {
            value = static_cast<T>(statement.getColumn(column++).getInt64());
        } else if constexpr (std::is_same_v<T, std::string>) {
            value = statement.getColumn(column++).getString();
        } else {
            std::apply([&](auto&... fields) { (read(statement, column, fields), ...); }, value.columns());
        }
    }

    SQLite::Database connection_;
    std::unordered_map<const char*, SQLite::Statement> statements_;
};

} // namespace quarro::server
