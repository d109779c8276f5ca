// The libtickit peer: the editor's screen drawn the library's way, from the root window's expose
// handler into its render buffer; a key changes the state and exposes what it changed, which
// tickit's event loop then flushes. Its keys are tickit's key events ("Up", "F3", "M-x").
#include <tickit.h>

#include <cstring>

#include "bench/peers/peer_editor.h"

namespace {

// These live at file scope because both handlers are bound with a null user pointer: on_key
// changes them and on_expose reads them. The editor's constructor therefore runs before main, and
// it reads the working directory of that moment.
peer::editor editor;
Tickit* tickit = nullptr;
TickitPen* field_pen = nullptr;
bool status_shown = false;  // as the editor, the status lines only from the first key on

// Draws from the editor's present state and does not consult the exposed rectangle in info, so a
// one-cell expose runs the same loops as a whole board.
int on_expose(TickitWindow*, TickitEventFlags, void* info, void*) {
    TickitRenderBuffer* rb = static_cast<TickitExposeEventInfo*>(info)->rb;
    tickit_renderbuffer_setpen(rb, field_pen);
    for (int r = 0; r < peer::field_rows; ++r)
        for (int c = 0; c < peer::field_columns; ++c)
            tickit_renderbuffer_text_at(rb, peer::field_top + r, peer::field_left + c,
                                        editor.filled(c, r) ? peer::filled_cell : " ");
    if (status_shown) {
        peer::status_text text;
        for (int line = 0; line < 2; ++line) {
            editor.status_line(line, text);
            tickit_renderbuffer_text_at(rb, peer::editor::status_y[line],
                                        peer::editor::status_x[line], text);
        }
    }
    return 1;
}

// Tickit names its keys by strings, so this takes the place of peer::key_of and its integer codes.
// *digit is written only for a digit: the text "7" stores 7, and otherwise the caller's value
// stays.
peer::key key_of(const TickitKeyEventInfo& key, int* digit) {
    const char* name = key.str;
    if (key.type == TICKIT_KEYEV_TEXT) {
        if (name[0] >= '0' && name[0] <= '9' && name[1] == 0) {
            *digit = name[0] - '0';
            return peer::key::digit;
        }
        return peer::key::other;
    }
    struct named {
        const char* name;
        peer::key key;
    };
    static const named keys[] = {{"Up", peer::key::up},       {"Down", peer::key::down},
                                 {"Left", peer::key::left},   {"Right", peer::key::right},
                                 {"Enter", peer::key::enter}, {"F3", peer::key::f3},
                                 {"M-x", peer::key::alt_x}};
    for (const named& k : keys)
        if (std::strcmp(name, k.name) == 0) return k.key;
    return peer::key::other;
}

// Only marks the area as needing a repaint; on_expose does the drawing later, from the event loop.
// The order is row before column, the reverse of the editor's x and y.
void expose(TickitWindow* window, int top, int left, int lines, int cols) {
    TickitRect rect;
    tickit_rect_init_sized(&rect, top, left, lines, cols);
    tickit_window_expose(window, &rect);
}

int on_key(TickitWindow* window, TickitEventFlags, void* info, void*) {
    int digit = 0;
    peer::key key = key_of(*static_cast<TickitKeyEventInfo*>(info), &digit);
    peer::redraw what = editor.press(key, digit);
    // Quitting skips the redraw. tickit_stop makes tickit_run return, and main then does the
    // cleanup.
    if (what.quit) {
        tickit_stop(tickit);
        return 1;
    }
    if (what.board)
        expose(window, peer::field_top, peer::field_left, peer::field_rows, peer::field_columns);
    // The position is read after press, so it is the one the key left behind.
    if (what.cell) expose(window, editor.y(), editor.x(), 1, 1);
    if (what.status) {
        // Never cleared again, so any later expose draws the status lines too.
        status_shown = true;
        for (int line = 0; line < 2; ++line)
            expose(window, peer::editor::status_y[line], peer::editor::status_x[line], 1, 20);
    }
    tickit_window_set_cursor_position(window, editor.y(), editor.x());
    return 1;
}

}  // namespace

int main() {
    tickit = tickit_new_stdtty();
    if (tickit == nullptr) return 1;
    TickitWindow* root = tickit_get_rootwin(tickit);
    // Bright white on blue, the field's attribute 1Fh.
    field_pen = tickit_pen_new_attrs(TICKIT_PEN_FG, 15, TICKIT_PEN_BG, 4, 0);
    tickit_window_bind_event(root, TICKIT_WINDOW_ON_EXPOSE, TICKIT_BIND_FIRST, on_expose, nullptr);
    tickit_window_bind_event(root, TICKIT_WINDOW_ON_KEY, TICKIT_BIND_FIRST, on_key, nullptr);
    tickit_window_set_cursor_position(root, editor.y(), editor.x());
    tickit_window_take_focus(root);
    tickit_run(tickit);
    // Released only after the loop has ended, since on_expose uses the pen on each call.
    tickit_pen_unref(field_pen);
    tickit_window_close(root);
    tickit_unref(tickit);
    return 0;
}
