// The link form: raw deflate through zlib, base64url by hand.
#include "zokboards/board_link.h"

#include <zlib.h>

#include <cstdio>
#include <cstring>

namespace {

// link_to_boards counts this mark as 3 characters, in its compare and again where it cuts off the
// body, so a mark of another length means changing both.
const char mark[] = "#b=";
const char version = '1';
// A character's place is its 6-bit value, with '-' for 62 and '_' for 63. to_base64url indexes the
// table and from_base64url searches it, so a new order would break every link already given out.
const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
const char blanks[] = " \t\r\n";

// The 50 head bytes come first, then the ten boards, 2050 bytes in all. link_to_boards copies them
// back in this same order.
std::string file_bytes(const boards_in_file& b) {
    return std::string(reinterpret_cast<const char*>(b.head), head_size) +
           std::string(reinterpret_cast<const char*>(b.boards), board_count * board_size);
}

// Compresses the whole input in one call. An empty result means that zlib failed, since even empty
// input gives a stream of some bytes.
std::string squeezed(const std::string& bytes) {
    z_stream z{};
    // Raw deflate (negative window bits): no zlib header or checksum, as the browser's
    // "deflate-raw" reads and writes it.
    if (deflateInit2(&z, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY) != Z_OK) return "";
    // The bound depends on the settings given to deflateInit2, so it is asked for afterwards. With
    // that much room a single Z_FINISH call can reach the end of the stream.
    std::string out(deflateBound(&z, static_cast<uLong>(bytes.size())), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    z.avail_in = static_cast<uInt>(bytes.size());
    z.next_out = reinterpret_cast<Bytef*>(&out[0]);
    z.avail_out = static_cast<uInt>(out.size());
    int result = deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return result == Z_STREAM_END ? out : "";
}

// Each 3 bytes become 4 characters, and a shorter last group of n bytes becomes n + 1, without
// padding. The single byte 4Dh gives the group 4D0000h, whose top two sixes of bits are 19 and 16:
// "TQ".
std::string to_base64url(const std::string& bytes) {
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        std::size_t n = bytes.size() - i < 3 ? bytes.size() - i : 3;
        unsigned long group = 0;
        for (std::size_t k = 0; k < 3; ++k) {
            // Absent bytes count as zero, so the group is 24 bits wide in every case and the
            // shifts below stay the same. The cast keeps a byte above 7Fh from spreading its sign
            // over the group.
            group = group << 8 | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
        }
        for (std::size_t k = 0; k <= n; ++k) out += alphabet[(group >> (18 - 6 * k)) & 0x3F];
    }
    return out;
}

// For messages: a blank, a control character or a byte from 7Fh up is shown as \xHH, so that it
// can be seen.
std::string shown_character(char c) {
    if (c > ' ' && c < 0x7F) return std::string("'") + c + "'";
    char hex[8];
    std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned char>(c));
    return hex;
}

// The bits left over after the last whole byte are dropped, as the browser's atob drops them.
bool from_base64url(const std::string& text, std::string* bytes, std::string* why) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        // strchr also finds the zero that ends the alphabet, so a zero byte in the text needs its
        // own test. The decoding loop below relies on every character having passed here.
        if (!std::strchr(alphabet, text[i]) || text[i] == '\0') {
            *why = shown_character(text[i]) + " at place " + std::to_string(i + 1) +
                   " of its base64url is no base64url character";
            return false;
        }
    }
    // Two characters left over carry one byte and three carry two, but a single one has only 6
    // bits.
    if (text.size() % 4 == 1) {
        *why = "cut short: its base64url (" + std::to_string(text.size()) +
               " characters) ends inside a byte";
        return false;
    }
    unsigned long bits = 0;
    int count = 0;
    for (char c : text) {
        bits =
            (bits << 6 | static_cast<unsigned long>(std::strchr(alphabet, c) - alphabet)) & 0xFFFF;
        // At most 6 bits wait from the round before, so count never passes 12 and the 16 bits kept
        // are enough. For "TQ", T leaves 6 bits; Q makes them 12 (4D0h), of which the upper 8 are
        // 4Dh, and 4 stay behind.
        count += 6;
        if (count >= 8) {
            count -= 8;
            *bytes += static_cast<char>((bits >> count) & 0xFF);
        }
    }
    return true;
}

