#pragma once
// The self-update: reads the manifest at the configured endpoint, offers a
// newer version, downloads it into a file beside the program's, checks its
// minisign signature there against the configured key, reads the version the
// file itself carries (which must be the offered one) and puts it in place of
// the program's file. The program's file is never touched before the whole
// download has verified.
#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/result.h"
#include "json/json.h"
#include "platform/files.h"
#include "update/manifest.h"

namespace tarnel::update {

struct UpdateSource {
  std::string endpoint;  // the manifest's address
  std::string pubkey;    // Base64 of the minisign public key file
  // Plain http to this machine's loopback address: a test's update server only.
  bool allow_loopback_http = false;
};

struct TimeLimits {
  std::chrono::seconds connect{15};
  std::chrono::seconds manifest{30};
  std::chrono::seconds download{30 * 60};
  // A download that receives nothing for this long is given up.
  std::chrono::seconds stall{60};
};

inline constexpr std::size_t kMaxManifestBytes = 1u << 20;

// How a failed check's error begins, so the page can say which it was: no
// answer from the update address, an answer with an error status, or an
// answer that is no usable manifest.
inline constexpr std::string_view kUnreachable = "unreachable: ";
inline constexpr std::string_view kServerFailed = "server error: ";
inline constexpr std::string_view kNotAManifest = "not a manifest: ";
inline constexpr std::size_t kMaxUpdateBytes = 512u << 20;

// What the page is told of a download, in order: one "Started", a
// "Progress" per chunk received, one "Finished".
using EventSink = std::function<void(const Json& event)>;
Json started_event(std::optional<std::uint64_t> content_length);
Json progress_event(std::size_t chunk_length);
Json finished_event();

struct Offer {
  std::string version;
  std::string current_version;
  Manifest manifest;
};

// version, current_version, notes, pub_date; where to download is the host's.
void to_json(Json& j, const Offer& offer);

// Starts the verified installer, which puts the new version in place once
// this program has ended; nothing when started, else why not.
using RunInstaller = std::function<std::optional<std::string>(platform::StagedFile& verified)>;

// How this copy is updated: the manifest's name for its download and, for
// a copy an installer put down, how that download is run; without one the
// download replaces the program's own file.
struct Installation {
  // Without an installer: the download that replaces the program's own file.
  Installation(std::string target, RunInstaller run_installer = {})
      : target(std::move(target)), run_installer(std::move(run_installer)) {}
  std::string target;
  RunInstaller run_installer;
};

class Updater {
 public:
  // `program_file` names the file an install replaces (the running program's),
  // or beside which an installer is kept.
  Updater(UpdateSource source, std::string current_version, Installation installation,
          std::function<std::optional<std::string>()> program_file, TimeLimits limits = {});

  // The offer, or null when the manifest's version is not newer than this
  // one; a failure's text begins with one of the kinds above.
  Result<Json> check();
  // Downloads the last offer beside the program's file and verifies it
  // there; the verified file is kept for install.
  Result<Json> download(const EventSink& events);
  // Replaces the program's file with the verified download, or starts it
  // when it is the installer; either after checking it again through the
  // file kept open, refused when it changed.
  Result<Json> install();
  Result<Json> download_and_install(const EventSink& events);

 private:
  struct Verified {
    platform::StagedFile file;
    Offer offer;
  };
  Result<platform::StagedFile> fetch_verified(const Offer& offer, const EventSink& events);
  std::optional<std::string> verify_held(platform::StagedFile& staged, const Offer& offer);

  UpdateSource source_;
  std::string current_version_;
  std::string target_;
  RunInstaller run_installer_;
  std::function<std::optional<std::string>()> program_file_;
  TimeLimits limits_;
  // One download or install at a time.
  std::atomic<bool> busy_{false};
  std::mutex mutex_;
  std::optional<Offer> offer_;
  std::optional<Verified> verified_;
};

}  // namespace tarnel::update
