// The attribute that output is written in: colours, blink, intensity.
#include "conio/conio.h"
#include "conio/conio_state.h"

using conio::attribute;

extern "C" {

void textattr(int newattr) {
    conio::start();
    attribute = static_cast<u8>(newattr);
}

// The foreground's four bits and the blink bit (BLINK is 128): textcolor(128 + c) blinks.
void textcolor(int newcolor) {
    conio::start();
    attribute = static_cast<u8>((attribute & 0x70) | (newcolor & 0x8F));
}

void textbackground(int newcolor) {
    conio::start();
    attribute = static_cast<u8>((attribute & 0x8F) | ((newcolor & 0x07) << 4));
}

void highvideo(void) {
    conio::start();
    attribute = static_cast<u8>(attribute | 0x08);
}

void lowvideo(void) {
    conio::start();
    attribute = static_cast<u8>(attribute & ~0x08);
}

void normvideo(void) {
    conio::start();
    attribute = conio::normal_attribute;
}

}  // extern "C"
