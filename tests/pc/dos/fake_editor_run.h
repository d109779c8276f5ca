// The editor on the fake front, run as a scenario of the shared table says (editor_scenarios.h):
// what another front must show and write for the same files and keys. The DOSBox and the
// browser tests both compare against it.
#pragma once

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "console/console.h"
#include "editor/boards.h"
#include "editor/edit_loop.h"
#include "pc/fake/fake_pc.h"
#include "tests/console/toolkit_state.h"
#include "tests/pc/dos/dos_run.h"
#include "tests/pc/dos/editor_scenarios.h"
#include "tests/pc/dos/screen_compare.h"
#include "tests/editor/file_fixture.h"

namespace fake_editor {

namespace fs = std::filesystem;
using dos_run::saved_screen;

// Every file and directory below dir but the run's own (key files, saved screens), by name.
inline std::map<std::string, std::string> files_in(const fs::path& dir, const std::string& scenario) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(dir)) {
        std::string name = entry.path().filename().string();
        std::string stem = entry.path().stem().string();
        std::string ext = entry.path().extension().string();
        if (stem == scenario &&
            (ext == ".KEY" || ext == ".MOU" || ext == ".SCR" || ext.rfind(".S", 0) == 0)) {
            continue;
        }
        files[name] = entry.is_directory() ? std::string("<directory>")
                                           : file_fixture::read_file(entry.path().string());
    }
    return files;
}

inline std::map<std::string, std::string> files_given(const editor_scenario& e) {
    std::map<std::string, std::string> files;
    for (const scenario_file& f : e.files) files[f.name] = f.directory ? "<directory>" : f.content;
    return files;
}

// The editor on the fake front in a fresh directory laid out as the scenario's, with the keys
// before the given number of markers (or all of them); it runs until it asks for a key that is
// not there, or ends at Alt-X.
class FakeEditorRun {
  public:
    // pointer_drawn_in: the screen kept with the mouse pointer where it shows (see fake_screen).
    FakeEditorRun(const editor_scenario& e, int markers_before_stop, bool pointer_drawn_in = true) {
        std::string pattern = (fs::temp_directory_path() / "zokedit-dos-XXXXXX").string();
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        dir_ = ::mkdtemp(name.data());
        old_cwd_ = fs::current_path();
        for (const scenario_file& f : e.files) {
            if (f.directory) {
                fs::create_directory(dir_ / f.name);
            } else {
                file_fixture::write_file((dir_ / f.name).string(), f.content);
            }
        }
        fs::current_path(dir_);
        power_on_toolkit();
        fake_pc::set_video_mode(e.mode);
        std::memset(&board_store, 0, sizeof board_store);
        current_board = 0;
        for (const mouse_event& m : e.mouse) fake_pc::push_mouse(m.x, m.y, m.buttons);
        int markers = 0;
        for (std::uint16_t k : e.keys) {
            if (k == snapshot_marker && ++markers > markers_before_stop) break;
            if (k != snapshot_marker) fake_pc::type_key(k);
        }
        try {
            select_video_segment();  // what main does
            clear_boards();
            edit_boards();
            ended_ = true;
        } catch (const fake_pc::keyboard_empty&) {
        }
        screen_ = screen_compare::fake_screen(pointer_drawn_in);
        files_ = files_in(dir_, e.name);
    }
    ~FakeEditorRun() {
        fs::current_path(old_cwd_);
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }

    bool ended() const { return ended_; }
    const saved_screen& screen() const { return screen_; }
    const std::map<std::string, std::string>& files() const { return files_; }

  private:
    fs::path dir_, old_cwd_;
    bool ended_ = false;
    saved_screen screen_;
    std::map<std::string, std::string> files_;
};

inline int marker_count(const editor_scenario& e) {
    int n = 0;
    for (std::uint16_t k : e.keys) n += k == snapshot_marker;
    return n;
}

}  // namespace fake_editor
