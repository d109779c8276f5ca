// The directory of the command line on Linux: one the program may list and enter.
#include "pc/enter_directory.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

int pc_enter_directory(const char* directory) {
    struct stat st;
    if (stat(directory, &st) != 0) return errno;
    if (!S_ISDIR(st.st_mode)) return ENOTDIR;
    if (access(directory, R_OK | X_OK) != 0 || chdir(directory) != 0) return errno;
    return 0;
}
