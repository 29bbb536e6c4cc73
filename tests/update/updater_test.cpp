/*
 * Tests the Updater from start to end. A LoopbackHttp server serves a manifest and its download,
 * MinisignKey signs the download, and a copy of a test build in a TempTree stands in for the
 * running program. Each Updater reports version 0.3.3, allows loopback http and names that copy as
 * the program. Tests call check() first and then download() and install(), or
 * download_and_install(). They confirm that the program file changes only when a verified file
 * carrying the offered version is installed, and that no staged file is left behind after a
 * failure.
 */
#include "update/updater.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <unistd.h>
#endif

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <numeric>
#include <vector>

#include "json/reply_text.h"
#include "platform/update_target.h"
#include "support/fake_programs.h"
#include "support/loopback_http.h"
#include "support/minisign_keys.h"
#include "support/temp_tree.h"

namespace tarnel::update {
namespace {

namespace fs = std::filesystem;
using tarnel::testing::LoopbackHttp;
using tarnel::testing::MinisignKey;
using tarnel::testing::read_file;
using Mode = LoopbackHttp::Mode;

class UpdaterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Both keys are needed: key signs real updates, and stranger signs updates the updater must
    // refuse.
    ASSERT_TRUE(key.ok() && stranger.ok());
    // Builds of a small program stand in for the running one and its update.
    fs::create_directories(tree / "bin");
    put_program();
    // old holds the program's bytes before any change; untouched() compares against it.
    old = read_file(program);
    update_bytes = build("0.4.0");
    ASSERT_FALSE(old.empty() || update_bytes.empty());
  }

  // Restores the same starting program and mode 0755, for cases that run after an earlier install
  // replaced the file.
  void put_program() {
    fs::copy_file(tarnel::testing::update_build(TARNEL_APP_VERSION), program,
                  fs::copy_options::overwrite_existing);
    fs::permissions(program, fs::perms(0755));
  }

  // The file of the test build of `version` ("none": the build without a record).
  static std::string build(const std::string& version) {
    return read_file(tarnel::testing::update_build(version));
  }

  // The manifest offers `version`; its download is served in `mode` with `signature`.
  void publish(const std::string& version, Mode mode = Mode::with_length, std::string signature = {},
               std::string url = {}) {
    // The default signature covers update_bytes as it is at call time, so tests that change
    // update_bytes first still get a matching signature.
    if (signature.empty()) signature = key.sign(update_bytes);
    if (url.empty()) url = server.url("/tarnel-new");
    Json manifest = {{"version", version},
                     {"notes", "Faster checks"},
                     {"pub_date", "2025-05-01T10:00:00Z"},
                     {"platforms", {{platform::update_target(), {{"url", url}, {"signature", signature}}}}}};
    // Each call replaces both routes, so the latest publish decides what the server answers.
    server.serve("/latest.json", {200, manifest.dump()});
    server.serve("/tarnel-new", {200, update_bytes, mode});
  }

  std::unique_ptr<Updater> updater(TimeLimits limits = {}, RunInstaller run_installer = {}) {
    // The third field allows plain http to loopback, needed for the test server. A default
    // RunInstaller means no installer is run.
    return std::make_unique<Updater>(UpdateSource{server.url("/latest.json"), key.wrapped_public_key(), true},
                                     "0.3.3", Installation{platform::update_target(), std::move(run_installer)},
                                     [this] { return std::optional<std::string>(program.string()); }, limits);
  }

  EventSink recorder() {
    // Each event is stored as the JSON text the page would receive.
    return [this](const Json& e) { events.push_back(json::reply_text(e)); };
  }

  // The chunk lengths of the Progress events, summed.
  std::uint64_t progressed() const {
    // For a download with Progress chunks of 100 and 40 bytes, the sum is 140; tests expect the
    // sum to equal the download's size.
    std::uint64_t sum = 0;
    for (const auto& e : events) {
      auto j = Json::parse(e);
      if (j["event"] == "Progress") sum += j["data"]["chunk_length"].get<std::uint64_t>();
    }
    return sum;
  }

