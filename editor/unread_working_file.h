// Whether the working file is there but was not read at the start (no read permission, an I/O
// error): a save would then put the boards in place of a content the editor never had, so every
// F2 fails with the message instead. Set by each load of the working file, cleared by a load that
// reads it and by the making of a blank one.
#pragma once

extern bool working_file_unread;
