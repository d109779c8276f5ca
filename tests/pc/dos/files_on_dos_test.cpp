// The DOS file streams (pc/dos/dos/files.cpp) in DOSBox on what FILETEST.COM tried: devices opened
// by name are refused, directories too, a file without an extension is replaced like any other,
// an abandoned write leaves the old file, and reads after a seek give the right bytes.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "tests/pc/dos/dos_run.h"
#include "tests/editor/file_fixture.h"

namespace {

namespace fs = std::filesystem;

const fs::path files_dir() { return fs::path(dos_run::directory(3)) / "FILES"; }

TEST(FilesOnDos, EveryCaseGivesItsResult) {
    std::string report = file_fixture::read_file((files_dir() / "FILES.TXT").string());
    EXPECT_EQ(report,
              "read NUL: failed\r\n"
              "read CON: failed\r\n"
              "read MISSING.TXT: missing\r\n"
              "read SUBDIR: failed\r\n"
              "write NUL: failed\r\n"
              "write CON.TXT: failed\r\n"
              "write SUBDIR: failed\r\n"
              "commit NEW.TXT: 1\r\n"
              "commit NOEXT: 1\r\n"
              "commit NOEXT: 1\r\n"
              "seek and read: 7 [second ]\r\n"
              "read on: 5 [third]\r\n");
}

TEST(FilesOnDos, TheDirectoryHoldsTheNewFilesTheOldOneAndNothingElse) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(files_dir())) {
        files[entry.path().filename().string()] =
            entry.is_directory() ? "<directory>" : file_fixture::read_file(entry.path().string());
    }
    files.erase("FILES.TXT");
    std::map<std::string, std::string> expected{{"NEW.TXT", "first second third"},
                                                {"NOEXT", "first second third"},
                                                {"OLD.TXT", "old content"},
                                                {"SUBDIR", "<directory>"}};
    EXPECT_EQ(files, expected);
}

}  // namespace
