// Fuzzes the web front's key events: any run of key downs and ups, of the keys a browser names and
// of names no browser sends, with any character and locks. It must never crash, no release types
// but Alt's (the character code entered on the keypad), a key that types is one the browser is kept from, and the shift flags always agree with
// themselves: Ctrl and Alt in the standard byte exactly when a left or right one is held, and
// nothing held once the focus is lost.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "pc/web/web_keys.h"

namespace {

const char* const codes[] = {
    "ShiftLeft", "ShiftRight", "ControlLeft", "ControlRight", "AltLeft", "AltRight",
    "CapsLock", "NumLock", "ScrollLock", "PrintScreen", "KeyA", "KeyZ", "Digit0", "Digit9",
    "Minus", "Equal", "BracketLeft", "Backslash", "Quote", "Slash", "Space", "Enter",
    "Backspace", "Escape", "Tab", "F1", "F10", "F11", "F12", "ArrowUp", "Home", "Delete",
    "Insert", "Numpad0", "Numpad5", "Numpad9", "NumpadDecimal", "NumpadEnter", "NumpadDivide",
    "IntlBackslash", "MetaLeft", "Key", "Digit", "KeyAB", "",
};

void fail(const char* what, const std::string& code) {
    std::fprintf(stderr, "%s (key %s)\n", what, code.c_str());
    std::abort();
}

void check_flags(const web_keys::state& s, const std::string& code) {
    const std::uint16_t flags = web_keys::shift_flags(s);
    const unsigned high = flags >> 8;
    if (((flags & 0x04) != 0) != ((high & 0x05) != 0)) fail("Ctrl bit and Ctrl keys differ", code);
    if (((flags & 0x08) != 0) != ((high & 0x0A) != 0)) fail("Alt bit and Alt keys differ", code);
    if (flags & 0x80) fail("the Insert bit is the PC's own", code);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    web_keys::state s;
    while (in.remaining_bytes() > 0) {
        std::string code = in.ConsumeBool()
                               ? codes[in.ConsumeIntegralInRange<std::size_t>(
                                     0, sizeof codes / sizeof codes[0] - 1)]
                               : in.ConsumeRandomLengthString(12);
        const bool down = in.ConsumeBool();
        const std::uint32_t character = in.ConsumeIntegralInRange<std::uint32_t>(0, 0x10FFFF);
        const unsigned locks = in.ConsumeIntegralInRange<unsigned>(0, 15);
        if (in.ConsumeIntegralInRange<int>(0, 15) == 0) {
            web_keys::forget_keys_held(&s);
            if (web_keys::shift_flags(s) & 0xFF0F) fail("keys still held after a lost focus", code);
        }
        const web_keys::result r = web_keys::key_event(&s, code.c_str(), down, character, locks);
        // Only the release of Alt types: the character code entered on the keypad.
        if (!down && r.word != 0 && (r.word >> 8 != 0 || code.rfind("Alt", 0) != 0)) {
            fail("a release typed", code);
        }
        if (r.word != 0 && !r.for_the_pc) fail("a key typed but the browser acts on it too", code);
        check_flags(s, code);
    }
    return 0;
}
