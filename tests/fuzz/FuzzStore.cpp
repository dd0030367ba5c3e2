// The save store opening a file of fuzzed bytes: it is used, or moved aside and a fresh store
// started; either way the store works afterwards.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <spdlog/spdlog.h>

#include "FuzzSetup.h"
#include "platform/store/PrefStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    nr::fuzz::SetUpOnce();
    // The store's errors stay on: when it refuses a file, the log line says why.
    static const bool logErrors = (spdlog::set_level(spdlog::level::err), true);
    (void)logErrors;
    namespace fs = std::filesystem;
    static const fs::path dir = fs::temp_directory_path() / ("nr-fuzz-store-" + std::to_string(::getpid()));
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir);
    {
        std::ofstream out(dir / nr::PrefStore::kFileName, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    nr::PrefStore store;
    // A file of any content never stops the store. (A full disk does, rightly: the store then
    // keeps the file and says so, and this stops with that log line.)
    if (!store.Open(dir)) __builtin_trap();
    (void)store.Snapshot().dump();
    if (!store.SetInt("Cash", 5000) || store.GetInt("Cash") != 5000) __builtin_trap();
    store.Close();
    fs::remove_all(dir, ec);
    return 0;
}
