// The terminate handler of the C++ runtime that the program links statically. The runtime's
// default one prints the type of an exception nobody caught, and for that brings the whole
// symbol demangler in (some 50 KB of code, most of it mapped at every start). This program
// throws nothing: what could reach std::terminate is an allocation that failed, and aborting
// at once says as much. The runtime takes this definition instead of its own object.
#include <cstdlib>
#include <exception>

namespace __cxxabiv1 {
std::terminate_handler __terminate_handler = std::abort;
}
