/*
 * Pins down how PrefStore keeps typed values in memory and in an SQLite file, and what it does
 * when that file is damaged, locked or out of reach. Most tests write through a store in a
 * temporary directory and open it again, which drops the values in memory and shows what really
 * reached the file. Damage and interference come from outside the store, by rewriting bytes or
 * through a second SQLite connection. Log lines are part of the checked behaviour, so a LogCapture
 * must exist before the Open whose messages are counted.
 */
#include "platform/store/PrefStore.h"

#include <sqlite3.h>
#include <stdlib.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <regex>

#include <gtest/gtest.h>

#include "store/LogCapture.h"
#include "testkit/TempDir.h"

namespace nr {
namespace {

namespace fs = std::filesystem;
using test::LogCapture;
using test::TempDir;

// A file that cannot be opened gives an empty string rather than an error, so a caller to whom the
// difference matters has to check that the file exists.
std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Runs SQL on the file through a connection of its own, as another program would.
void RawExec(const fs::path& db, const std::string& sql, bool keepWal = false) {
    sqlite3* h = nullptr;
    // A failed ASSERT returns from the function, which is why this helper must return void.
    ASSERT_EQ(sqlite3_open(db.c_str(), &h), SQLITE_OK);
    // Closing the last connection normally copies the write-ahead log into the database and
    // deletes it. This setting leaves the log in place, as a killed process would.
    if (keepWal) sqlite3_db_config(h, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    char* err = nullptr;
    int rc = sqlite3_exec(h, sql.c_str(), nullptr, nullptr, &err);
    EXPECT_EQ(rc, SQLITE_OK) << (err ? err : "");
    sqlite3_free(err);
    sqlite3_close(h);
}

// A closed store file with enough values to span several pages.
fs::path MakeFilledStore(const TempDir& dir) {
    PrefStore s;
    EXPECT_TRUE(s.Open(dir.path()));
    // The values alone take 300 * 100 = 30000 bytes, more than seven pages of 4096, so the damage
    // cases have inner pages to cut or overwrite.
    for (int i = 0; i < 300; ++i) s.SetString("Key_" + std::to_string(i), std::string(100, char('a' + i % 26)));
    s.Close();
    return dir / PrefStore::kFileName;
}

std::vector<fs::path> AsideFiles(const TempDir& dir) {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir.path()))
        if (e.path().filename().string().find(".corrupt-") != std::string::npos) out.push_back(e.path());
    // Directory order is unspecified. Sorting puts the store file first, because its name is a
    // prefix of the names ending in -shm and -wal.
    std::sort(out.begin(), out.end());
    return out;
}

TEST(PrefStore, ReadsFollowTheKindOfTheStoredValue) {
    TempDir dir;
    for (bool onDisk : {false, true}) {
        SCOPED_TRACE(onDisk ? "on disk" : "in memory");
        PrefStore s;
        ASSERT_TRUE(onDisk ? s.Open(dir.path()) : s.Open());
        ASSERT_EQ(s.IsPersistent(), onDisk);
        s.SetInt("i", 7);
        s.SetFloat("f", 2.5f);
        s.SetString("t", "12");
        s.SetInt("changed", 3);
        s.SetFloat("changed", 4.5f);  // a write of another kind replaces the value and its kind

        // Only the store on disk gets a second pass; a memory store has nothing to open again.
        for (int pass = 0; pass < (onDisk ? 2 : 1); ++pass) {
            if (pass == 1) {
                ASSERT_TRUE(s.Open(dir.path()));  // the kinds come back from the file
            }
            EXPECT_EQ(s.GetInt("i", -1), 7);
            // Reading a value as another kind gives the default and converts nothing: the int 7
            // does not become 7.0, and further down the text "12" does not become 12.
            EXPECT_EQ(s.GetFloat("i", -1.f), -1.f);
            EXPECT_EQ(s.GetString("i", "d"), "d");
            EXPECT_EQ(s.GetInt("f", -1), -1);
            EXPECT_EQ(s.GetFloat("f", -1.f), 2.5f);
            EXPECT_EQ(s.GetString("f", "d"), "d");
            EXPECT_EQ(s.GetInt("t", -1), -1);
            EXPECT_EQ(s.GetFloat("t", -1.f), -1.f);
            EXPECT_EQ(s.GetString("t", "d"), "12");
            EXPECT_EQ(s.GetInt("changed", -1), -1);
            EXPECT_EQ(s.GetFloat("changed"), 4.5f);
            EXPECT_EQ(s.GetInt("absent"), 0);
            EXPECT_EQ(s.GetFloat("absent"), 0.f);
            EXPECT_EQ(s.GetString("absent"), "");
            EXPECT_TRUE(s.HasKey("t"));
            EXPECT_FALSE(s.HasKey("absent"));
        }
        s.DeleteAll();
    }
}

TEST(PrefStore, ValuesSurviveCloseAndReopen) {
    // Writing and checking are kept apart so that every case is written in one session and read in
    // the next, with all the other keys present.
    struct Case {
        std::string key;
        std::function<void(PrefStore&)> write;
        std::function<void(const PrefStore&)> check;
    };
    // This is longer than several pages of 4096 bytes, so the value cannot fit in a single one.
    const std::string longText(20000, 'x');
    // The explicit length keeps the byte after the NUL; built from the literal alone, the string
    // would end at "a".
    const std::string withNul("a\0b", 3);
    // Negative zero and NaN are checked with signbit and isnan, because -0.0f equals 0.0f and NaN
    // equals nothing: a plain comparison would miss a lost sign and reject a correct NaN.
    std::vector<Case> cases = {
        {"IntMin", [](PrefStore& s) { s.SetInt("IntMin", INT_MIN); },
         [](const PrefStore& s) { EXPECT_EQ(s.GetInt("IntMin"), INT_MIN); }},
        {"IntMax", [](PrefStore& s) { s.SetInt("IntMax", INT_MAX); },
         [](const PrefStore& s) { EXPECT_EQ(s.GetInt("IntMax"), INT_MAX); }},
        {"Sensitivity", [](PrefStore& s) { s.SetFloat("Sensitivity", 0.03f); },
         [](const PrefStore& s) { EXPECT_EQ(s.GetFloat("Sensitivity"), 0.03f); }},
        {"NegZero", [](PrefStore& s) { s.SetFloat("NegZero", -0.0f); },
         [](const PrefStore& s) { EXPECT_TRUE(std::signbit(s.GetFloat("NegZero", 1.f))); }},
        {"NaN", [](PrefStore& s) { s.SetFloat("NaN", std::numeric_limits<float>::quiet_NaN()); },
         [](const PrefStore& s) { EXPECT_TRUE(std::isnan(s.GetFloat("NaN"))); }},
        {"Inf", [](PrefStore& s) { s.SetFloat("Inf", -INFINITY); },
         [](const PrefStore& s) { EXPECT_EQ(s.GetFloat("Inf"), -INFINITY); }},
        {"Tiny", [](PrefStore& s) { s.SetFloat("Tiny", FLT_TRUE_MIN); },
         [](const PrefStore& s) { EXPECT_EQ(s.GetFloat("Tiny"), FLT_TRUE_MIN); }},
        {"Empty", [](PrefStore& s) { s.SetString("Empty", ""); },
         [](const PrefStore& s) {
             // An empty text is a value in its own right: the key exists and the default "d" must
             // not take its place.
             EXPECT_TRUE(s.HasKey("Empty"));
             EXPECT_EQ(s.GetString("Empty", "d"), "");
         }},
        {"Nul", [&](PrefStore& s) { s.SetString("Nul", withNul); },
         [&](const PrefStore& s) { EXPECT_EQ(s.GetString("Nul"), withNul); }},
        {"Long", [&](PrefStore& s) { s.SetString("Long", longText); },
         [&](const PrefStore& s) { EXPECT_EQ(s.GetString("Long"), longText); }},
        {"Ключ 🏍", [](PrefStore& s) { s.SetString("Ключ 🏍", "Ünïcødé"); },
         [](const PrefStore& s) { EXPECT_EQ(s.GetString("Ключ 🏍"), "Ünïcødé"); }},
        {"", [](PrefStore& s) { s.SetInt("", 5); }, [](const PrefStore& s) { EXPECT_EQ(s.GetInt(""), 5); }},
        {"Deleted",
         [](PrefStore& s) {
             s.SetInt("Deleted", 1);
             s.DeleteKey("Deleted");
         },
         [](const PrefStore& s) { EXPECT_FALSE(s.HasKey("Deleted")); }},
        {"Overwritten",
         [](PrefStore& s) {
             s.SetString("Overwritten", "old");
             s.SetString("Overwritten", "new");
         },
         [](const PrefStore& s) { EXPECT_EQ(s.GetString("Overwritten"), "new"); }},
    };

    TempDir dir;
    {
        PrefStore s;
        ASSERT_TRUE(s.Open(dir.path()));
        for (auto& c : cases) c.write(s);
        // Destroyed without Close: the destructor closes.
    }
    PrefStore s;
    ASSERT_TRUE(s.Open(dir.path()));
    // Each case leaves one key behind except "Deleted", which removes its own: 14 cases give 13
    // values.
    EXPECT_EQ(s.Count(), cases.size() - 1);
    for (auto& c : cases) {
        SCOPED_TRACE(c.key);
        c.check(s);
    }

    // DeleteAll is durable too.
    s.DeleteAll();
    // Opening again reads the file afresh, so the count below comes from disk and not from the map
    // that DeleteAll has just emptied.
    ASSERT_TRUE(s.Open(dir.path()));
    EXPECT_EQ(s.Count(), 0u);
}

// PRAGMA data_version, read on a second connection, changes only when the store commits.
class ExternalVersion {
public:
    explicit ExternalVersion(const fs::path& db) { sqlite3_open(db.c_str(), &h_); }
    ~ExternalVersion() { sqlite3_close(h_); }
    // The number has no meaning by itself. Only two reads through the same connection can be
    // compared, which is why the object stays open across all the steps.
    int Read() {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h_, "PRAGMA data_version", -1, &st, nullptr);
        sqlite3_step(st);
        int v = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
        return v;
    }

private:
    sqlite3* h_ = nullptr;
};

