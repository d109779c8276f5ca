// Where the browser run (run_browser.mjs) keeps what the pages left, and which of the shared
// editor scenarios it runs: the page is the colour adapter on a store that takes every write.
#pragma once

#include <string>
#include <vector>

#include "tests/pc/dos/editor_scenarios.h"

namespace web_run {

inline std::vector<editor_scenario> scenarios() {
    std::vector<editor_scenario> runs;
    for (const editor_scenario& e : editor_scenarios()) {
        bool plain_files = true;
        for (const scenario_file& f : e.files) plain_files = plain_files && !f.directory;
        if (e.mode == 3 && e.kind == editor_scenario::disk::plain && !e.dos_only && plain_files) {
            runs.push_back(e);
        }
    }
    return runs;
}

// A screen as the run saves it: the 4000 bytes, then cursor column, row, shape start and end.
inline std::string screen_file(const std::string& dir, const std::string& name) {
    return dir + "/" + name + ".scr";
}

// The files the page's storage held after a scenario ended, one file each.
inline std::string files_dir(const std::string& dir, const std::string& name) {
    return dir + "/" + name + ".files";
}

}  // namespace web_run
