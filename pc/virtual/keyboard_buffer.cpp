// The BIOS keyboard buffer as a ring of keystroke words.
#include "pc/virtual/keyboard_buffer.h"

#include "pc/virtual/keystroke_words.h"

namespace keyboard_buffer {

namespace {

// Keystrokes join behind the last waiting word and leave from head, in the order pressed. The
// words in use start at head and wrap round at capacity.
std::uint16_t words[capacity];
std::size_t head = 0, waiting = 0;
std::uint32_t stored_words = 0;
bool insert = false;

}  // namespace

void clear() {
    head = 0;
    waiting = 0;
    stored_words = 0;
    insert = false;
}

void press(std::uint16_t word) {
    // Insert toggles even when a full buffer then loses the key.
    if (word == 0x52E0 || word == 0x5200) insert = !insert;
    if (waiting == capacity) return;
    words[(head + waiting) % capacity] = word;
    ++waiting;
    ++stored_words;
}

std::size_t count() { return waiting; }

std::uint32_t stored() { return stored_words; }

// With nothing waiting this returns whatever the slot holds, so check count() first.
std::uint16_t front() { return words[head]; }

void drop_front() {
    if (waiting == 0) return;
    head = (head + 1) % capacity;
    --waiting;
}

// A word that is found stays queued until drop_front takes it.
bool front_standard(std::uint16_t* word) {
    while (waiting > 0) {
        if (keystroke_words::standard_form(words[head], word)) return true;
        drop_front();
    }
    return false;
}

bool insert_on() { return insert; }
void set_insert(bool on) { insert = on; }

}  // namespace keyboard_buffer
