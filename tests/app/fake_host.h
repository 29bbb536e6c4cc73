/*
 * A test HostEnvironment that returns fixed values for product name and version, knows only a
 * window labelled "main", and grants a permission when its name is in the public grants list. It
 * records each fullscreen change, opened URL and restart in public fields. Tests set grants,
 * open_failure, source and program before building a CommandTable on it, then read the records
 * afterwards. Only the events list is guarded by the mutex.
 */
#pragma once
#include <algorithm>
#include <mutex>
#include <utility>
#include <optional>
#include <string>
#include <vector>

#include "app/host_environment.h"

namespace tarnel::app::testing {

// Grants what it is told and records what the host rows asked of it.
class FakeHost final : public HostEnvironment {
 public:
  std::string product_name() const override { return "Tarnel"; }
  std::string version() const override { return "0.3.3"; }
  // Exact string match, so an empty grants list refuses every permission.
  bool granted(std::string_view permission) const override {
    return std::find(grants.begin(), grants.end(), permission) != grants.end();
  }
  bool has_window(std::string_view label) const override { return label == "main"; }
  void set_fullscreen(std::string_view, bool on) override { fullscreen.push_back(on); }
  // The URL is recorded even when opening fails. The returned open_failure is empty by default,
  // which the table treats as success.
  std::optional<std::string> open_url(const std::string& url) override {
    opened.push_back(url);
    return open_failure;
  }
  std::optional<std::string> restart() override {
    ++restarts;
    return std::nullopt;
  }
  update::UpdateSource update_source() const override { return source; }
  std::optional<std::string> program_file() const override { return program; }
  void send_event(const std::string& channel, std::string json_text) override {
    std::lock_guard lock(mutex_);
    events_.emplace_back(channel, std::move(json_text));
  }
  // Returns a copy taken under the lock, so the caller can read it while events keep arriving.
  std::vector<std::pair<std::string, std::string>> events() {
    std::lock_guard lock(mutex_);
    return events_;
  }

  // By default every host row is granted, so only tests that shrink this list see refusals.
  std::vector<std::string> grants = {"host.app.name", "host.app.version", "host.window.set_fullscreen",
                                     "host.opener.open_url", "host.process.restart",
                                     "host.updater.check", "host.updater.download", "host.updater.install",
                                     "host.updater.download_and_install"};
  std::vector<bool> fullscreen;
  std::vector<std::string> opened;
  std::optional<std::string> open_failure;
  int restarts = 0;
  update::UpdateSource source;
  std::optional<std::string> program;

 private:
  std::mutex mutex_;
  std::vector<std::pair<std::string, std::string>> events_;
};

}  // namespace tarnel::app::testing
