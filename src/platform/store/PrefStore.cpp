#include "platform/store/PrefStore.h"

#include <pwd.h>
#include <unistd.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <system_error>

#include <spdlog/spdlog.h>
#include <sqlite3.h>

namespace nr {

namespace {

// "NRPF" in the database header marks a file written by this store.
constexpr int kApplicationId = 0x4E525046;
constexpr int kFormatVersion = 1;
// How long a write waits for another connection's lock before it counts as failed.
constexpr int kBusyTimeoutMs = 1000;
// Skipped rows logged one by one at each start; the rest are counted in one line.
constexpr int kMaxSkipLines = 10;

enum Kind : int { kInt = 0, kFloat = 1, kText = 2 };

// The value column has no declared type, so SQLite keeps each value exactly as bound. A float
// NaN is stored as NULL (SQLite's rule for NaN doubles) and read back as NaN. A file is ours only
// when its one schema object is this table, word for word.
constexpr const char* kCreateTable =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value,"
    " CHECK ((kind = 0 AND typeof(value) = 'integer') OR"
    "        (kind = 1 AND typeof(value) IN ('real', 'null')) OR"
    "        (kind = 2 AND typeof(value) = 'text'))) WITHOUT ROWID";
constexpr const char* kSetHeader = "PRAGMA application_id = 1314017350; PRAGMA user_version = 1;";
static_assert(kApplicationId == 1314017350);

bool SameValue(const auto& a, const auto& b) {
    if (a.index() != b.index()) return false;
    // Floats compare by bit pattern: 0.0 and -0.0 differ, a NaN equals the same NaN.
    if (const float* fa = std::get_if<float>(&a))
        return std::bit_cast<uint32_t>(*fa) == std::bit_cast<uint32_t>(std::get<float>(b));
    return a == b;
}

// Errors that come from the machine, not from what is in the file: the file is kept where it is.
// Every other error reading a file means it cannot serve as a store, and it is moved aside.
bool IsSystemError(int rc) {
    switch (rc & 0xff) {
        case SQLITE_CANTOPEN:
        case SQLITE_FULL:
        case SQLITE_IOERR:
        case SQLITE_NOMEM:
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_PERM:
        case SQLITE_AUTH:
        case SQLITE_INTERRUPT:
            return true;
        default:
            return false;
    }
}

// What the player can do about a system condition, for the one log line of each start.
std::string Advice(int rc) {
    switch (rc & 0xff) {
        case SQLITE_FULL:
            return "free some disk space";
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return "close the other copy of the game that has it open";
        case SQLITE_IOERR:
            return "check the disk";
        default:
            return "check that this user may read and write it";
    }
}

// Whether this process may read and write the file and create files beside it.
bool Writable(const std::filesystem::path& file, std::string& why) {
    std::error_code ec;
    if (std::filesystem::exists(file, ec) && ::access(file.c_str(), R_OK | W_OK) != 0) {
        why = std::string("no permission to read and write it (") + std::strerror(errno) +
              "); give this user read and write access to it";
        return false;
    }
    std::filesystem::path dir = file.parent_path().empty() ? "." : file.parent_path();
    if (::access(dir.c_str(), W_OK | X_OK) != 0) {
        why = "its directory " + dir.string() + " is not writable (" + std::strerror(errno) +
              "); give this user write access to it";
        return false;
    }
    return true;
}

// Copies `s`, replacing every byte that does not start a well-formed UTF-8 sequence by U+FFFD.
std::string ValidUtf8(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        auto c = static_cast<unsigned char>(s[i]);
        size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        bool ok = len > 0 && i + len <= s.size();
        uint32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
        for (size_t k = 1; ok && k < len; ++k) {
            auto cc = static_cast<unsigned char>(s[i + k]);
            ok = (cc >> 6) == 0x2;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Reject overlong forms, surrogates and code points past U+10FFFF.
        if (ok && len > 1) {
            static constexpr uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
            ok = cp >= kMin[len] && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
        }
        if (ok) {
            out.append(s.substr(i, len));
            i += len;
        } else {
            out.append("\xEF\xBF\xBD");
            ++i;
        }
    }
    return out;
}

// The shortest decimal that reads back as the same float, as a double, so that 0.03f shows
// as 0.03 in a report rather than 0.029999999329447746.
double ShortestDouble(float f) {
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, f);
    return std::strtod(std::string(buf, res.ptr).c_str(), nullptr);
}

std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

// Runs a statement that returns at most one row and gives its first column as an integer.
int QueryInt(sqlite3* db, const char* sql, int& rc) {
    sqlite3_stmt* st = nullptr;
    rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    int v = 0;
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(st);
        if (rc == SQLITE_ROW) {
            v = sqlite3_column_int(st, 0);
            rc = SQLITE_OK;
        } else if (rc == SQLITE_DONE) {
            rc = SQLITE_OK;
        }
    }
    sqlite3_finalize(st);
    return v;
}

}  // namespace