  bool untouched() const { return read_file(program) == old; }

  MinisignKey key;
  MinisignKey stranger;
  LoopbackHttp server;
  tarnel::testing::TempTree tree;
  // Members are built in declaration order, so tree exists before program is joined to it.
  fs::path program = tree / "bin/tarnel";
  std::string old;
  std::string update_bytes;
  std::vector<std::string> events;
};

TEST_F(UpdaterTest, OffersOnlyANewerVersion) {
  struct Case {
    const char* version;
    bool offered;
  };
  // Only versions above 0.3.3 are offered. 0.3.3-rc.1 sorts below 0.3.3, and build metadata makes
  // 0.3.3+build.2 equal to it.
  for (const auto& c : {Case{"0.4.0", true}, Case{"0.3.4", true}, Case{"0.3.3", false}, Case{"0.3.2", false},
                        Case{"0.3.3-rc.1", false}, Case{"0.3.3+build.2", false}, Case{"1.0.0-beta.1", true}}) {
    SCOPED_TRACE(c.version);
    publish(c.version);
    auto answer = updater()->check();
    ASSERT_TRUE(answer) << answer.error();
    if (!c.offered) {
      // A version that is not newer gives a null answer, not an error.
      EXPECT_TRUE(answer->is_null());
      continue;
    }
    EXPECT_EQ(json::reply_text(*answer), std::string(R"({"version":")") + c.version +
                                             R"(","current_version":"0.3.3","notes":"Faster checks",)"
                                             R"("pub_date":"2025-05-01T10:00:00Z"})");
  }
}

#ifndef _WIN32  // file modes: Windows keeps the old program aside
TEST_F(UpdaterTest, InstallsAVerifiedDownloadInPlaceOfTheProgram) {
  for (bool legacy : {false, true}) {
    SCOPED_TRACE(legacy ? "Ed" : "ED");
    // Each pass starts from the old program, because the pass before replaced it.
    put_program();
    events.clear();
    publish("0.4.0", Mode::with_length, key.sign(update_bytes, legacy));
    auto u = updater();
    ASSERT_TRUE(u->check());
    auto done = u->download_and_install(recorder());
    ASSERT_TRUE(done) << done.error();
    EXPECT_EQ(read_file(program), update_bytes);
    // The installed file keeps the program's mode rather than the staged file's 0600.
    EXPECT_EQ(fs::status(program).permissions(), fs::perms(0755));
    ASSERT_GE(events.size(), 3u);
    // The first event carries the full size from Content-Length, and the last is Finished.
    EXPECT_EQ(events.front(), R"({"event":"Started","data":{"content_length":)" +
                                  std::to_string(update_bytes.size()) + "}}");
    EXPECT_EQ(events.back(), R"({"event":"Finished","data":{}})");
    EXPECT_EQ(progressed(), update_bytes.size());
  }
  // Nothing but the program is left in its folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(tree / "bin"), fs::directory_iterator()), 1);
}
#endif

TEST_F(UpdaterTest, ADownloadWithoutALengthStillInstalls) {
  publish("0.4.0", Mode::no_length);
  auto u = updater();
  ASSERT_TRUE(u->check());
  ASSERT_TRUE(u->download_and_install(recorder()));
  // Without Content-Length the size is null, yet the chunks still add up to the whole body.
  EXPECT_EQ(events.front(), R"({"event":"Started","data":{"content_length":null}})");
  EXPECT_EQ(progressed(), update_bytes.size());
  EXPECT_EQ(read_file(program), update_bytes);
}

