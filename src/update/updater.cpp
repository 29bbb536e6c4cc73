/*
 * Runs the update cycle. check fetches and validates the manifest and records an Offer when it is
 * newer. download fetches the offered file into a StagedFile and verifies its signature and
 * version record. install verifies the held file again and then either runs an installer on it or
 * replaces the program. Calls must come in that order: offer_ and verified_ are shared under
 * mutex_, and busy_ lets only one download or install run at a time, refusing a second call rather
 * than making it wait.
 */
#include "update/updater.h"

#include "json/optional.h"
#include "json/text.h"
#include "platform/files.h"
#include "platform/http.h"
#include "platform/path_text.h"
#include "update/address.h"
#include "update/minisign.h"
#include "update/semver.h"
#include "update/version_record.h"

namespace tarnel::update {
namespace {

class BusyGuard {
 public:
  // The flag is taken only if it was false; the destructor clears it only for the holder, so a
  // refused caller leaves the running call's flag set.
  explicit BusyGuard(std::atomic<bool>& flag) : flag_(flag), taken_(!flag.exchange(true)) {}
  ~BusyGuard() {
    if (taken_) flag_.store(false);
  }
  bool taken() const { return taken_; }

 private:
  std::atomic<bool>& flag_;
  bool taken_;
};

const Error kBusy{"an update is already being downloaded or installed"};

// `status` hears the status of an answer other than 200.
Result<std::string> fetch(platform::HttpGet request, bool allow_loopback_http, std::optional<int>* status = nullptr) {
  // The address is checked before any request. Plain http is enabled on the request only when
  // loopback http is allowed, and address_refused has already limited it to loopback hosts.
  if (auto refused = address_refused(request.url, allow_loopback_http)) return Error{*refused};
  request.allow_plain_http = allow_loopback_http;
  auto answer = platform::http_get(request);
  // check treats a set status as a server failure and an unset one as an unreachable endpoint.
  if (status) *status = answer.status;
  if (!answer.ok) return Error{answer.error};
  return std::move(answer.body);
}

// The kind text is put directly in front of the reason, with no separator added.
Error check_failed(std::string_view kind, const std::string& why) { return Error{std::string(kind) + why}; }

}  // namespace

Json started_event(std::optional<std::uint64_t> content_length) {
  Json data = Json::object();
  data["content_length"] = json::or_null(content_length);
  return Json{{"event", "Started"}, {"data", data}};
}

Json progress_event(std::size_t chunk_length) {
  return Json{{"event", "Progress"}, {"data", {{"chunk_length", chunk_length}}}};
}

Json finished_event() { return Json{{"event", "Finished"}, {"data", Json::object()}}; }

void to_json(Json& j, const Offer& offer) {
  j = Json::object();
  j["version"] = offer.version;
  j["current_version"] = offer.current_version;
  j["notes"] = json::or_null(offer.manifest.notes);
  j["pub_date"] = json::or_null(offer.manifest.pub_date);
}

Updater::Updater(UpdateSource source, std::string current_version, Installation installation,
                 std::function<std::optional<std::string>()> program_file, TimeLimits limits)
    : source_(std::move(source)),
      current_version_(std::move(current_version)),
      target_(std::move(installation.target)),
      run_installer_(std::move(installation.run_installer)),
      program_file_(std::move(program_file)),
      limits_(limits) {}

Result<Json> Updater::check() {
  auto current = parse_semver(current_version_);
  if (!current) return Error{"this program's version " + current_version_ + " is not a version"};
  auto key = read_public_key(source_.pubkey);
  if (!key) return Error{key.error()};
  platform::HttpGet request;
  request.url = source_.endpoint;
  request.connect_limit = limits_.connect;
  request.total_limit = limits_.manifest;
  request.stall_limit = limits_.manifest;
  request.max_bytes = kMaxManifestBytes;
  std::optional<int> status;
  auto text = fetch(request, source_.allow_loopback_http, &status);
  if (!text)
    return check_failed(status ? kServerFailed : kUnreachable, "the update manifest could not be read: " + text.error());
  auto manifest = read_manifest(*text, target_);
  if (!manifest) return check_failed(kNotAManifest, manifest.error());
  auto offered = parse_semver(manifest->version);
  if (!offered)
    return check_failed(kNotAManifest,
                        "the update manifest's version " + text::echo_prefix(manifest->version) + " is not a version");

  // The mutex is taken only after the network fetch, so it is held just while offer_ changes.
  std::lock_guard lock(mutex_);
  // An offered version equal to or older than the current one clears any earlier offer and returns
  // null.
  if (compare(*offered, *current) <= 0) {
    offer_.reset();
    return Json(nullptr);
  }
  // Refused now rather than after the user chose to install.
  if (auto refused = address_refused(manifest->url, source_.allow_loopback_http))
    return check_failed(kNotAManifest, *refused);
  // The signature is only parsed here; it is checked against the file after the download.
  if (auto signature = read_signature(manifest->signature); !signature)
    return check_failed(kNotAManifest, signature.error());
  offer_ = Offer{manifest->version, current_version_, std::move(*manifest)};
  // A new offer drops any file verified for the previous one.
  verified_.reset();
  return Json(*offer_);
}

Result<platform::StagedFile> Updater::fetch_verified(const Offer& offer, const EventSink& events) {
  // The key and signature are parsed again because the offer keeps only the manifest's text.
  if (auto key = read_public_key(source_.pubkey); !key) return Error{key.error()};
  if (auto signature = read_signature(offer.manifest.signature); !signature) return Error{signature.error()};
  auto file = program_file_();
  if (!file) return Error{"the program's own file could not be found"};
  std::string why;
  auto staged = platform::StagedFile::create(platform::path_from_utf8(*file), &why);
  if (!staged) return Error{"the update could not be stored: " + why};
  platform::HttpGet request;
  request.url = offer.manifest.url;
  request.connect_limit = limits_.connect;
  request.total_limit = limits_.download;
  request.stall_limit = limits_.stall;
  request.max_bytes = kMaxUpdateBytes;
  request.on_start = [&](std::optional<std::uint64_t> length) { events(started_event(length)); };
  request.on_chunk = [&](std::size_t length) { events(progress_event(length)); };
  // Each piece is written to the staged file as it arrives, and append's result is returned to the
  // HTTP layer.
  request.on_data = [&](std::string_view piece) { return staged->append(piece); };
  auto fetched = fetch(request, source_.allow_loopback_http);
  if (!fetched) return Error{"the update could not be downloaded: " + fetched.error()};
  events(finished_event());
  // The file is sealed before it is verified, so the check reads the bytes as kept.
  if (auto unsealed = staged->seal()) return Error{"the downloaded update could not be kept: " + *unsealed};
  if (auto refused = verify_held(*staged, offer)) return Error{*refused};
  return std::move(*staged);
}

// Checked as read back through the file held open, so what is installed is
// what was checked; nothing when it may be installed, else why not.
std::optional<std::string> Updater::verify_held(platform::StagedFile& staged, const Offer& offer) {
  auto key = read_public_key(source_.pubkey);
  if (!key) return key.error();
  auto signature = read_signature(offer.manifest.signature);
  if (!signature) return signature.error();
  SignatureCheck check(*key, *signature);
  if (!staged.read_back([&](std::string_view piece) {
        check.add(piece);
        return true;
      }))
    return "the downloaded update could not be read back";
  // The signature is checked before the version record is read, so the record is read only from
  // signed bytes.
  if (auto failure = check.finish()) return *failure;
  // Whoever serves the manifest must not roll the program back to an older
  // signed build: the file itself must say it is the offered version.
  auto record = read_version_record(
      target_, read_through([&](const std::function<bool(std::string_view)>& piece) { return staged.read_back(piece); }));
  if (!record) return "the downloaded update carries no version record";
  return version_refused(*record, offer.version, offer.current_version);
}

Result<Json> Updater::download(const EventSink& events) {
  BusyGuard busy(busy_);
  if (!busy.taken()) return kBusy;
  std::optional<Offer> offer;
  {
    std::lock_guard lock(mutex_);
    // The offer is copied under the lock, so the long download runs unlocked on its own copy even
    // if check replaces offer_ meanwhile.
    offer = offer_;
  }
  if (!offer) return Error{"no update is offered: check for one first"};
  auto staged = fetch_verified(*offer, events);
  if (!staged) return Error{staged.error()};
  std::lock_guard lock(mutex_);
  verified_.emplace(Verified{std::move(*staged), std::move(*offer)});
  return Json(nullptr);
}

Result<Json> Updater::install() {
  BusyGuard busy(busy_);
  if (!busy.taken()) return kBusy;
  std::optional<Verified> verified;
  {
    std::lock_guard lock(mutex_);
    // Moving the verified file out and resetting it means a failed install needs a fresh download,
    // and a second install cannot reuse the same file.
    verified = std::move(verified_);
    verified_.reset();
  }
  if (!verified) return Error{"no verified update to install: download it first"};
  // The file may have been written to while it waited for the user. An
  // installer stays held for reading alone, so that it can open itself.
  if (!run_installer_)
    if (auto unheld = verified->file.hold_for_move()) return Error{"the update could not be installed: " + *unheld};
  if (auto refused = verify_held(verified->file, verified->offer))
    return Error{"the downloaded update changed since it was checked: " + *refused};
  if (run_installer_) {
    if (auto failure = run_installer_(verified->file))
      return Error{"the update's installer could not be started: " + *failure};
  } else if (auto failure = verified->file.replace_existing()) {
    return Error{"the update could not be installed: " + *failure};
  }
  std::lock_guard lock(mutex_);
  // offer_ is cleared only after a successful install; check must run again before anything is
  // offered.
  offer_.reset();
  return Json(nullptr);
}

Result<Json> Updater::download_and_install(const EventSink& events) {
  auto downloaded = download(events);
  // install runs only after a successful download. The busy flag is released between the two
  // calls, so another call can take it in between.
  if (!downloaded) return downloaded;
  return install();
}

}  // namespace tarnel::update