PrefStore::PrefStore() = default;

PrefStore::~PrefStore() { Close(); }

PrefStore& PrefStore::Instance() {
    // Never destroyed, so that code running at exit can still reach it; the app closes it at shutdown.
    static PrefStore& instance = *new PrefStore;
    return instance;
}

std::filesystem::path PrefStore::DefaultDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg && std::filesystem::path(xdg).is_absolute()) return std::filesystem::path(xdg) / "nitroridge";
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        const passwd* pw = getpwuid(getuid());
        home = pw ? pw->pw_dir : nullptr;
    }
    if (!home || !*home) return std::filesystem::path("nitroridge");
    return std::filesystem::path(home) / ".local" / "share" / "nitroridge";
}

bool PrefStore::Open(const std::filesystem::path& dataDir) {
    Close();
    if (dataDir.empty()) return true;

    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec) {
        spdlog::error("Save store: cannot create data directory {} ({}); progress will not be saved", dataDir.string(),
                      ec.message());
        return false;
    }
    filePath_ = dataDir / kFileName;

    for (int attempt = 0; attempt < 2; ++attempt) {
        std::string reason;
        LoadResult result = LoadFile(reason);
        if (result == LoadResult::Ok) return true;
        CloseDb();
        values_.clear();
        if (result == LoadResult::SystemError || attempt == 1) {
            spdlog::error("Save store: cannot use {} ({}); progress will not be saved", filePath_.string(), reason);
            filePath_.clear();
            return false;
        }
        if (!MoveAside(reason)) {
            filePath_.clear();
            return false;
        }
    }
    return false;
}

void PrefStore::OpenInMemory() { Close(); }

void PrefStore::Close() {
    if (db_ && resyncNeeded_ && !Resync())
        spdlog::error("Save store: {} values could not be saved to {}", values_.size(), filePath_.string());
    CloseDb();
    values_.clear();
    filePath_.clear();
    resyncNeeded_ = false;
}

void PrefStore::CloseDb() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(deleteOne_);
    upsert_ = deleteOne_ = nullptr;
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

