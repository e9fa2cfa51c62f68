// Inside the Linux services: the private folder that holds the instance counter's file.
#pragma once

namespace platform {

// Opens the folder at path as a private folder of the calling user, creating it
// with mode 0700 if it is missing. Refuses (-1) anything but a real folder owned
// by the user that nobody else may enter. Returns a directory descriptor.
int OpenPrivateFolder(const char* path);

}  // namespace platform
