// The tool's inputs and outputs of whole contents: a named file through the editor's file streams
// (read as a regular file; written with the safe replacement), or "-" for standard input or
// output.
#pragma once

#include <string>

// False with the reason (strerror) when the content could not be read or written whole; a file
// written is then as it was. A content longer than limit is not read further (an endless stream
// would fill the memory) and is refused with that said.
bool read_whole(const std::string& name, std::size_t limit, std::string* content, std::string* why);
bool write_whole(const std::string& name, const std::string& content, std::string* why);

// The reason of the file streams' last failure, from errno.
std::string file_failure_reason();

// The length of a file, counted up to limit (a longer one gives limit).
bool length_up_to(const std::string& name, std::size_t limit, std::size_t* length,
                  std::string* why);