PrefStore::LoadResult PrefStore::LoadFile(std::string& reason) {
    std::error_code ec;
    auto status = std::filesystem::status(filePath_, ec);  // a link to a regular file is fine
    if (!ec && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        reason = std::string(std::filesystem::is_directory(status) ? "a directory" : "not a regular file") +
                 " is in its place; move it out of the way";
        return LoadResult::SystemError;
    }
    if (!Writable(filePath_, reason)) return LoadResult::SystemError;
    // A write-ahead log left behind means the last session did not close the store: only then is
    // the whole file checked, page by page and row by row (slow on a big file); otherwise the
    // quick structural check will do.
    const bool unclean = std::filesystem::exists(filePath_.string() + "-wal", ec);
    if (unclean) spdlog::info("Save store: {} was not closed cleanly; checking all of it", filePath_.string());

    auto fail = [&](int rc, const char* what) {
        std::string detail = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        if (!IsSystemError(rc)) {
            reason = std::string(what) + ": " + detail;
            return LoadResult::BadContent;
        }
        reason = std::string(what) + ": " + detail + "; " + Advice(rc);
        return LoadResult::SystemError;
    };

    int rc = sqlite3_open_v2(filePath_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "open");
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    // Until the file is known to be ours, closing must not checkpoint anything into it.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    {
        // A row that breaks the table's rules is a value of the wrong kind, skipped below; any
        // other finding is damage.
        sqlite3_stmt* st = nullptr;
        rc = sqlite3_prepare_v2(db_, unclean ? "PRAGMA integrity_check(100)" : "PRAGMA quick_check(100)", -1, &st,
                                nullptr);
        std::string damage;
        while (rc == SQLITE_OK || rc == SQLITE_ROW) {
            if ((rc = sqlite3_step(st)) != SQLITE_ROW) break;
            auto* text = sqlite3_column_text(st, 0);
            std::string line = text ? reinterpret_cast<const char*>(text) : "";
            bool rowRule =
                line.rfind("CHECK constraint failed in prefs", 0) == 0 || line.rfind("NULL value in prefs.", 0) == 0;
            if (line != "ok" && !rowRule && damage.empty()) damage = line;
        }
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE) return fail(rc, "integrity check");
        if (!damage.empty()) {
            reason = std::string(unclean ? "integrity" : "quick") + " check failed: " + damage;
            return LoadResult::BadContent;
        }
    }

    int objects = QueryInt(db_, "SELECT count(*) FROM sqlite_schema", rc);
    if (rc != SQLITE_OK) return fail(rc, "reading schema");
    int appId = QueryInt(db_, "PRAGMA application_id", rc);
    if (rc != SQLITE_OK) return fail(rc, "reading header");
    int version = QueryInt(db_, "PRAGMA user_version", rc);
    if (rc != SQLITE_OK) return fail(rc, "reading header");

    bool fresh = objects == 0 && appId == 0 && version == 0;
    if (!fresh) {
        if (appId != kApplicationId) {
            reason = "not a save store of this game";
            return LoadResult::BadContent;
        }
        if (version != kFormatVersion) {
            reason = "unknown format version " + std::to_string(version);
            return LoadResult::BadContent;
        }
        sqlite3_stmt* st = nullptr;
        rc = sqlite3_prepare_v2(db_, "SELECT type, sql FROM sqlite_schema WHERE name = 'prefs'", -1, &st, nullptr);
        std::string type, sql;
        if (rc == SQLITE_OK && (rc = sqlite3_step(st)) == SQLITE_ROW) {
            auto* t = sqlite3_column_text(st, 0);
            auto* q = sqlite3_column_text(st, 1);
            type = t ? reinterpret_cast<const char*>(t) : "";
            sql = q ? reinterpret_cast<const char*>(q) : "";
            rc = SQLITE_OK;
        } else if (rc == SQLITE_DONE) {
            rc = SQLITE_OK;
        }
        sqlite3_finalize(st);
        if (rc != SQLITE_OK) return fail(rc, "reading schema");
        if (objects != 1 || type != "table" || sql != kCreateTable) {
            reason = "unexpected table layout";
            return LoadResult::BadContent;
        }

        rc = sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs", -1, &st, nullptr);
        if (rc != SQLITE_OK) return fail(rc, "reading values");
        int row = 0, skipped = 0;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            ++row;
            int keyType = sqlite3_column_type(st, 0);
            int kind = sqlite3_column_int(st, 1);
            int type2 = sqlite3_column_type(st, 2);
            std::string key(reinterpret_cast<const char*>(sqlite3_column_blob(st, 0)),
                            static_cast<size_t>(sqlite3_column_bytes(st, 0)));
            bool ok = keyType == SQLITE_TEXT && sqlite3_column_type(st, 1) == SQLITE_INTEGER;
            if (ok && kind == kInt && type2 == SQLITE_INTEGER) {
                sqlite3_int64 v = sqlite3_column_int64(st, 2);
                ok = v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
                if (ok) values_[key] = static_cast<int32_t>(v);
            } else if (ok && kind == kFloat && (type2 == SQLITE_FLOAT || type2 == SQLITE_NULL)) {
                values_[key] = type2 == SQLITE_NULL ? std::numeric_limits<float>::quiet_NaN()
                                                    : static_cast<float>(sqlite3_column_double(st, 2));
            } else if (ok && kind == kText && type2 == SQLITE_TEXT) {
                // Column bytes are read after the text so that no conversion invalidates them.
                const char* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
                values_[key] = std::string(text, static_cast<size_t>(sqlite3_column_bytes(st, 2)));
            } else {
                ok = false;
            }
            // One bad value costs only itself; the next write of its key replaces it.
            if (!ok && ++skipped <= kMaxSkipLines)
                spdlog::warn("Save store: skipped row {} of {} (key \"{}\"): a value of the wrong kind", row,
                             filePath_.string(), ValidUtf8(key));
        }
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE) return fail(rc, "reading values");
        if (skipped > kMaxSkipLines)
            spdlog::warn("Save store: skipped {} more rows of {} holding values of the wrong kind",
                         skipped - kMaxSkipLines, filePath_.string());
    }

    // SQLite opens a file read-only when its header says it needs a newer SQLite to write it;
    // this process may write the file (checked above), so that is the header's doing.
    if (sqlite3_db_readonly(db_, "main") == 1) {
        reason = "its header does not allow writing";
        return LoadResult::BadContent;
    }
    // WAL with synchronous=NORMAL: a commit that has returned survives the process being killed;
    // only a power cut can lose the last commits, and never corrupts the file.
    {
        sqlite3_stmt* st = nullptr;
        rc = sqlite3_prepare_v2(db_, "PRAGMA journal_mode=WAL", -1, &st, nullptr);
        std::string mode;
        if (rc == SQLITE_OK && (rc = sqlite3_step(st)) == SQLITE_ROW) {
            mode = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            rc = SQLITE_OK;
        }
        sqlite3_finalize(st);
        if (rc != SQLITE_OK) return fail(rc, "switching to WAL");
        if (mode != "wal") spdlog::warn("Save store: {} runs in journal mode {}, not WAL", filePath_.string(), mode);
    }
    char* err = nullptr;
    rc = sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, &err);
    sqlite3_free(err);
    if (rc != SQLITE_OK) return fail(rc, "setting synchronous mode");
    if (fresh) {
        std::string create = std::string("BEGIN;") + kCreateTable + ";" + kSetHeader + "COMMIT;";
        rc = sqlite3_exec(db_, create.c_str(), nullptr, nullptr, &err);
        sqlite3_free(err);
        if (rc != SQLITE_OK) {
            if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            return fail(rc, "creating the table");
        }
    }
    if (!PrepareStatements(reason)) return LoadResult::BadContent;
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return LoadResult::Ok;
}

