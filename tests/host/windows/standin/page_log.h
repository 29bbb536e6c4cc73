#pragma once
// What the stand-in saw, one line each, appended to the file named by
// TARNEL_STANDIN_LOG; a program started again by the first appends to the same.
#include <string>

namespace standin {

// True when an earlier program of this run wrote the log already.
bool log_started_before();

void log_line(const std::string& line);

// A response's bytes, in a file beside the log; its name.
std::string save_body(const std::string& bytes);

std::string utf8(const wchar_t* text);
std::wstring wide(const std::string& text);

}  // namespace standin
