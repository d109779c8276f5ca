// The names of a parameterised test's cases, as GoogleTest runs them and ctest lists them:
// readable and the same on every run. Left to itself GoogleTest numbers the cases, and ctest
// names each by the parameter's bytes, pointers and all, which differ from run to run.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace param_names {

// A text as a test's name may hold it: each run of other characters than letters and digits is
// one underscore, none at either end.
inline std::string as_test_name(const std::string& text) {
    std::string name;
    bool gap = false;
    for (char c : text) {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            if (gap && !name.empty()) name += '_';
            name += c;
            gap = false;
        } else {
            gap = true;
        }
    }
    return name;
}

// The name of a case from its parameter as PrintTo prints it (for the INSTANTIATE_TEST_SUITE_P
// of every parameterised test).
struct printed {
    template <class Parameter>
    std::string operator()(const ::testing::TestParamInfo<Parameter>& info) const {
        return as_test_name(::testing::PrintToString(info.param));
    }
};

}  // namespace param_names
