/*
 * Translates between key codes and their names in both directions from one static table. Going
 * from key to name indexes the table by the key's numeric value; going from name to key searches a
 * hash map built from the same rows plus a few aliases. Stored names and queried names pass
 * through the same normalisation, which is what lets different spellings meet.
 */
#include "platform/input/KeyNames.h"

#include <cctype>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace nr {

namespace {

struct KeyNameRow {
    KeyCode key;
    const char* enumName;
    const char* sdlName;  // null when SDL has no name of its own
};

// clang-format off
#define NR_KEY(k, sdl) {KeyCode::k, #k, sdl}
// Rows must stand in the order of the KeyCode enumerators, because Name and EnumName use the key's
// value as the row index. The assertion below compares only the counts, so two swapped rows would
// still compile and exchange their names.
const KeyNameRow kRows[] = {
    NR_KEY(None, nullptr),
    NR_KEY(Backspace, "Backspace"), NR_KEY(Tab, "Tab"), NR_KEY(Return, "Return"), NR_KEY(Escape, "Escape"),
    NR_KEY(Space, "Space"), NR_KEY(Delete, "Delete"), NR_KEY(Insert, "Insert"), NR_KEY(Home, "Home"),
    NR_KEY(End, "End"), NR_KEY(PageUp, "PageUp"), NR_KEY(PageDown, "PageDown"),
    NR_KEY(UpArrow, "Up"), NR_KEY(DownArrow, "Down"), NR_KEY(LeftArrow, "Left"), NR_KEY(RightArrow, "Right"),
    NR_KEY(Alpha0, "0"), NR_KEY(Alpha1, "1"), NR_KEY(Alpha2, "2"), NR_KEY(Alpha3, "3"), NR_KEY(Alpha4, "4"),
    NR_KEY(Alpha5, "5"), NR_KEY(Alpha6, "6"), NR_KEY(Alpha7, "7"), NR_KEY(Alpha8, "8"), NR_KEY(Alpha9, "9"),
    NR_KEY(A, "A"), NR_KEY(B, "B"), NR_KEY(C, "C"), NR_KEY(D, "D"), NR_KEY(E, "E"), NR_KEY(F, "F"),
    NR_KEY(G, "G"), NR_KEY(H, "H"), NR_KEY(I, "I"), NR_KEY(J, "J"), NR_KEY(K, "K"), NR_KEY(L, "L"),
    NR_KEY(M, "M"), NR_KEY(N, "N"), NR_KEY(O, "O"), NR_KEY(P, "P"), NR_KEY(Q, "Q"), NR_KEY(R, "R"),
    NR_KEY(S, "S"), NR_KEY(T, "T"), NR_KEY(U, "U"), NR_KEY(V, "V"), NR_KEY(W, "W"), NR_KEY(X, "X"),
    NR_KEY(Y, "Y"), NR_KEY(Z, "Z"),
    NR_KEY(F1, "F1"), NR_KEY(F2, "F2"), NR_KEY(F3, "F3"), NR_KEY(F4, "F4"), NR_KEY(F5, "F5"),
    NR_KEY(F6, "F6"), NR_KEY(F7, "F7"), NR_KEY(F8, "F8"), NR_KEY(F9, "F9"), NR_KEY(F10, "F10"),
    NR_KEY(F11, "F11"), NR_KEY(F12, "F12"),
    NR_KEY(LeftShift, "Left Shift"), NR_KEY(RightShift, "Right Shift"), NR_KEY(LeftControl, "Left Ctrl"),
    NR_KEY(RightControl, "Right Ctrl"), NR_KEY(LeftAlt, "Left Alt"), NR_KEY(RightAlt, "Right Alt"),
    NR_KEY(CapsLock, "CapsLock"),
    NR_KEY(Minus, "-"), NR_KEY(Equals, "="), NR_KEY(LeftBracket, "["), NR_KEY(RightBracket, "]"),
    NR_KEY(Semicolon, ";"), NR_KEY(Quote, "'"), NR_KEY(Comma, ","), NR_KEY(Period, "."), NR_KEY(Slash, "/"),
    NR_KEY(Backslash, "\\"), NR_KEY(BackQuote, "`"), NR_KEY(Pause, "Pause"),
    NR_KEY(Keypad0, "Keypad 0"), NR_KEY(Keypad1, "Keypad 1"), NR_KEY(Keypad2, "Keypad 2"),
    NR_KEY(Keypad3, "Keypad 3"), NR_KEY(Keypad4, "Keypad 4"), NR_KEY(Keypad5, "Keypad 5"),
    NR_KEY(Keypad6, "Keypad 6"), NR_KEY(Keypad7, "Keypad 7"), NR_KEY(Keypad8, "Keypad 8"),
    NR_KEY(Keypad9, "Keypad 9"), NR_KEY(KeypadEnter, "Keypad Enter"), NR_KEY(KeypadPlus, "Keypad +"),
    NR_KEY(KeypadMinus, "Keypad -"), NR_KEY(KeypadMultiply, "Keypad *"), NR_KEY(KeypadDivide, "Keypad /"),
    NR_KEY(KeypadPeriod, "Keypad ."),
    NR_KEY(Mouse0, nullptr), NR_KEY(Mouse1, nullptr), NR_KEY(Mouse2, nullptr), NR_KEY(Mouse3, nullptr),
    NR_KEY(Mouse4, nullptr), NR_KEY(Mouse5, nullptr), NR_KEY(Mouse6, nullptr),
    NR_KEY(JoystickButton0, nullptr), NR_KEY(JoystickButton1, nullptr), NR_KEY(JoystickButton2, nullptr),
    NR_KEY(JoystickButton3, nullptr), NR_KEY(JoystickButton4, nullptr), NR_KEY(JoystickButton5, nullptr),
    NR_KEY(JoystickButton6, nullptr), NR_KEY(JoystickButton7, nullptr), NR_KEY(JoystickButton8, nullptr),
    NR_KEY(JoystickButton9, nullptr), NR_KEY(JoystickButton10, nullptr), NR_KEY(JoystickButton11, nullptr),
    NR_KEY(JoystickButton12, nullptr), NR_KEY(JoystickButton13, nullptr), NR_KEY(JoystickButton14, nullptr),
    NR_KEY(JoystickButton15, nullptr), NR_KEY(JoystickButton16, nullptr), NR_KEY(JoystickButton17, nullptr),
    NR_KEY(JoystickButton18, nullptr), NR_KEY(JoystickButton19, nullptr),
};
// clang-format on
#undef NR_KEY

static_assert(sizeof(kRows) / sizeof(kRows[0]) == kKeyCodeCount, "every key code needs a name row");

// Reduces a name to its lookup form: "Left Shift", "left_shift" and "LeftShift" all become
// "leftshift". Punctuation is kept, so "Keypad +" and "Keypad -" stay distinct.
std::string Normalise(std::string_view name) {
    std::string out;
    out.reserve(name.size());
    for (char c : name) {
        if (c == ' ' || c == '_') continue;
        // The cast to unsigned char is needed because std::tolower is undefined for negative
        // values, which bytes outside ASCII can have where char is signed.
        out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    return out;
}

const std::unordered_map<std::string, KeyCode>& Lookup() {
    // Built on the first call and then shared; initialisation of a function-local static is
    // thread-safe.
    static const std::unordered_map<std::string, KeyCode> table = [] {
        std::unordered_map<std::string, KeyCode> t;
        for (const KeyNameRow& r : kRows) {
            // None gets no entry, so looking up "None" misses and reaches the same KeyCode::None
            // through FromName's fallback.
            if (r.key == KeyCode::None) continue;
            // emplace leaves an existing entry alone, so the first row to claim a name keeps it.
            // Rows whose two names normalise alike, such as Tab, simply add one entry.
            t.emplace(Normalise(r.enumName), r.key);
            if (r.sdlName) t.emplace(Normalise(r.sdlName), r.key);
        }
        const std::pair<const char*, KeyCode> aliases[] = {
            {"enter", KeyCode::Return},
            {"esc", KeyCode::Escape},
            {"back", KeyCode::Escape},
            {"ac back", KeyCode::Escape},
            {"left control", KeyCode::LeftControl},
            {"right control", KeyCode::RightControl},
            {"page up", KeyCode::PageUp},
            {"page down", KeyCode::PageDown},
        };
        // "page up" and "left control" normalise to names the rows already added, so they change
        // nothing; "enter", "esc", "back" and "ac back" are new entries.
        for (auto& [n, k] : aliases) t.emplace(Normalise(n), k);
        return t;
    }();
    return table;
}

}  // namespace

KeyCode KeyNames::FromName(const std::string& name) {
    auto& t = Lookup();
    auto it = t.find(Normalise(name));
    return it == t.end() ? KeyCode::None : it->second;
}

std::string KeyNames::Name(KeyCode key) {
    int i = static_cast<int>(key);
    // Count, or a value cast from an out-of-range number, would otherwise read past the table.
    if (i < 0 || i >= kKeyCodeCount) return "None";
    return kRows[i].sdlName ? kRows[i].sdlName : kRows[i].enumName;
}

const char* KeyNames::EnumName(KeyCode key) {
    int i = static_cast<int>(key);
    if (i < 0 || i >= kKeyCodeCount) return "None";
    return kRows[i].enumName;
}

}  // namespace nr
