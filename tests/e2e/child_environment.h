// The environment the program is started with: a small, fixed one, so that nothing of the test
// runner's own terminal (its TERM, COLORTERM, LINES or a multiplexer's variables) reaches it.
#pragma once

#include <string>
#include <vector>

class ChildEnvironment {
  public:
    ChildEnvironment(const std::string& home, const std::string& term,
                     const std::string& colorterm);
    char* const* envp() { return pointers_.data(); }

  private:
    std::vector<std::string> entries_;
    std::vector<char*> pointers_;
};