bool PrefStore::PrepareStatements(std::string& reason) {
    const char* upsert =
        "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)"
        " ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
    if (sqlite3_prepare_v3(db_, upsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v3(db_, "DELETE FROM prefs WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT, &deleteOne_,
                           nullptr) != SQLITE_OK) {
        reason = std::string("preparing statements: ") + sqlite3_errmsg(db_);
        return false;
    }
    return true;
}

bool PrefStore::MoveAside(const std::string& reason) {
    std::string base = filePath_.string() + ".corrupt-" + Timestamp();
    std::string aside = base;
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(aside, ec) || std::filesystem::exists(aside + "-wal", ec); ++n)
        aside = base + "-" + std::to_string(n);

    std::filesystem::rename(filePath_, aside, ec);
    if (ec) {
        spdlog::error("Save store: {} is unusable ({}) and cannot be moved aside ({}); progress will not be saved",
                      filePath_.string(), reason, ec.message());
        return false;
    }
    // The WAL and shared-memory files belong to the old file: a WAL left next to a fresh database
    // would be replayed into it.
    for (const char* suffix : {"-wal", "-shm"}) {
        std::string from = filePath_.string() + suffix;
        if (!std::filesystem::exists(from, ec)) continue;
        std::filesystem::rename(from, aside + suffix, ec);
        if (ec) std::filesystem::remove(from, ec);
        if (ec) {
            spdlog::error("Save store: cannot move {} aside ({}); progress will not be saved", from, ec.message());
            return false;
        }
    }
    spdlog::warn("Save store: {} was unusable ({}); kept it as {} and started a fresh store", filePath_.string(),
                 reason, aside);
    return true;
}

bool PrefStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

int PrefStore::GetInt(std::string_view key, int def) const {
    auto it = values_.find(key);
    const int32_t* v = it == values_.end() ? nullptr : std::get_if<int32_t>(&it->second);
    return v ? *v : def;
}

float PrefStore::GetFloat(std::string_view key, float def) const {
    auto it = values_.find(key);
    const float* v = it == values_.end() ? nullptr : std::get_if<float>(&it->second);
    return v ? *v : def;
}