TEST(PrefStore, OnlyWritesThatChangeSomethingCommit) {
    TempDir dir;
    PrefStore s;
    ASSERT_TRUE(s.Open(dir.path()));
    // Opened after the store, so that the file already exists, and before the first step, whose
    // commit it has to notice.
    ExternalVersion other(dir / PrefStore::kFileName);

    struct Step {
        const char* what;
        std::function<bool(PrefStore&)> op;
        bool commits;
    };
    // NaN differs from itself under ==, so a store comparing that way would commit on every write.
    // The step "same NaN again" expects no commit.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The steps share one store and depend on their order: "a" goes from int 1 to int 2, float 2
    // and text "2". The last two changes commit although the value looks the same, because the
    // kind is part of what is stored.
    std::vector<Step> steps = {
        {"new int", [](PrefStore& p) { return p.SetInt("a", 1); }, true},
        {"same int", [](PrefStore& p) { return p.SetInt("a", 1); }, false},
        {"other int", [](PrefStore& p) { return p.SetInt("a", 2); }, true},
        {"same number as float", [](PrefStore& p) { return p.SetFloat("a", 2.f); }, true},
        {"same float", [](PrefStore& p) { return p.SetFloat("a", 2.f); }, false},
        {"negative zero", [](PrefStore& p) { return p.SetFloat("z", 0.f) && p.SetFloat("z", -0.f); }, true},
        {"same NaN", [nan](PrefStore& p) { return p.SetFloat("n", nan) && p.SetFloat("n", nan); }, true},
        {"same NaN again", [nan](PrefStore& p) { return p.SetFloat("n", nan); }, false},
        {"new text", [](PrefStore& p) { return p.SetString("t", "VEX"); }, true},
        {"same text", [](PrefStore& p) { return p.SetString("t", "VEX"); }, false},
        {"text of another kind", [](PrefStore& p) { return p.SetString("a", "2"); }, true},
        {"delete absent", [](PrefStore& p) { return p.DeleteKey("absent"); }, false},
        {"delete present", [](PrefStore& p) { return p.DeleteKey("t"); }, true},
        {"delete all", [](PrefStore& p) { return p.DeleteAll(); }, true},
        {"delete all of nothing", [](PrefStore& p) { return p.DeleteAll(); }, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        uint64_t before = s.CommitCount();
        int version = other.Read();
        EXPECT_TRUE(step.op(s));
        // Only growth is checked, not by how much, since a step may make two writes and so commit
        // more than once.
        EXPECT_EQ(s.CommitCount() > before, step.commits);
        // This repeats the check from outside: the store's own counter could be wrong, while the
        // second connection sees what SQLite really committed.
        EXPECT_EQ(other.Read() != version, step.commits);
    }

    PrefStore memory;
    memory.OpenInMemory();
    memory.SetInt("a", 1);
    // Changes in memory do not count as commits, even when they succeed.
    EXPECT_EQ(memory.CommitCount(), 0u);
}

// Overwrites bytes of the file at `offset`.
void Poke(const fs::path& db, size_t offset, const std::string& bytes) {
    // The store must be closed, as the whole file is read and written back. The bytes must also
    // lie within the file: a patch running over the end would lengthen it, and an offset beyond
    // the end makes replace throw.
    std::string all = ReadBytes(db);
    all.replace(offset, bytes.size(), bytes);
    WriteBytes(db, all);
}

// Makes a file that looks like one of ours by its header, with a `prefs` of another shape.
void ForeignPrefs(const fs::path& db, const std::string& schema) {
    // The filled store has to go first, or creating another `prefs` would fail on the table
    // already there.
    fs::remove(db);
    // The two header values let the file get past a check of its header, so that the shape of
    // `prefs` is what decides the outcome.
    RawExec(db, schema + "; PRAGMA application_id = 1314017350; PRAGMA user_version = 1;");
}

TEST(PrefStore, DamagedFilesAreMovedAsideKeptOrReadRowByRow) {
    enum class Outcome {
        Aside,    // moved aside with its bytes intact; a fresh store starts
        Kept,     // a system condition: left where it is, the session in memory, one line a start
        Skipped,  // read, the bad rows skipped one by one and every good value kept
    };
    struct Case {
        const char* name;
        std::function<void(const TempDir&, const fs::path&)> spoil;
        Outcome outcome = Outcome::Aside;
        // Set when the spoiling step leaves a write-ahead log whose bytes must arrive unchanged
        // beside the moved store.
        bool movesWal = false;
        // Rows the load has to pass over, with one warning for each; used only with Skipped.
        size_t skipped = 0;
    };
    // The first truncation rounds half the size down to a whole page: 45056 bytes give 22528 and
    // then 20480, or 5 * 4096. The second adds 1000 to the half instead. Half of a whole number of
    // pages is a multiple of 2048, so that cut never falls on a page boundary.
    std::vector<Case> cases = {
        {"garbage",
         [](const TempDir&, const fs::path& db) {
             std::string junk(8192, '\0');
             // A fixed formula gives the same junk on every run; it starts with the bytes 13 and
             // 151, which is not how an SQLite file begins.
             for (size_t i = 0; i < junk.size(); ++i) junk[i] = static_cast<char>((i * 7919 + 13) % 251);
             WriteBytes(db, junk);
         }},
        {"text file", [](const TempDir&, const fs::path& db) { WriteBytes(db, "Cash=5000\n"); }},
        {"truncated at a page boundary",
         [](const TempDir&, const fs::path& db) { fs::resize_file(db, fs::file_size(db) / 2 / 4096 * 4096); }},
        {"truncated inside a page",
         [](const TempDir&, const fs::path& db) { fs::resize_file(db, fs::file_size(db) / 2 + 1000); }},
        {"truncated inside the header", [](const TempDir&, const fs::path& db) { fs::resize_file(db, 50); }},
        {"damaged page",
         [](const TempDir&, const fs::path& db) {
             std::string bytes = ReadBytes(db);
             // Overwrites bytes 8200 to 8591, inside the third page. The file header and the first
             // two pages stay as they were, so the header gives no hint of the damage.
             for (size_t i = 2 * 4096 + 8; i < 2 * 4096 + 400; ++i) bytes[i] = static_cast<char>(0xA5);
             WriteBytes(db, bytes);
         }},
        // The header's write version asks for a newer SQLite: it opens read-only.
        {"damaged write version", [](const TempDir&, const fs::path& db) { Poke(db, 18, "\x07"); }},
        {"damaged schema format",
         [](const TempDir&, const fs::path& db) { Poke(db, 44, std::string("\0\0\0\x09", 4)); }},
        {"damaged schema text",
         [](const TempDir&, const fs::path& db) {
             // SQLite refuses direct changes to its schema table unless writable_schema is on. The
             // new text breaks off in the middle, so the next connection cannot parse the
             // definition of `prefs`.
             RawExec(db,
                     "PRAGMA writable_schema = ON; UPDATE sqlite_schema SET sql = 'CREATE TABLE prefs(key ((' "
                     "WHERE name = 'prefs';");
         }},
        {"prefs without its key",
         [](const TempDir&, const fs::path& db) {
             // The column names are the expected ones and only the primary key is missing, so
             // comparing names alone would accept this file.
             ForeignPrefs(db, "CREATE TABLE prefs(key TEXT, kind INTEGER, value); INSERT INTO prefs VALUES('a', 0, 1)");
         }},
        {"prefs as a view",
         [](const TempDir&, const fs::path& db) {
             // A view answers the same SELECT as the table but cannot be written to, so a store
             // that only tried reading would accept it and then fail to save.
             ForeignPrefs(db,
                          "CREATE TABLE t(key TEXT PRIMARY KEY, kind INTEGER, value);"
                          "CREATE VIEW prefs AS SELECT key, kind, value FROM t");
         }},
        {"another program's database",
         [](const TempDir&, const fs::path& db) {
             // Without removing the filled store, the new table would merely sit beside a valid
             // `prefs`.
             fs::remove(db);
             RawExec(db, "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('a', 1);");
         }},
        {"newer format version", [](const TempDir&, const fs::path& db) { RawExec(db, "PRAGMA user_version = 2;"); }},
        {"damaged, with its WAL",
         [](const TempDir&, const fs::path& db) {
             RawExec(db, "INSERT INTO prefs VALUES('FromWal', 0, 1);", /*keepWal=*/true);
             // The case means nothing without a log on disk, so its presence is confirmed before
             // the main file is damaged.
             ASSERT_TRUE(fs::exists(db.string() + "-wal"));
             std::string bytes = ReadBytes(db);
             // An SQLite database starts with a fixed 16-byte signature. Destroying it makes the
             // main file unreadable while the log beside it stays whole.
             for (size_t i = 0; i < 16; ++i) bytes[i] = 'X';
             WriteBytes(db, bytes);
         },
         Outcome::Aside, true},
        {"values of the wrong kind",
         [](const TempDir&, const fs::path& db) {
             RawExec(db,
                     "PRAGMA ignore_check_constraints = 1;"
                     "INSERT INTO prefs VALUES('Cash', 0, 'lots');"           // text as an int
                     "INSERT INTO prefs VALUES('Big', 0, 99999999999);"       // beyond 32 bits
                     "INSERT INTO prefs VALUES('Odd', 7, 1);"                 // no such kind
                     "INSERT INTO prefs VALUES(x'00ff', 2, 'a blob key');");  // not a text key
         },
         Outcome::Skipped, false, 4},
        {"a directory in its place",
         [](const TempDir&, const fs::path& db) {
             // A directory under the store's name is no damaged data, so it must stay where it is
             // and the session runs in memory.
             fs::remove(db);
             fs::create_directory(db);
         },
         Outcome::Kept},
    };

    const std::regex asideName(R"(prefs\.sqlite3\.corrupt-\d{8}-\d{6})");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        fs::path db = MakeFilledStore(dir);
        c.spoil(dir, db);
        bool wasFile = fs::is_regular_file(db);
        // The bytes are taken before Open, which may move the file away; a directory has none to
        // compare.
        std::string original = wasFile ? ReadBytes(db) : "";
        std::string originalWal = c.movesWal ? ReadBytes(db.string() + "-wal") : "";
        // Each exists() adds 0 or 1, so a store with both side files counts 3 and one without them
        // counts 1.
        size_t files = 1 + fs::exists(db.string() + "-wal") + fs::exists(db.string() + "-shm");

        // Created after the store was filled and spoiled, so only messages from the Open calls
        // below are counted.
        LogCapture log;
        PrefStore s;
        if (c.outcome == Outcome::Kept) {
            // Nothing is lost and nothing is moved; each start says what to do, once.
            for (int start = 1; start <= 2; ++start) {
                EXPECT_FALSE(s.Open(dir.path()));
                EXPECT_FALSE(s.IsPersistent());
                // The log is not cleared between the starts, so the total must be 1 after the
                // first and 2 after the second.
                ASSERT_EQ(log.Errors().size(), static_cast<size_t>(start));
                EXPECT_NE(log.Errors().back().find("out of the way"), std::string::npos) << log.Errors().back();
            }
            EXPECT_TRUE(AsideFiles(dir).empty());
            EXPECT_TRUE(fs::is_directory(db));
            EXPECT_TRUE(log.Warnings().empty());
            continue;
        }
        ASSERT_TRUE(s.Open(dir.path()));
        EXPECT_TRUE(s.IsPersistent());
        EXPECT_TRUE(log.Errors().empty());
        if (c.outcome == Outcome::Skipped) {
            EXPECT_EQ(s.Count(), 300u) << "every good value is kept";
            // Key 7 was filled with 'a' + 7 % 26, which is 'h'.
            EXPECT_EQ(s.GetString("Key_7"), std::string(100, 'h'));
            EXPECT_EQ(log.Warnings().size(), c.skipped);
            for (const auto& w : log.Warnings()) EXPECT_NE(w.find("skipped row"), std::string::npos) << w;
            EXPECT_TRUE(AsideFiles(dir).empty());
            // The game's next write of a skipped key replaces it for good.
            EXPECT_TRUE(s.SetInt("Cash", 5000));
            log.Clear();
            ASSERT_TRUE(s.Open(dir.path()));
            EXPECT_EQ(s.GetInt("Cash"), 5000);
            // The write above replaced the bad "Cash" row in the file, so of the four warnings
            // three remain.
            EXPECT_EQ(log.Warnings().size(), c.skipped - 1);
            continue;
        }

        EXPECT_EQ(s.Count(), 0u);
        ASSERT_EQ(log.Warnings().size(), 1u);
        EXPECT_NE(log.Warnings()[0].find("kept it as"), std::string::npos) << log.Warnings()[0];
        // There may be more files than were counted before, since SQLite can create side files
        // while the store is being examined; hence "at least" in the next check.
        std::vector<fs::path> aside = AsideFiles(dir);
        // The -wal and -shm files go with it, including ones SQLite made while reading it.
        ASSERT_GE(aside.size(), files);
        // The pattern has to match the whole name, so a file with a -wal or -shm suffix cannot
        // pass for the store itself.
        EXPECT_TRUE(std::regex_match(aside[0].filename().string(), asideName)) << aside[0];
        for (size_t i = 1; i < aside.size(); ++i)
            EXPECT_TRUE(aside[i] == aside[0].string() + "-shm" || aside[i] == aside[0].string() + "-wal") << aside[i];
        // The warning must give the full path, so that the player can find the file that was kept.
        EXPECT_NE(log.Warnings()[0].find(aside[0].string()), std::string::npos);
        EXPECT_EQ(ReadBytes(aside[0]), original) << "moved aside with its bytes intact";
        if (c.movesWal) {
            EXPECT_EQ(ReadBytes(aside[0].string() + "-wal"), originalWal);
        }

        // The fresh store works and keeps what it is given.
        EXPECT_TRUE(s.SetInt("Cash", 5000));
        ASSERT_TRUE(s.Open(dir.path()));
        EXPECT_EQ(s.Count(), 1u);
        EXPECT_EQ(s.GetInt("Cash"), 5000);
        // Still the one warning from the first Open: the fresh store was opened again without
        // complaint.
        EXPECT_EQ(log.Warnings().size(), 1u);
    }
}

