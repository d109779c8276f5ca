// The program started with the fault shim loaded (see tests/faults/fail_shim.c): every call of
// the given kinds on files under a directory fails with an error, or waits before it goes on.
#pragma once

#include <string>
#include <vector>

#ifndef FAIL_SHIM
#error "FAIL_SHIM names the fault shim library"
#endif

// The environment entries for SessionOptions::environment. calls: kinds separated by commas;
// effect: FAULT_ERRNO=... to fail them, FAULT_DELAY_MS=... to slow them down.
inline std::vector<std::string> fault_shim_environment(const std::string& directory,
                                                       const std::string& calls,
                                                       const std::string& effect) {
    return {std::string("LD_PRELOAD=") + FAIL_SHIM, "FAULT_DIR=" + directory, "FAULT_CALL=" + calls,
            "FAULT_NTH=0", effect,
            // The sanitizers' runtime wants to be first in the list of libraries; the shim only
            // forwards.
            "ASAN_OPTIONS=verify_asan_link_order=0"};
}
