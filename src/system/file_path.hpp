#pragma once

#include <cstdio>
#include <filesystem>
#include <string>

namespace host {

/// Returns the file system path of `name`, a file name in UTF-8 as the command line gives it. On
/// Windows it goes through UTF-16, so that every character reaches the file system whatever the
/// code page; elsewhere the bytes stand as they are.
std::filesystem::path file_path(const std::string& name);

/// Returns `path` as a file name in UTF-8, the inverse of file_path.
std::string file_name(const std::filesystem::path& path);

/// Opens the file `name` (UTF-8) as std::fopen does with `mode`; returns nullptr with errno set
/// if it cannot.
std::FILE* open_file(const std::string& name, const char* mode);

}  // namespace host
