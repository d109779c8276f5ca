// Runs the real zokboards in a directory, as a shell would: arguments, extra environment, text on
// standard input; what it wrote on standard output and standard error, and its exit status.
#pragma once

#include <string>
#include <vector>

struct zokboards_result {
    int status = -1;  // the exit status, or -1 when it did not exit by itself
    std::string out, err;
};

zokboards_result run_zokboards(const std::string& directory, const std::vector<std::string>& args,
                               const std::vector<std::string>& environment = {},
                               const std::string& input = "");