TEST(PrefStore, OnlyAStoreLeftOpenIsCheckedWhole) {
    TempDir dir;
    fs::path db = MakeFilledStore(dir);
    LogCapture log;
    // The kind of check cannot be seen from the results, so it is told by the info line that the
    // whole check writes. Each matching line adds 1 to the count.
    auto fullChecks = [&] {
        size_t n = 0;
        for (const auto& line : log.At(spdlog::level::info)) n += line.find("checking all of it") != std::string::npos;
        return n;
    };
    {
        PrefStore s;
        ASSERT_TRUE(s.Open(dir.path()));
    }
    EXPECT_EQ(fullChecks(), 0u) << "closed cleanly: the quick check";
    // Another session's commits still in the write-ahead log, as a kill leaves them.
    RawExec(db, "PRAGMA journal_mode = WAL; INSERT INTO prefs VALUES('FromWal', 0, 1);", /*keepWal=*/true);
    ASSERT_TRUE(fs::exists(db.string() + "-wal"));
    PrefStore s;
    ASSERT_TRUE(s.Open(dir.path()));
    // The capture spans both opens, so a total of 1 means that the first added none.
    EXPECT_EQ(fullChecks(), 1u);
    EXPECT_EQ(s.GetInt("FromWal"), 1);
}

TEST(PrefStore, EmptyFileStartsQuietly) {
    // A store killed before its first commit leaves an empty file; there is nothing to keep.
    TempDir dir;
    // SQLite takes a file of zero bytes for a new, empty database, so this must not be handled
    // like the damaged files above.
    WriteBytes(dir / PrefStore::kFileName, "");
    LogCapture log;
    PrefStore s;
    ASSERT_TRUE(s.Open(dir.path()));
    EXPECT_TRUE(s.SetInt("a", 1));
    EXPECT_TRUE(log.Warnings().empty());
    EXPECT_TRUE(AsideFiles(dir).empty());
}

