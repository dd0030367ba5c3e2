// Input scripts from fuzzed bytes: a script is parsed or refused with a message, nothing else.
#include <cstdint>
#include <string>

#include "FuzzSetup.h"
#include "platform/input/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    nr::fuzz::SetUpOnce();
    std::string error;
    auto script = nr::InputScript::Parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz.json", &error);
    if (!script && error.empty()) __builtin_trap();  // a refusal always says why
    return 0;
}