std::string PrefStore::GetString(std::string_view key, std::string_view def) const {
    auto it = values_.find(key);
    const std::string* v = it == values_.end() ? nullptr : std::get_if<std::string>(&it->second);
    return v ? *v : std::string(def);
}

bool PrefStore::SetInt(std::string_view key, int value) { return Write(key, Value(std::in_place_index<0>, value)); }

bool PrefStore::SetFloat(std::string_view key, float value) { return Write(key, Value(std::in_place_index<1>, value)); }

bool PrefStore::SetString(std::string_view key, std::string_view value) {
    return Write(key, Value(std::in_place_index<2>, value));
}

bool PrefStore::Write(std::string_view key, Value value) {
    auto it = values_.find(key);
    if (it != values_.end() && SameValue(it->second, value)) return !db_ || !resyncNeeded_ || Resync();
    if (it == values_.end()) it = values_.emplace(std::string(key), std::move(value)).first;
    else it->second = std::move(value);
    if (!db_) return true;
    if (resyncNeeded_) return Resync();
    return CommitOne(it->first, &it->second);
}

bool PrefStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return !db_ || !resyncNeeded_ || Resync();
    values_.erase(it);
    if (!db_) return true;
    if (resyncNeeded_) return Resync();
    return CommitOne(key, nullptr);
}

bool PrefStore::DeleteAll() {
    if (values_.empty()) return !db_ || !resyncNeeded_ || Resync();
    values_.clear();
    if (!db_) return true;
    if (resyncNeeded_) return Resync();
    if (sqlite3_exec(db_, "DELETE FROM prefs", nullptr, nullptr, nullptr) != SQLITE_OK)
        return WriteFailed("the cleared store", sqlite3_errmsg(db_));
    ++commits_;
    return true;
}

int PrefStore::RunOne(std::string_view key, const Value* value, std::string& detail) {
    sqlite3_stmt* st = value ? upsert_ : deleteOne_;
    sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (value) {
        sqlite3_bind_int(st, 2, static_cast<int>(value->index()));
        if (const int32_t* i = std::get_if<int32_t>(value)) {
            sqlite3_bind_int(st, 3, *i);
        } else if (const float* f = std::get_if<float>(value)) {
            sqlite3_bind_double(st, 3, *f);
        } else {
            const std::string& s = std::get<std::string>(*value);
            sqlite3_bind_text(st, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
        }
    }
    int rc = sqlite3_step(st);
    if (rc != SQLITE_DONE) detail = sqlite3_errmsg(db_);
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    return rc;
}

bool PrefStore::CommitOne(std::string_view key, const Value* value) {
    std::string detail;
    if (RunOne(key, value, detail) != SQLITE_DONE) return WriteFailed(value ? "a value" : "a deletion", detail);
    ++commits_;
    return true;
}

bool PrefStore::Resync() {
    bool ok = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK &&
              sqlite3_exec(db_, "DELETE FROM prefs", nullptr, nullptr, nullptr) == SQLITE_OK;
    std::string detail = ok ? "" : sqlite3_errmsg(db_);
    for (auto it = values_.begin(); ok && it != values_.end(); ++it)
        ok = RunOne(it->first, &it->second, detail) == SQLITE_DONE;
    if (ok && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        ok = false;
        detail = sqlite3_errmsg(db_);
    }
    if (!ok) {
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return WriteFailed("the store", detail);
    }
    ++commits_;
    resyncNeeded_ = false;
    spdlog::info("Save store: writing to {} works again; all {} values saved", filePath_.string(), values_.size());
    return true;
}

bool PrefStore::WriteFailed(const char* what, const std::string& detail) {
    if (!resyncNeeded_)
        spdlog::error(
            "Save store: could not write {} to {} ({}); values are kept in memory and saved with the "
            "next change",
            what, filePath_.string(), detail);
    resyncNeeded_ = true;
    return false;
}

nlohmann::json PrefStore::Snapshot() const {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [key, value] : values_) {
        std::string k = ValidUtf8(key);
        if (const int32_t* i = std::get_if<int32_t>(&value)) out[k] = *i;
        else if (const float* f = std::get_if<float>(&value))
            out[k] = std::isfinite(*f) ? nlohmann::json(ShortestDouble(*f)) : nlohmann::json(nullptr);
        else out[k] = ValidUtf8(std::get<std::string>(value));
    }
    return out;
}

}  // namespace nr
