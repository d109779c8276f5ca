// prepare_web_run FILE: writes what the browser run (run_browser.mjs) does, as JSON: the editor
// scenarios of the shared table that the page can run (the colour adapter, a plain disk), each
// with its files, its mouse's events (cell and buttons) and its keys as the key names a DevTools
// driver types, and how many toolkit sequences the differential test has.
#include <cstdio>
#include <fstream>
#include <map>
#include <string>

#include "tests/pc/dos/editor_scenarios.h"
#include "tests/pc/dos/toolkit_sequences.h"
#include "tests/pc/web/web_run.h"

namespace {

// The keys of a US keyboard that give each keystroke word of the scenarios, by the names of
// KeyboardEvent.key (with the modifiers held) that the driver presses. The keypad's keys are
// typed with Num Lock off, which is how a driver's key events come.
const std::map<std::uint16_t, std::string> key_names = {
    {0x1C0D, "Enter"},      {0x011B, "Escape"},    {0x2D00, "Alt+x"},
    {0x3B00, "F1"},         {0x3C00, "F2"},        {0x3D00, "F3"},
    {0x3E00, "F4"},         {0x3F00, "F5"},        {0x4000, "F6"},
    {0x4100, "F7"},         {0x4200, "F8"},        {0x4300, "F9"},
    {0x4400, "F10"},        {0x8500, "F11"},       {0x8600, "F12"},
    {0x48E0, "ArrowUp"},    {0x50E0, "ArrowDown"}, {0x4BE0, "ArrowLeft"},
    {0x4DE0, "ArrowRight"}, {0x4800, "Numpad8"},   {0x5000, "Numpad2"},
    {0x4B00, "Numpad4"},    {0x4D00, "Numpad6"},
};

std::string key_name(std::uint16_t word) {
    if (word == snapshot_marker) return "snap";
    // The scenarios give every digit one scan code: the editor reads only the character.
    const char ch = static_cast<char>(word & 0xFF);
    if (word >> 8 == 0x0B && ch >= '0' && ch <= '9') return std::string(1, ch);
    auto k = key_names.find(word);
    return k == key_names.end() ? std::string() : k->second;
}

std::string bytes_json(const std::string& bytes) {
    std::string json = "[";
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i) json += ",";
        json += std::to_string(static_cast<unsigned char>(bytes[i]));
    }
    return json + "]";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
        return 2;
    }
    std::string json = "{\"sequences\":" + std::to_string(toolkit_sequence_count) +
                       ",\"scenarios\":[";
    bool first = true;
    for (const editor_scenario& e : web_run::scenarios()) {
        json += first ? "\n" : ",\n";
        first = false;
        json += "{\"name\":\"" + e.name + "\",\"files\":{";
        for (std::size_t i = 0; i < e.files.size(); ++i) {
            json += (i ? ",\"" : "\"") + e.files[i].name + "\":" + bytes_json(e.files[i].content);
        }
        json += "},\"mouse\":[";
        for (std::size_t i = 0; i < e.mouse.size(); ++i) {
            const mouse_event& m = e.mouse[i];
            json += (i ? ",[" : "[") + std::to_string(m.x) + "," + std::to_string(m.y) + "," +
                    std::to_string(m.buttons) + "]";
        }
        json += "],\"keys\":[";
        for (std::size_t i = 0; i < e.keys.size(); ++i) {
            std::string name = key_name(e.keys[i]);
            if (name.empty()) {
                std::fprintf(stderr, "%s: key %04X has no name to type\n", e.name.c_str(),
                             e.keys[i]);
                return 1;
            }
            json += (i ? ",\"" : "\"") + name + "\"";
        }
        json += "]}";
    }
    json += "\n]}\n";
    std::ofstream out(argv[1], std::ios::trunc);
    out << json;
    return out ? 0 : 1;
}
