// Fuzzes the key decoder: any bytes, split into feeds anywhere, with time-outs anywhere, with
// the kitty keyboard protocol off or on. It must never crash nor write past the room it is
// given, every word must be one a key can give (a mouse report never is), every mouse report a
// cell and buttons the driver can take, and the split into feeds must change neither the words,
// the mouse reports, nor the shift flags they leave.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "pc/terminal/keys/key_decoder.h"

namespace {

using words = std::vector<std::uint16_t>;
using mouse_list = std::vector<mouse_reports::report>;

// What the decoder has of the mouse since the last look, checked and appended to *out.
void take_mouse_checked(key_decoder::state* d, mouse_list* out) {
    mouse_reports::report r[key_decoder::max_mouse_reports];
    const std::size_t n = key_decoder::take_mouse_reports(d, r, key_decoder::max_mouse_reports);
    for (std::size_t i = 0; i < n; ++i) {
        if (r[i].x < 0 || r[i].y < 0 || (r[i].buttons & ~7u) != 0) {
            fprintf(stderr, "a mouse report at %d,%d with buttons %02Xh\n", r[i].x, r[i].y,
                    r[i].buttons);
            abort();
        }
        out->push_back(r[i]);
    }
}

bool same_reports(const mouse_list& a, const mouse_list& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].x != b[i].x || a[i].y != b[i].y || a[i].buttons != b[i].buttons) return false;
    }
    return true;
}

constexpr std::uint16_t guard_word = 0xDEAD;

// Feeds bytes into room for capacity words with a guard word behind, checking the bound the
// header promises and that nothing lands past the room.
std::size_t feed_checked(key_decoder::state* d, const unsigned char* bytes, std::size_t count,
                         std::size_t capacity, words* out) {
    std::vector<std::uint16_t> room(capacity + 1, guard_word);
    std::size_t n = key_decoder::feed(d, bytes, count, room.data(), capacity);
    if (n > capacity || n > count + 1 || room[capacity] != guard_word) {
        fprintf(stderr, "feed of %zu bytes into room for %zu gave %zu words\n", count, capacity, n);
        abort();
    }
    out->insert(out->end(), room.begin(), room.begin() + static_cast<long>(n));
    return n;
}

void timeout_checked(key_decoder::state* d, std::size_t capacity, words* out) {
    std::vector<std::uint16_t> room(capacity + 1, guard_word);
    std::size_t n = key_decoder::timeout(d, room.data(), capacity);
    if (n > 1 || n > capacity || room[capacity] != guard_word || key_decoder::waiting(d)) {
        fprintf(stderr, "time-out gave %zu words or left bytes pending\n", n);
        abort();
    }
    out->insert(out->end(), room.begin(), room.begin() + static_cast<long>(n));
}

key_decoder::state fresh_decoder(bool kitty) {
    key_decoder::state d;
    d.kitty_keyboard = kitty;
    return d;
}

// Everything one byte string yields, in one feed and a closing time-out; the shift flags left
// into *flags, the mouse reports into *mouse.
words decode_whole(const std::string& bytes, bool kitty = false, std::uint16_t* flags = nullptr,
                   mouse_list* mouse = nullptr) {
    key_decoder::state d = fresh_decoder(kitty);
    words out;
    feed_checked(&d, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                 bytes.size() + 1, &out);
    timeout_checked(&d, 1, &out);
    if (flags != nullptr) *flags = key_decoder::shift_flags(&d);
    mouse_list reports;
    take_mouse_checked(&d, &reports);
    if (mouse != nullptr) *mouse = reports;
    return out;
}

// The words a key can give: what the decoder makes of every sequence form that terminals send
// (with and without an Alt ESC in front, with every xterm modifier), of ESC and any byte, and of
// single bytes, together with the code page 437 characters (scan code 00h) of UTF-8 input.
std::set<std::uint16_t> key_words() {
    std::set<std::uint16_t> known;
    auto take = [&known](const std::string& s) {
        for (std::uint16_t w : decode_whole(s)) known.insert(w);
    };
    for (int c = 1; c < 256; ++c) known.insert(static_cast<std::uint16_t>(c));
    for (int b = 0; b < 128; ++b) {
        take(std::string(1, static_cast<char>(b)));
        take(std::string("\x1b") + static_cast<char>(b));
    }
    take("\x1b");
    take("\x1b\x1b");
    for (const char* alt : {"", "\x1b"}) {
        const std::string csi = std::string(alt) + "\x1b[";
        const std::string ss3 = std::string(alt) + "\x1bO";
        for (int n = 0; n <= 40; ++n) {
            const std::string num = std::to_string(n);
            for (const char* end : {"~", "$", "^", "@"}) take(csi + num + end);
            for (int m = 1; m <= 16; ++m) take(csi + num + ";" + std::to_string(m) + "~");
        }
        for (int f = 0x40; f <= 0x7E; ++f) {
            const std::string fin(1, static_cast<char>(f));
            take(csi + fin);
            take(ss3 + fin);
            take(csi + "[" + fin);
            for (int m = 1; m <= 16; ++m) {
                const std::string mod = std::to_string(m);
                take(csi + "1;" + mod + fin);
                take(ss3 + "1;" + mod + fin);
                take(ss3 + mod + fin);
            }
        }
    }
    // The kitty keyboard protocol's events: every key number of the main block and the private-use
    // area, with Shift, Alt and Ctrl and the locks. Its legacy forms, its text and its alternates
    // give words of the forms above.
    std::vector<int> modifiers;
    for (int locks : {0, 64, 128, 192}) {
        for (int held = 0; held < 8; ++held) modifiers.push_back(1 + locks + held);
    }
    for (int code = 0; code < 57461; code = code == 255 ? 57344 : code + 1) {
        for (int m : modifiers) {
            const std::string event =
                "\x1b[" + std::to_string(code) + ";" + std::to_string(m) + "u";
            for (std::uint16_t w : decode_whole(event, true)) known.insert(w);
        }
    }
    return known;
}

