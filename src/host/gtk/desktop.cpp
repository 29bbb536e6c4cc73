#include "host/gtk/desktop.h"

#include <glib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include "core/log.h"
#include "host/callback_guard.h"
#include "host/update_source.h"
#include "platform/process.h"

namespace tarnel::host::gtk {
namespace {

struct Restart {
  std::string program;
  std::vector<std::string> argv;
};

// The program's own file; after an update replaced it, the new file at the same path.
std::optional<std::string> own_program() {
  std::error_code error;
  std::string path = std::filesystem::read_symlink("/proc/self/exe", error).string();
  if (error) return std::nullopt;
  constexpr std::string_view kDeleted = " (deleted)";
  if (path.ends_with(kDeleted)) path.resize(path.size() - kDeleted.size());
  return path;
}

// Runs once the reply to the call has been handed to the page.
gboolean exec_program(gpointer data) {
  std::unique_ptr<Restart> r(static_cast<Restart*>(data));
  guarded("restart", [&] {
    std::vector<char*> args;
    for (auto& a : r->argv) args.push_back(a.data());
    args.push_back(nullptr);
    // The new program knows nothing of the old one's children.
    platform::end_children(platform::AfterEnd::allow_new);
    std::fflush(nullptr);
    execv(r->program.c_str(), args.data());
    core::log_line("unable to restart " + r->program + ": " + std::strerror(errno));
  });
  return G_SOURCE_REMOVE;
}

}  // namespace

update::UpdateSource Desktop::update_source() const { return host::update_source(context_.updater, automation_); }

std::optional<std::string> Desktop::program_file() const { return own_program(); }

std::optional<std::string> Desktop::restart() {
  auto program = own_program();
  if (!program || access(program->c_str(), X_OK) != 0) return "unable to restart: the program's file is not available";
  std::vector<std::string> argv = argv_.empty() ? std::vector<std::string>{*program} : argv_;
  g_idle_add(exec_program, new Restart{*program, std::move(argv)});
  return std::nullopt;
}

}  // namespace tarnel::host::gtk