TEST_F(UpdaterTest, AFaultyDownloadLeavesTheProgramUntouched) {
  struct Case {
    const char* what;
    Mode mode;
    std::string signature;
    int status;
    const char* error;
  };
  // Each case fails at a different step: verification, key id, an incomplete body, or an HTTP
  // error status.
  const Case cases[] = {
      {"signed over other bytes", Mode::with_length, key.sign("something else"), 200, "signature does not verify"},
      {"signed by another key", Mode::with_length, stranger.sign(update_bytes), 200, "signed with another key"},
      {"truncated", Mode::truncated, {}, 200, "could not be downloaded"},
      {"missing", Mode::with_length, {}, 404, "could not be downloaded"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    publish("0.4.0", c.mode, c.signature);
    // After publish, this replaces the download route so it answers with the error status.
    if (c.status != 200) server.serve("/tarnel-new", {c.status, "gone"});
    auto u = updater();
    ASSERT_TRUE(u->check());
    auto done = u->download_and_install(recorder());
    ASSERT_FALSE(done);
    EXPECT_NE(done.error().find(c.error), std::string::npos) << done.error();
    EXPECT_TRUE(untouched());
    // A failed download keeps nothing verified, so a later install has nothing to use.
    EXPECT_FALSE(u->install()) << "nothing verified is kept";
    EXPECT_EQ(std::distance(fs::directory_iterator(tree / "bin"), fs::directory_iterator()), 1)
        << "nothing of the download is left beside the program";
  }
  EXPECT_TRUE(untouched());
}

// An installed copy runs its verified installer instead: the program's own
// file is left to the installer; one that cannot start changes nothing.
TEST_F(UpdaterTest, AnInstalledCopyRunsTheVerifiedInstaller) {
  struct Case {
    const char* what;
    std::optional<std::string> started;
  };
  // The installer callback returns no value once the installer has started, or an error text when
  // it could not start.
  for (const auto& c : {Case{"started", std::nullopt}, Case{"not started", "error 193"}}) {
    SCOPED_TRACE(c.what);
    publish("0.4.0");
    std::string handed;
    auto u = updater({}, [&](platform::StagedFile& verified) {
      // The verified staged file is read back in pieces; what is collected must equal the signed
      // bytes.
      verified.read_back([&](std::string_view piece) {
        handed += piece;
        return true;
      });
      return c.started;
    });
    ASSERT_TRUE(u->check());
    auto done = u->download_and_install(recorder());
    EXPECT_EQ(handed, update_bytes) << "the installer run is the verified file";
    // In both cases the program file is left to the installer and never written here.
    EXPECT_TRUE(untouched());
    if (!c.started) {
      EXPECT_TRUE(done) << done.error();
      continue;
    }
    ASSERT_FALSE(done);
    EXPECT_EQ(done.error(), "the update's installer could not be started: error 193");
  }
}

// The installer is refused as a program is: the version it carries decides.
TEST_F(UpdaterTest, AnInstallerOfAnotherVersionIsNeverRun) {
  // A correctly signed build of 0.1.0 is offered as 0.4.0; the version recorded in the file is
  // checked before the installer callback.
  update_bytes = build("0.1.0");
  publish("0.4.0", Mode::with_length, key.sign(update_bytes));
  bool ran = false;
  auto u = updater({}, [&](platform::StagedFile&) {
    ran = true;
    return std::optional<std::string>();
  });
  ASSERT_TRUE(u->check());
  auto done = u->download_and_install(recorder());
  ASSERT_FALSE(done);
  EXPECT_EQ(done.error(), "the downloaded update is version 0.1.0, not the offered 0.4.0");
  EXPECT_FALSE(ran);
}

// Held in a file beside the program until installed, never in memory.
TEST_F(UpdaterTest, TheDownloadIsKeptBesideTheProgramUntilInstalled) {
  publish("0.4.0");
  auto u = updater();
  ASSERT_TRUE(u->check());
  // download() alone stages the file but does not install it.
  ASSERT_TRUE(u->download(recorder()));
  std::vector<fs::path> beside;
  for (const auto& e : fs::directory_iterator(tree / "bin"))
    if (e.path() != program) beside.push_back(e.path());
  // Exactly one file, holding the signed bytes, is beside the program.
  ASSERT_EQ(beside.size(), 1u);
  EXPECT_EQ(read_file(beside[0]), update_bytes);
  EXPECT_TRUE(untouched());
  // A new check removes the staged file and leaves only the program.
  ASSERT_TRUE(u->check()) << "a new check drops the download";
  EXPECT_EQ(std::distance(fs::directory_iterator(tree / "bin"), fs::directory_iterator()), 1);
}

// The file beside the program waits for the user's click: rewritten,
// replaced by another file or made a link in that time, it is not installed.
// Windows refuses the swaps themselves while the file is held.
TEST_F(UpdaterTest, OnlyTheVerifiedFileIsInstalled) {
  // elsewhere lies outside bin; at the end it must still hold its own text, so nothing wrote
  // through a link.
  const fs::path elsewhere = tree / "elsewhere";
  std::ofstream(elsewhere) << "not the update";
  struct Case {
    const char* what;
    std::function<bool(const fs::path&)> swap;
    const char* error;
  };
  const Case cases[] = {
      {"rewritten",
       [](const fs::path& staged) {
         std::ofstream out(staged, std::ios::binary | std::ios::trunc);
         // The file is truncated and written with other bytes under the same name.
         return bool(out << "rewritten bytes") && bool(out.flush());
       },
       "changed since it was checked"},
      {"another file renamed over it",
       [&](const fs::path& staged) {
         fs::copy_file(elsewhere, tree / "bin/other");
         std::error_code ec;
         // The copy is renamed over the staged file. Removing bin/other afterwards cleans up when
         // the rename fails.
         fs::rename(tree / "bin/other", staged, ec);
         fs::remove(tree / "bin/other");
         return !ec;
       },
       "another file took the new file's name"},
      {"a link put in its place",
       [&](const fs::path& staged) {
         std::error_code ec;
         // The comma operator makes the link and then tests its error code, so the lambda reports
         // true only when both steps succeed.
         return fs::remove(staged, ec) && (fs::create_symlink(elsewhere, staged, ec), !ec);
       },
       "something else than a file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    put_program();
    publish("0.4.0");
    auto u = updater();
    ASSERT_TRUE(u->check());
    ASSERT_TRUE(u->download(recorder()));
    fs::path staged;
    for (const auto& e : fs::directory_iterator(tree / "bin"))
      if (e.path() != program) staged = e.path();
    ASSERT_FALSE(staged.empty());
#ifndef _WIN32
    // symlink_status reads the staged entry itself, which must be readable and writable by its
    // owner only.
    EXPECT_EQ(fs::symlink_status(staged).permissions(), fs::perms(0600)) << "the user's alone";
    ASSERT_TRUE(c.swap(staged));
    auto done = u->install();
    ASSERT_FALSE(done);
    EXPECT_NE(done.error().find(c.error), std::string::npos) << done.error();
    EXPECT_TRUE(untouched());
    // The program path must never become a link, whichever swap happened.
    EXPECT_FALSE(fs::is_symlink(program));
#else
    // Windows refuses every swap while the file is held. Wine lets a rename
    // over it through; the file moved is still the one held and checked.
    const bool swapped = c.swap(staged);
    // Only the rename case may get through on Windows; the other swaps must fail while the file is
    // held.
    if (c.error != std::string_view("another file took the new file's name")) {
      EXPECT_FALSE(swapped) << "held without write or delete sharing";
    }
    auto done = u->install();
    // Either outcome is allowed here: the update installed whole, or the program left as it was.
    if (done) {
      EXPECT_EQ(read_file(program), update_bytes);
    } else {
      EXPECT_TRUE(untouched());
    }
#endif
  }
  EXPECT_EQ(read_file(elsewhere), "not the update");
}

// Folder modes as the refusal: Linux's own.
#ifndef _WIN32
TEST_F(UpdaterTest, AFolderThatCannotTakeTheDownloadFailsItAndLeavesTheProgram) {
  publish("0.4.0");
  auto u = updater();
  ASSERT_TRUE(u->check());
  // A read-only folder prevents the staged file from being created beside the program.
  fs::permissions(tree / "bin", fs::perms(0555));
  auto done = u->download_and_install(recorder());
  // The mode is restored before any skip, so the tree can still be removed afterwards.
  fs::permissions(tree / "bin", fs::perms(0755));
  // root writes despite the folder's mode, so the refusal cannot be seen.
  if (::geteuid() == 0) GTEST_SKIP() << "root writes in any folder";
  ASSERT_FALSE(done);
  EXPECT_NE(done.error().find("could not be stored"), std::string::npos) << done.error();
  EXPECT_TRUE(untouched());
}
#endif

TEST_F(UpdaterTest, AManifestBeginningWithAByteOrderMarkIsRead) {
  publish("0.4.0");
  Json manifest = {{"version", "0.4.0"},
                   {"platforms", {{platform::update_target(), {{"url", server.url("/tarnel-new")},
                                                                {"signature", key.sign(update_bytes)}}}}}};
  // The byte order mark comes before the JSON text; check must still read the version.
  server.serve("/latest.json", {200, "\xEF\xBB\xBF" + manifest.dump()});
  auto answer = updater()->check();
  ASSERT_TRUE(answer) << answer.error();
  EXPECT_EQ((*answer)["version"], "0.4.0");
}

TEST_F(UpdaterTest, ReplacesTheProgramOnlyAfterVerifying) {
  publish("0.4.0");
  auto u = updater();
  ASSERT_TRUE(u->check());
  // Install with nothing downloaded must fail.
  EXPECT_FALSE(u->install()) << "install before download";
  ASSERT_TRUE(u->download(recorder()));
  EXPECT_TRUE(untouched()) << "download alone";
  ASSERT_TRUE(u->install());
  EXPECT_EQ(read_file(program), update_bytes);
}

// Whoever serves the manifest cannot roll the program back: whatever the
// signature's trusted comment says, the file must carry the offered version.
TEST_F(UpdaterTest, InstallsOnlyAFileThatCarriesTheOfferedVersion) {
  struct Case {
    const char* what;
    const char* offered;
    std::string file;
    const char* error;
  };
  // The trusted comment always names the offered version, so only the version record inside the
  // file can cause these refusals.
  const Case cases[] = {
      {"an older signed build under a newer manifest", "99.0.0", build("0.1.0"),
       "the downloaded update is version 0.1.0, not the offered 99.0.0"},
      {"a build of another version than offered", "0.5.0", build("0.4.0"),
       "the downloaded update is version 0.4.0, not the offered 0.5.0"},
      {"a build without a record", "0.4.0", build("none"), "the downloaded update carries no version record"},
      {"a signed file that is no program", "0.4.0", "the new version's bytes\n",
       "the downloaded update carries no version record"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_FALSE(c.file.empty());
    update_bytes = c.file;
    // The file is correctly signed, with a trusted comment that claims the offered version.
    publish(c.offered, Mode::with_length, key.sign(update_bytes, false, std::string("tarnel ") + c.offered));
    auto u = updater();
    ASSERT_TRUE(u->check());
    auto done = u->download_and_install(recorder());
    ASSERT_FALSE(done);
    EXPECT_EQ(done.error(), c.error);
    EXPECT_TRUE(untouched());
    EXPECT_FALSE(u->install()) << "nothing refused is kept";
    EXPECT_EQ(std::distance(fs::directory_iterator(tree / "bin"), fs::directory_iterator()), 1)
        << "nothing of the download is left beside the program";
  }
  update_bytes = build("0.4.0");
  // The trusted comment claims 1.0.0, yet the install succeeds because the file carries the
  // offered 0.4.0.
  publish("0.4.0", Mode::with_length, key.sign(update_bytes, false, "tarnel 1.0.0"));
  auto u = updater();
  ASSERT_TRUE(u->check());
  auto done = u->download_and_install(recorder());
  ASSERT_TRUE(done) << done.error();
  EXPECT_EQ(read_file(program), update_bytes);
}

TEST_F(UpdaterTest, RefusesAddressesThatAreNotHttps) {
  // These download addresses in the manifest make check itself fail. The last one has loopback
  // only in its user-info part.
  for (const std::string url : {"http://example.com/tarnel", "ftp://127.0.0.1/tarnel", "file:///bin/true",
                                "http://127.0.0.1@example.com/tarnel"}) {
    SCOPED_TRACE(url);
    publish("0.4.0", Mode::with_length, {}, url);
    auto answer = updater()->check();
    ASSERT_FALSE(answer);
    EXPECT_NE(answer.error().find("address"), std::string::npos) << answer.error();
  }
  publish("0.4.0");
  // With loopback http not allowed, the server's own http address is refused.
  Updater strict({server.url("/latest.json"), key.wrapped_public_key(), false}, "0.3.3",
                 {platform::update_target(), {}}, [this] { return std::optional<std::string>(program.string()); });
  int asked = server.requests("/latest.json");
  auto answer = strict.check();
  ASSERT_FALSE(answer);
  EXPECT_NE(answer.error().find("not an https address"), std::string::npos) << answer.error();
  // The request count does not change, so the refusal happens before any request is sent.
  EXPECT_EQ(server.requests("/latest.json"), asked);
}

TEST_F(UpdaterTest, AHangingServerIsCutOffByTheTimeLimit) {
  publish("0.4.0", Mode::hang);
  // The four time limits are all one second, so a hang fails quickly.
  TimeLimits quick{std::chrono::seconds(1), std::chrono::seconds(1), std::chrono::seconds(1),
                   std::chrono::seconds(1)};
  auto u = updater(quick);
  ASSERT_TRUE(u->check());
  auto done = u->download_and_install(recorder());
  ASSERT_FALSE(done);
  EXPECT_TRUE(untouched());
  // A manifest that never arrives also fails the check, within the limit.
  server.serve("/latest.json", {200, "", Mode::hang});
  EXPECT_FALSE(updater(quick)->check());
}

// The page tells the user which of the three it was.
TEST_F(UpdaterTest, AFailedCheckSaysWhatFailed) {
  std::string closed;
  {
    LoopbackHttp gone;
    // gone is destroyed when this scope ends; its address then serves as the case where nothing
    // listens.
    closed = gone.url("/latest.json");
  }
  TimeLimits quick{std::chrono::seconds(1), std::chrono::seconds(1), std::chrono::seconds(1),
                   std::chrono::seconds(1)};
  struct Case {
    const char* what;
    LoopbackHttp::Route manifest;
    bool address_closed;
    std::string_view kind;
  };
  const Case cases[] = {
      {"nothing listens at the address", {}, true, kUnreachable},
      {"the server never answers", {200, "", Mode::hang}, false, kUnreachable},
      {"a server error", {500, "oops"}, false, kServerFailed},
      {"no such manifest", {404, "gone"}, false, kServerFailed},
      {"an answer that is not JSON", {200, "<html>maintenance</html>"}, false, kNotAManifest},
      {"JSON without a version", {200, "{}"}, false, kNotAManifest},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    server.serve("/latest.json", c.manifest);
    Updater u({c.address_closed ? closed : server.url("/latest.json"), key.wrapped_public_key(), true}, "0.3.3",
              platform::update_target(), [this] { return std::optional<std::string>(program.string()); }, quick);
    auto answer = u.check();
    ASSERT_FALSE(answer);
    // rfind with position 0 equals 0 only when the error text begins with the expected kind.
    EXPECT_EQ(answer.error().rfind(c.kind, 0), 0u) << answer.error();
  }
}

TEST_F(UpdaterTest, ABrokenManifestIsAFailedCheck) {
  // Empty or non-JSON text, an array, no version, no platforms, no entry for this target, or a
  // version with a "v" prefix all fail the check.
  for (const std::string body : {"", "not json", "[]", R"({"platforms":{}})", R"({"version":"0.4.0"})",
                                 R"({"version":"0.4.0","platforms":{"other-arch":{"url":"https://x","signature":"y"}}})",
                                 R"({"version":"v0.4.0","platforms":{}})"}) {
    SCOPED_TRACE(body);
    server.serve("/latest.json", {200, body});
    EXPECT_FALSE(updater()->check());
  }
  // A signature that cannot be read fails the check itself, before any download.
  publish("0.4.0", Mode::with_length, "not a signature");
  EXPECT_FALSE(updater()->check());
}

}  // namespace
}  // namespace tarnel::update
