// Command lines from fuzzed bytes (one argument per line): parsed, or refused with exit code 2
// and a message.
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSetup.h"
#include "platform/app/AppOptions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    nr::fuzz::SetUpOnce();
    std::vector<std::string> args{"nitroridge"};
    std::string cur;
    // Stops at 64 arguments, program name included. The last one pushed leaves cur empty, so the
    // push after the loop cannot exceed the cap.
    for (size_t i = 0; i < size && args.size() < 64; ++i) {
        char c = static_cast<char>(data[i]);
        if (c == '\n') {
            args.push_back(cur);
            cur.clear();
        } else if (c != '\0') {
            cur += c;
        }
    }
    if (!cur.empty()) args.push_back(cur);
    std::vector<char*> argv;
    // These pointers refer into the strings of args, which must not change from here on.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    nr::AppOptions o;
    std::string message;
    int code = nr::ParseCommandLine(static_cast<int>(args.size()), argv.data(), o, message);
    if (code != -1 && code != 0 && code != 2) __builtin_trap();
    if (code == 2 && message.empty()) __builtin_trap();
    // Options are checked only for -1. Writing !(x > 0) also catches a NaN frame time, which x <=
    // 0 would let through.
    if (code == -1 && (!(o.frameDt > 0) || o.seconds < 0 || o.frames < 0)) __builtin_trap();
    return 0;
}