// Inflates into a buffer one byte longer than a working file: a stream that fills it holds more,
// and is not read further.
bool inflated(const std::string& packed, std::string* bytes, std::string* why) {
    z_stream z{};
    if (inflateInit2(&z, -15) != Z_OK) {
        *why = "zlib could not start inflating";
        return false;
    }
    std::string out(board_set_size + 1, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    z.avail_in = static_cast<uInt>(packed.size());
    z.next_out = reinterpret_cast<Bytef*>(&out[0]);
    z.avail_out = static_cast<uInt>(out.size());
    int result = inflate(&z, Z_FINISH);
    // What the checks below need is taken out of z before inflateEnd releases the stream.
    std::size_t length = z.total_out;
    bool rest = z.avail_in > 0;
    std::string zlib_says = z.msg ? z.msg : "";
    inflateEnd(&z);
    // Tested before the result codes: a full buffer also ends in Z_BUF_ERROR, which would
    // otherwise be told as a stream cut short.
    if (length > board_set_size) {
        *why = "it inflates past the 2050 bytes of a working file (not read further)";
    } else if (result == Z_DATA_ERROR) {
        *why = "its bytes are not a deflate stream (" + zlib_says + ")";
    } else if (result == Z_BUF_ERROR || result == Z_OK) {
        *why = "cut short: its deflate stream ends before its last block";
    } else if (result != Z_STREAM_END) {
        *why = "zlib could not inflate it";
    } else if (rest) {
        *why = "bytes follow the end of its deflate stream";
    } else if (length != board_set_size) {
        *why =
            "it inflates to " + std::to_string(length) + " bytes, not the 2050 of a working file";
    } else {
        out.resize(length);
        *bytes = out;
        return true;
    }
    return false;
}

}  // namespace

// The kind of the file does not go into the link, so a pack file's link reads back as a working
// file.
std::string boards_to_link(const boards_in_file& boards) {
    return mark + std::string(1, version) + to_base64url(squeezed(file_bytes(boards)));
}

// Only the opening counts. A web address without boards is still taken as a link, so that
// link_to_boards can say what it lacks.
bool looks_like_link(const std::string& text) {
    std::string::size_type start = text.find_first_not_of(blanks);
    if (start == std::string::npos) return false;
    for (const char* opening : {mark, "http://", "https://"}) {
        if (text.compare(start, std::strlen(opening), opening) == 0) return true;
    }
    return false;
}

bool link_to_boards(const std::string& text, boards_in_file* out, std::string* why) {
    std::string::size_type start = text.find_first_not_of(blanks);
    std::string::size_type end = text.find_last_not_of(blanks);
    // A text of blanks alone becomes an empty link, which then fails for want of a fragment; end
    // is used only when start was found.
    std::string link = start == std::string::npos ? "" : text.substr(start, end - start + 1);
    std::string::size_type fragment = link.find('#');
    if (fragment == std::string::npos || link.compare(fragment, 3, mark) != 0) {
        *why = "the link has no fragment #b=, so no boards";
        return false;
    }
    std::string body = link.substr(fragment + 3);
    if (body.empty()) {
        *why = "the link ends at #b=: it holds nothing";
        return false;
    }
    if (body[0] != version) {
        *why = "its form, version " + shown_character(body[0]) +
               ", is not one this zokboards knows (1)";
        return false;
    }
    std::string packed, bytes;
    // The second step runs only if the first succeeded, so why tells of the step that failed, and
    // out is still untouched.
    if (!from_base64url(body.substr(1), &packed, why) || !inflated(packed, &bytes, why)) {
        return false;
    }
    out->kind = file_kind::working;
    out->number = 0;
    // inflated succeeds only with exactly 2050 bytes, so both copies have all they read.
    std::memcpy(out->head, bytes.data(), head_size);
    std::memcpy(out->boards, bytes.data() + head_size, board_count * board_size);
    return true;
}