TEST(PrefStore, StoreFileMayBeALink) {
    TempDir dir;
    {
        PrefStore s;
        ASSERT_TRUE(s.Open(dir / "real"));
        s.SetInt("Cash", 5000);
    }
    fs::create_directory(dir / "linked");
    fs::create_symlink(dir / "real" / PrefStore::kFileName, dir / "linked" / PrefStore::kFileName);
    LogCapture log;
    PrefStore s;
    ASSERT_TRUE(s.Open(dir / "linked"));
    EXPECT_EQ(s.GetInt("Cash"), 5000);
    EXPECT_TRUE(log.Warnings().empty());
    // The link is the only entry even while the store is open: SQLite follows the link and keeps
    // its side files next to the real one, and nothing was moved aside.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "linked"), fs::directory_iterator()), 1);
}

TEST(PrefStore, AFailedWriteIsReportedKeptAndSavedWithTheNextChange) {
    TempDir dir;
    PrefStore s;
    ASSERT_TRUE(s.Open(dir.path()));
    s.SetInt("Cash", 100);

    LogCapture log;
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((dir / PrefStore::kFileName).c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once without changing anything, so the store can
    // still read but cannot commit.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);  // holds the lock
    EXPECT_FALSE(s.SetInt("Cash", 200));
    EXPECT_EQ(s.GetInt("Cash"), 200);     // the session goes on with the new value
    EXPECT_FALSE(s.SetInt("Cash", 200));  // unchanged, but still not on disk
    // Two writes have failed but only one line was logged, so a lock that lasts does not fill the
    // log.
    EXPECT_EQ(log.Errors().size(), 1u);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    // Memory already holds 200, yet this write must not be skipped as unchanged: the value is
    // still waiting to be saved, and true means that it now is.
    EXPECT_TRUE(s.SetInt("Cash", 200));
    EXPECT_TRUE(s.SetInt("Stars", 3));
    EXPECT_EQ(log.Errors().size(), 1u);
    // Both values are read back from the file, so the 200 that first failed was saved and not just
    // remembered.
    ASSERT_TRUE(s.Open(dir.path()));
    EXPECT_EQ(s.GetInt("Cash"), 200);
    EXPECT_EQ(s.GetInt("Stars"), 3);
}

TEST(PrefStore, UnusableDataDirFallsBackToMemory) {
    TempDir dir;
    // No directory can be created below a regular file, whatever rights the user has, so this
    // fails even for root, where a read-only directory might not.
    WriteBytes(dir / "file", "x");
    LogCapture log;
    PrefStore s;
    EXPECT_FALSE(s.Open(dir / "file" / "nitroridge"));
    EXPECT_FALSE(s.IsPersistent());
    EXPECT_EQ(log.Errors().size(), 1u);
    // With no file behind it the store still accepts writes and returns true: in memory there is
    // nothing left to save.
    EXPECT_TRUE(s.SetInt("a", 1));
    EXPECT_EQ(s.GetInt("a"), 1);
    EXPECT_EQ(ReadBytes(dir / "file"), "x");
}

TEST(PrefStore, DefaultDataDirFollowsXdg) {
    struct Case {
        std::optional<std::string> xdg;
        std::string expected;
    };
    std::vector<Case> cases = {
        {"/srv/data", "/srv/data/nitroridge"},
        {std::nullopt, "/home/rider/.local/share/nitroridge"},
        {"", "/home/rider/.local/share/nitroridge"},
        {"relative/dir", "/home/rider/.local/share/nitroridge"},  // XDG ignores relative paths
    };
    // Copies the text, because a later setenv may invalidate the pointer from getenv. An unset
    // variable becomes nullopt, which keeps it apart from one set to an empty string.
    auto saved = [](const char* name) -> std::optional<std::string> {
        const char* v = getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    auto restore = [](const char* name, const std::optional<std::string>& v) {
        v ? setenv(name, v->c_str(), 1) : unsetenv(name);
    };
    // Both are saved before the first setenv, since HOME is replaced for the whole process.
    auto home = saved("HOME"), xdg = saved("XDG_DATA_HOME");
    setenv("HOME", "/home/rider", 1);
    for (const Case& c : cases) {
        restore("XDG_DATA_HOME", c.xdg);
        // This is an EXPECT and not an ASSERT, so a failing case still reaches the two restore
        // calls at the end.
        EXPECT_EQ(PrefStore::DefaultDataDir(), fs::path(c.expected)) << c.xdg.value_or("(unset)");
    }
    restore("HOME", home);
    restore("XDG_DATA_HOME", xdg);
}

TEST(PrefStore, SnapshotShowsEveryValueAsJson) {
    PrefStore s;
    s.SetInt("Cash", 5000);
    s.SetFloat("Sensitivity", 0.03f);
    s.SetFloat("Broken", std::numeric_limits<float>::quiet_NaN());
    s.SetString("PlayersName", "VEX");
    // Neither string is valid UTF-8: 0xff never occurs in it, and 0xc3 needs a continuation byte
    // where "(" stands. Each bad byte must become U+FFFD, or dump() would throw.
    s.SetString("Bad\xff", "ok\xc3(");
    nlohmann::json j = s.Snapshot();
    EXPECT_TRUE(j["Cash"].is_number_integer());
    EXPECT_TRUE(j["Sensitivity"].is_number_float());
    EXPECT_TRUE(j["PlayersName"].is_string());
    // JSON has no way to write NaN, so the value appears as null but its key is kept.
    EXPECT_TRUE(j["Broken"].is_null());
    std::string dumped;
    ASSERT_NO_THROW(dumped = j.dump());
    // The float 0.03f widened to double would print as 0.029999999329447746. The closing brace in
    // the pattern proves that no digits follow 0.03; it works because keys come out sorted and
    // "Sensitivity" is the last.
    EXPECT_NE(dumped.find("\"Sensitivity\":0.03}"), std::string::npos) << dumped;
    EXPECT_NE(dumped.find("\"Bad\xEF\xBF\xBD\":\"ok\xEF\xBF\xBD(\""), std::string::npos) << dumped;
    // An empty store must give {} and not the null that a default json value holds.
    EXPECT_EQ(PrefStore().Snapshot(), nlohmann::json::object());
}

TEST(PrefStore, InstanceStartsInMemoryAndCanBeOpenedOnDisk) {
    PrefStore& store = PrefStore::Instance();
    EXPECT_EQ(&store, &PrefStore::Instance());
    // The instance is shared by the whole process, so this holds only while every test that opens
    // it on disk also closes it, as this one does at its end.
    EXPECT_FALSE(store.IsPersistent());
    store.SetInt("BeforeOpen", 1);

    TempDir dir;
    ASSERT_TRUE(store.Open(dir.path()));
    EXPECT_FALSE(store.HasKey("BeforeOpen"));  // the file's contents replace the memory store
    EXPECT_EQ(store.FilePath(), dir / PrefStore::kFileName);
    store.SetInt("Cash", 42);
    store.Close();
    EXPECT_FALSE(store.IsPersistent());
    // Close drops the values from memory too; the reopening below shows that the file still has
    // them.
    EXPECT_FALSE(store.HasKey("Cash"));

    ASSERT_TRUE(store.Open(dir.path()));
    EXPECT_EQ(store.GetInt("Cash"), 42);
    store.Close();
}

}  // namespace
}  // namespace nr
