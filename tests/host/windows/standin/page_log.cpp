#include "page_log.h"

#include <windows.h>

#include <atomic>
#include <cstdlib>
#include <fstream>

namespace standin {
namespace {

std::string log_path() {
  const char* path = std::getenv("TARNEL_STANDIN_LOG");
  return path ? path : "standin.log";
}

}  // namespace

std::string utf8(const wchar_t* text) {
  if (!text) return {};
  // Measured with length -1, so n counts the terminating null: L"ab" gives n=3 and a 2-byte
  // result. n of 0 (failure) or 1 (empty text) leaves the result empty.
  int n = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  std::string out(n > 0 ? n - 1 : 0, '\0');
  if (n > 1) WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), n, nullptr, nullptr);
  return out;
}

std::wstring wide(const std::string& text) {
  if (text.empty()) return {};
  // With an explicit length no terminator is counted, so n is exactly the number of wide
  // characters.
  int n = MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0);
  std::wstring out(n, L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), out.data(), n);
  return out;
}

bool log_started_before() {
  std::ifstream in(log_path(), std::ios::binary);
  // A missing log, or one with no bytes, counts as a first start.
  return in && in.peek() != std::ifstream::traits_type::eof();
}

// Appended with one write, so the lines of two programs stay whole and in order.
void log_line(const std::string& line) {
  // FILE_APPEND_DATA puts each write at the end of the file, and the share flags let another
  // process keep the log open at the same time. A log that cannot be opened drops the line.
  HANDLE file = CreateFileW(wide(log_path()).c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  std::string text = line + "\n";
  DWORD written = 0;
  WriteFile(file, text.data(), DWORD(text.size()), &written, nullptr);
  CloseHandle(file);
}

std::string save_body(const std::string& bytes) {
  static std::atomic<int> count{0};
  // Process id plus a per-process counter keeps names apart between programs, for example
  // standin.log.body1234-1, then standin.log.body1234-2.
  std::string name = log_path() + ".body" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++count);
  std::ofstream(name, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
  return name;
}

}  // namespace standin