const std::set<std::uint16_t>& allowed() {
    static const std::set<std::uint16_t> set = key_words();
    return set;
}

void check_known(const words& got, const char* how) {
    for (std::uint16_t w : got) {
        if (!allowed().count(w)) {
            fprintf(stderr, "%s: word %04Xh is no key's\n", how, w);
            abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    // The plan (feed lengths, time-outs, room) is taken from the end, the bytes are the rest.
    const std::uint64_t plan_seed = in.ConsumeIntegral<std::uint64_t>();
    const std::string bytes = in.ConsumeRemainingBytesAsString();
    const unsigned char* b = reinterpret_cast<const unsigned char*>(bytes.data());
    // The plan's top bit: a terminal with the kitty keyboard protocol.
    const bool kitty = (plan_seed >> 63) != 0;

    std::uint16_t whole_flags = 0;
    mouse_list whole_mouse;
    const words whole = decode_whole(bytes, kitty, &whole_flags, &whole_mouse);
    check_known(whole, "one feed");

    // Feeds of any length: the same words, one byte or many at a time.
    std::uint64_t plan = plan_seed;
    auto next = [&plan](unsigned range) {
        plan = plan * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<unsigned>((plan >> 33) % range);
    };
    {
        key_decoder::state d = fresh_decoder(kitty);
        words split;
        mouse_list split_mouse;
        for (std::size_t at = 0; at < bytes.size();) {
            std::size_t len = 1 + next(plan_seed & 1 ? 3 : 17);
            if (len > bytes.size() - at) len = bytes.size() - at;
            feed_checked(&d, b + at, len, len + 1, &split);
            take_mouse_checked(&d, &split_mouse);
            at += len;
        }
        timeout_checked(&d, 1, &split);
        take_mouse_checked(&d, &split_mouse);
        // One feed keeps only so many reports; fewer than that must all come the same either way.
        if (whole_mouse.size() < key_decoder::max_mouse_reports &&
            !same_reports(split_mouse, whole_mouse)) {
            fprintf(stderr, "a split into feeds changed the mouse reports (%zu against %zu)\n",
                    split_mouse.size(), whole_mouse.size());
            abort();
        }
        if (split != whole) {
            fprintf(stderr, "a split into feeds changed the words (%zu against %zu)\n",
                    split.size(), whole.size());
            abort();
        }
        if (key_decoder::shift_flags(&d) != whole_flags) {
            fprintf(stderr, "a split into feeds changed the shift flags (%04Xh against %04Xh)\n",
                    key_decoder::shift_flags(&d), whole_flags);
            abort();
        }
    }

    // The keys and reports in the order they came, in feeds of any length: the same words and
    // the same reports as the two ways apart, and never past the room.
    {
        key_decoder::state d = fresh_decoder(kitty);
        words keys;
        mouse_list reports;
        for (std::size_t at = 0; at < bytes.size();) {
            std::size_t len = 1 + next(plan_seed & 1 ? 3 : 17);
            if (len > bytes.size() - at) len = bytes.size() - at;
            std::vector<input_events::event> room(len + 2);
            room[len + 1].word = guard_word;
            const std::size_t n = key_decoder::feed_events(&d, b + at, len, room.data(), len + 1);
            if (n > len + 1 || room[len + 1].word != guard_word) {
                fprintf(stderr, "feed of %zu bytes gave %zu events\n", len, n);
                abort();
            }
            for (std::size_t i = 0; i < n; ++i) {
                const input_events::event& e = room[i];
                if (e.what == input_events::event::kind::key) {
                    keys.push_back(e.word);
                } else {
                    mouse_reports::report r;
                    r.x = e.column;
                    r.y = e.row;
                    r.buttons = e.buttons;
                    reports.push_back(r);
                }
            }
            at += len;
        }
        timeout_checked(&d, 1, &keys);
        if (keys != whole) {
            fprintf(stderr, "the events' keys differ from the words (%zu against %zu)\n",
                    keys.size(), whole.size());
            abort();
        }
        // An event holds a cell up to 255, as the driver keeps it.
        mouse_list clamped = whole_mouse;
        for (mouse_reports::report& r : clamped) {
            if (r.x > 255) r.x = 255;
            if (r.y > 255) r.y = 255;
        }
        if (whole_mouse.size() < key_decoder::max_mouse_reports &&
            !same_reports(reports, clamped)) {
            fprintf(stderr, "the events' reports differ (%zu against %zu)\n", reports.size(),
                    whole_mouse.size());
            abort();
        }
    }

    // Time-outs anywhere, and room that may be too small: only known words, never past the room.
    {
        key_decoder::state d = fresh_decoder(kitty);
        words got;
        for (std::size_t at = 0; at < bytes.size();) {
            std::size_t len = 1 + next(9);
            if (len > bytes.size() - at) len = bytes.size() - at;
            feed_checked(&d, b + at, len, next(4), &got);
            at += len;
            if (next(3) == 0) timeout_checked(&d, next(2), &got);
        }
        timeout_checked(&d, 1, &got);
        check_known(got, "feeds with time-outs");
    }
    return 0;
}
