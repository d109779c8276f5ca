// The mouse's reports through the key decoder: the SGR form, urxvt's and X10's, whole and byte
// by byte, among keys; a report never becomes a keystroke, and the buttons it leaves down are
// those the driver gets.
#include "pc/terminal/keys/mouse_reports.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "pc/terminal/keys/key_decoder.h"
#include "tests/pc/terminal/keys/decoded.h"

namespace {

using mouse_reports::left;
using mouse_reports::middle;
using mouse_reports::right;

// What the driver would be told: "x,y buttons" for each report, in order.
using reports = std::vector<std::string>;

struct decoded_input {
    words keys;
    reports mouse;
};

decoded_input decode_with_mouse(const std::string& bytes, std::size_t piece) {
    key_decoder::state d;
    decoded_input got;
    std::uint16_t out[80];
    mouse_reports::report r[key_decoder::max_mouse_reports];
    const std::size_t step = piece == 0 ? bytes.size() : piece;
    for (std::size_t at = 0; at < bytes.size(); at += step) {
        const std::size_t n = std::min(step, bytes.size() - at);
        const auto* p = reinterpret_cast<const unsigned char*>(bytes.data()) + at;
        const std::size_t k = key_decoder::feed(&d, p, n, out, n + 1);
        got.keys.insert(got.keys.end(), out, out + k);
        const std::size_t m =
            key_decoder::take_mouse_reports(&d, r, key_decoder::max_mouse_reports);
        for (std::size_t i = 0; i < m; ++i) {
            got.mouse.push_back(std::to_string(r[i].x) + "," + std::to_string(r[i].y) + " " +
                                std::to_string(r[i].buttons));
        }
    }
    if (key_decoder::waiting(&d)) {
        const std::size_t k = key_decoder::timeout(&d, out, 1);
        got.keys.insert(got.keys.end(), out, out + k);
    }
    return got;
}

struct mouse_case {
    std::string bytes;
    words keys;
    reports mouse;
};

void expect_mouse(const std::vector<mouse_case>& cases) {
    for (const mouse_case& c : cases) {
        for (std::size_t piece : {0, 1, 2, 5}) {
            SCOPED_TRACE(::testing::PrintToString(c.bytes) + " in pieces of " +
                         std::to_string(piece));
            const decoded_input got = decode_with_mouse(c.bytes, piece);
            EXPECT_EQ(got.keys, c.keys);
            EXPECT_EQ(got.mouse, c.mouse);
        }
    }
}

std::string on(int buttons) { return " " + std::to_string(buttons); }

TEST(MouseReports, SgrPressesMovementsAndReleases) {
    expect_mouse({
        {CSI "<0;1;1M", {}, {"0,0" + on(left)}},
        {CSI "<0;12;5M" CSI "<0;12;5m", {}, {"11,4" + on(left), "11,4" + on(0)}},
        {CSI "<2;80;25M", {}, {"79,24" + on(right)}},
        {CSI "<1;3;3M", {}, {"2,2" + on(middle)}},
        // A drag: the press, movements with the button's code plus 32, the release.
        {CSI "<0;5;5M" CSI "<32;6;5M" CSI "<32;7;6M" CSI "<0;7;6m",
         {},
         {"4,4" + on(left), "5,4" + on(left), "6,5" + on(left), "6,5" + on(0)}},
        // Two buttons down, let go one at a time.
        {CSI "<0;2;2M" CSI "<2;2;2M" CSI "<0;2;2m" CSI "<2;2;2m",
         {},
         {"1,1" + on(left), "1,1" + on(left | right), "1,1" + on(right), "1,1" + on(0)}},
        // Shift, Meta and Ctrl held change nothing of the buttons.
        {CSI "<4;1;1M" CSI "<16;1;1m", {}, {"0,0" + on(left), "0,0" + on(0)}},
        // The wheel moves the position and nothing held; a movement with no button (any-event
        // tracking) says none is down.
        {CSI "<64;9;9M" CSI "<65;9;9M", {}, {"8,8" + on(0), "8,8" + on(0)}},
        {CSI "<0;1;1M" CSI "<35;4;4M", {}, {"0,0" + on(left), "3,3" + on(0)}},
        // A movement names a button held even where its press was not seen.
        {CSI "<34;4;4M", {}, {"3,3" + on(right)}},
        // Past column 223, where X10's bytes end.
        {CSI "<0;300;40M", {}, {"299,39" + on(left)}},
    });
}

TEST(MouseReports, OlderFormsOfUrxvtAndX10) {
    expect_mouse({
        {CSI "32;1;1M", {}, {"0,0" + on(left)}},
        {CSI "32;12;5M" CSI "35;12;5M", {}, {"11,4" + on(left), "11,4" + on(0)}},
        {CSI "64;13;5M", {}, {"12,4" + on(left)}},  // a movement with the left button
        {CSI "M !!", {}, {"0,0" + on(left)}},
        {CSI "M\"+%" CSI "M#+%", {}, {"10,4" + on(right), "10,4" + on(0)}},
        {CSI "M@,%", {}, {"11,4" + on(left)}},
        // Bytes from 80h up are cells past 95, whatever the locale.
        {CSI "M \xA0!", {}, {"127,0" + on(left)}},
    });
}

TEST(MouseReports, AreNeverKeysAndLeaveTheKeysAroundThemAlone) {
    expect_mouse({
        {"a" CSI "<0;2;3M"
         "b",
         {0x1E61, 0x3062},
         {"1,2" + on(left)}},
        {CSI "A" CSI "<0;2;3m"
             "\r",
         {0x48E0, 0x1C0D},
         {"1,2" + on(0)}},
        {CSI "M !!" CSI "B", {0x50E0}, {"0,0" + on(left)}},
        // X10's bytes are taken whatever they are: an ESC or a letter among them is no key.
        {CSI "M\x1b\x1b\x1b"
             "x",
         {0x2D78},
         {}},
        {CSI "M a["
             "x",
         {0x2D78},
         {"64,58" + on(left)}},
    });
}

// What the decoder drops: a report with a part missing, or one cut off, yields no key either.
TEST(MouseReports, BrokenReportsAreDroppedWhole) {
    expect_mouse({
        {CSI "<0;1M", {}, {}},
        {CSI "<0;0;0M", {}, {}},  // coordinates begin at 1
        {CSI "<0;1;1;1M", {}, {}},
        {CSI "<0:1;1;1M", {}, {}},
        {CSI "<0;1;1", {}, {}},
        {CSI "M !", {}, {}},
        {CSI "12;1;1M", {}, {}},  // below 32: not urxvt's
    });
}

// The keys and the reports as the PC is handed them, one list in the order they came: "key
// XXXX" for a keystroke word, "x,y buttons" for a report.
std::vector<std::string> decode_in_order(const std::string& bytes, std::size_t piece) {
    key_decoder::state d;
    std::vector<std::string> got;
    input_events::event out[80];
    const std::size_t step = piece == 0 ? bytes.size() : piece;
    for (std::size_t at = 0; at < bytes.size(); at += step) {
        const std::size_t n = std::min(step, bytes.size() - at);
        const auto* p = reinterpret_cast<const unsigned char*>(bytes.data()) + at;
        const std::size_t k = key_decoder::feed_events(&d, p, n, out, n + 1);
        for (std::size_t i = 0; i < k; ++i) {
            char text[16];
            if (out[i].what == input_events::event::kind::key) {
                std::snprintf(text, sizeof text, "key %04X", out[i].word);
            } else {
                std::snprintf(text, sizeof text, "%d,%d %d", out[i].column, out[i].row,
                              out[i].buttons);
            }
            got.emplace_back(text);
        }
    }
    return got;
}

// Keys, clicks and drags interleaved: in one read, and cut across reads at every byte and in
// pieces that end inside a report, the PC is handed them in the order they were sent.
TEST(MouseReports, KeysAndReportsComeInTheOrderTheyWereSent) {
    struct order_case {
        std::string bytes;
        std::vector<std::string> events;
    };
    const std::vector<order_case> cases = {
        {CSI "B" CSI "C" CSI "<0;16;8M" CSI "<0;16;8m\r" CSI "C\r",
         {"key 50E0", "key 4DE0", "15,7 1", "15,7 0", "key 1C0D", "key 4DE0", "key 1C0D"}},
        {CSI "<0;12;4M" CSI "<0;12;4m\r" CSI "<0;14;6M" CSI "<0;14;6m",
         {"11,3 1", "11,3 0", "key 1C0D", "13,5 1", "13,5 0"}},
        {CSI "C" CSI "<0;12;3M" CSI "<32;13;3M" "a" CSI "<32;14;3M" CSI "<0;14;3m\r",
         {"key 4DE0", "11,2 1", "12,2 1", "key 1E61", "13,2 1", "13,2 0", "key 1C0D"}},
        {"x" CSI "M !!" "y" CSI "M#!!" "z",
         {"key 2D78", "0,0 1", "key 1579", "0,0 0", "key 2C7A"}},
    };
    for (const order_case& c : cases) {
        for (std::size_t piece : {0, 1, 2, 3, 7, 11}) {
            SCOPED_TRACE(::testing::PrintToString(c.bytes) + " in pieces of " +
                         std::to_string(piece));
            EXPECT_EQ(decode_in_order(c.bytes, piece), c.events);
        }
    }
}

TEST(MouseReports, AStopForgetsTheButtonsHeld) {
    key_decoder::state d;
    const std::string press = CSI "<0;1;1M";
    key_decoder::feed(&d, reinterpret_cast<const unsigned char*>(press.data()), press.size(),
                      nullptr, 0);
    EXPECT_EQ(d.mouse_buttons, left);
    key_decoder::forget_keys_held(&d);
    EXPECT_EQ(d.mouse_buttons, 0);
}

}  // namespace
