#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

#include <nlohmann/json.hpp>

struct sqlite3;
struct sqlite3_stmt;

namespace nr {

// The persistent key-value preference store: 32-bit int, 32-bit float and text values under text
// keys, kept in memory for reads and written through to SQLite (WAL mode) on every change.
// Main thread only; nothing here locks.
class PrefStore {
public:
    // Name of the database file inside the data directory.
    static constexpr const char* kFileName = "prefs.sqlite3";

    PrefStore();
    ~PrefStore();
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    // The process-wide store the game reaches through PlayerPrefsManager; in memory until Open.
    static PrefStore& Instance();
    // $XDG_DATA_HOME/nitroridge when XDG_DATA_HOME is an absolute path, else ~/.local/share/nitroridge.
    static std::filesystem::path DefaultDataDir();

    // Closes whatever is open and loads `<dataDir>/prefs.sqlite3`, creating the directory and the
    // file as needed; an unreadable or foreign file is moved aside and a fresh store started.
    // An empty path opens an in-memory store. Returns false when the store had to fall back to
    // memory (directory or file not usable); the reason is logged.
    bool Open(const std::filesystem::path& dataDir = {});
    // Closes whatever is open and starts an empty store that lives in memory only.
    void OpenInMemory();
    // Closes the database; the store is then empty and in memory.
    void Close();
    // True while values are written to a database file.
    bool IsPersistent() const { return db_ != nullptr; }
    // The database file, or empty when in memory.
    const std::filesystem::path& FilePath() const { return filePath_; }

    bool HasKey(std::string_view key) const;
    // Each read returns `def` when the key is absent or holds another kind of value.
    int GetInt(std::string_view key, int def = 0) const;
    float GetFloat(std::string_view key, float def = 0.f) const;
    std::string GetString(std::string_view key, std::string_view def = "") const;

    // Each write replaces the key's value and kind. Returns false when the value could not be
    // committed to disk; it is then kept in memory and written again with the next change.
    bool SetInt(std::string_view key, int value);
    bool SetFloat(std::string_view key, float value);
    bool SetString(std::string_view key, std::string_view value);
    bool DeleteKey(std::string_view key);
    bool DeleteAll();

    // The whole store as a JSON object {key: value}: ints as integers, floats as numbers, text as
    // strings (invalid UTF-8 replaced by U+FFFD so the object can always be dumped).
    nlohmann::json Snapshot() const;
    size_t Count() const { return values_.size(); }
    // SQLite transactions committed since this store was constructed.
    uint64_t CommitCount() const { return commits_; }

private:
    using Value = std::variant<int32_t, float, std::string>;
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using Map = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;

    // Why a file could not be used: its content is bad (move it aside) or the system refused.
    enum class LoadResult { Ok, BadContent, SystemError };

    bool Write(std::string_view key, Value value);
    LoadResult LoadFile(std::string& reason);
    bool PrepareStatements(std::string& reason);
    bool MoveAside(const std::string& reason);
    int RunOne(std::string_view key, const Value* value, std::string& detail);
    bool CommitOne(std::string_view key, const Value* value);
    bool Resync();
    bool WriteFailed(const char* what, const std::string& detail);
    void CloseDb();

    Map values_;
    std::filesystem::path filePath_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* deleteOne_ = nullptr;
    // Set after a failed commit: the file no longer matches memory and is rewritten whole.
    bool resyncNeeded_ = false;
    uint64_t commits_ = 0;
};

}  // namespace nr
