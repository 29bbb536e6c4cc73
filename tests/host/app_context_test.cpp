/*
 * Checks both the context generator program and the app context it builds. generate runs the
 * program named by TARNEL_CONTEXT_GEN on a configuration file and a version, with a 30 second
 * limit, and reads back the C++ source it wrote into a temporary tree. The generator tests then
 * either look for expected assignment lines in that text or expect an exit code of 1. The
 * AppContext tests compare create_app_context with the project's config/app.json and check that
 * the updater key decodes to a two-line minisign public key that update::read_public_key accepts.
 */
#include "host/app_context.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/process.h"
#include "support/fake_programs.h"
#include "support/temp_tree.h"
#include "update/minisign.h"

namespace tarnel::host {
namespace {

// The trailing slash lets each test append a bare file name, as in kFixtures + "good.json".
const std::string kFixtures = (tarnel::testing::tests_dir() / "host/fixtures/context/").string();

struct Generated {
  // Stays -1 when the child could not be started, so such a result never equals the 0 or 1 the
  // tests expect.
  int exit_code = -1;
  std::string source;
};

Generated generate(const std::string& config, const std::string& version) {
  // The output is read into memory before returning, so callers never need the file itself.
  testing::TempTree out;
  auto target = (out.root() / "context.cpp").string();
  auto run = platform::run_child(TARNEL_CONTEXT_GEN, {config, version, target}, {std::chrono::seconds(30)});
  // A failed launch returns a default Generated: exit code -1 and empty source.
  if (!run) return {};
  std::ifstream in(target);
  return {run->exit_code, std::string(std::istreambuf_iterator<char>(in), {})};
}

TEST(ContextGenerator, WritesEveryValueOfTheConfiguration) {
  Generated g = generate(kFixtures + "good.json", "1.2.3");
  ASSERT_EQ(g.exit_code, 0);
  for (const char* line : {
           R"(c.product_name = "Probe \042Q\042";)", R"(c.version = "1.2.3";)", R"(c.identifier = "com.example.probe";)",
           R"(w.label = "w";)", R"(w.url = "start.html";)", "w.width = 640;", "w.height = 480;",
           "w.min_width = 320;", "w.min_height = 240;", "w.center = true;", "w.resizable = false;",
           R"(w.theme = "dark";)", R"(c.updater.endpoints = {"https://updates.example.org/latest.json"};)",
           R"(c.updater.pubkey = "a2V5";)", R"(c.updater.install_mode = "quiet";)",
           R"(c.granted_commands = {"host.app.name", };)", R"(c.open_url_scopes = {"https://*", };)"}) {
    // Each expected line is looked for as a substring anywhere in the source, so neither order nor
    // surrounding text is checked; the trailing ", " in the list lines matches a separator written
    // after every item.
    EXPECT_NE(g.source.find(line), std::string::npos) << line;
  }
}

TEST(ContextGenerator, RefusesAConfigurationItCannotTrust) {
  struct Case {
    const char* file;
    const char* version;
  } cases[] = {
      {"two_windows.json", "1.2.3"},     {"host_with_path.json", "1.2.3"}, {"zero_width.json", "1.2.3"},
      {"number_in_scopes.json", "1.2.3"}, {"no_title.json", "1.2.3"},       {"other_version.json", "1.2.3"},
      {"good.json", "1.2.4"},            {"missing.json", "1.2.3"},
  };
  // Every case must give exactly 1. This includes good.json with version 1.2.4, which passes with
  // 1.2.3 above, so the version given must match the file's.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    EXPECT_EQ(generate(kFixtures + c.file, c.version).exit_code, 1);
  }
}

// The built context is the project's configuration, whatever its values.
TEST(AppContext, IsTheProjectsConfiguration) {
  std::ifstream in(std::string(TARNEL_SOURCE_DIR) + "/config/app.json");
  auto config = nlohmann::json::parse(in);
  AppContext c = create_app_context();
  EXPECT_EQ(c.product_name, config["product_name"]);
  EXPECT_EQ(c.version, config["version"]);
  EXPECT_EQ(c.identifier, config["identifier"]);
  ASSERT_EQ(c.windows.size(), 1u);
  EXPECT_EQ(c.windows[0].width, config["windows"][0]["width"]);
  // Vector equality, so the grant list must match permissions.commands in order as well as in
  // content.
  EXPECT_EQ(c.granted_commands, config["permissions"]["commands"].get<std::vector<std::string>>());
  // Compares pointers: the context's assets refer to the embedded table's own storage.
  EXPECT_EQ(c.assets.data(), embedded_files().data());
  // The window url is relative, while embedded files are looked up by a path with a leading slash.
  EXPECT_NE(find_embedded(c.assets, "/" + c.windows[0].url), nullptr) << "the window's page is embedded";
}

TEST(AppContext, TheUpdaterKeyIsAMinisignPublicKey) {
  AppContext c = create_app_context();
  ASSERT_EQ(c.updater.endpoints.size(), 1u);
  EXPECT_TRUE(c.updater.endpoints[0].starts_with("https://"));
  EXPECT_TRUE(c.updater.endpoints[0].ends_with("/latest.json"));
  gsize size = 0;
  // g_base64_decode allocates a new buffer, which is freed with g_free once it has been copied
  // into key.
  guchar* raw = g_base64_decode(c.updater.pubkey.c_str(), &size);
  std::string key(reinterpret_cast<char*>(raw), size);
  g_free(raw);
  EXPECT_TRUE(key.starts_with("untrusted comment: ")) << key;
  // Exactly two newlines: one ending the comment line and one ending the key line.
  EXPECT_EQ(std::count(key.begin(), key.end(), '\n'), 2);
  auto read = update::read_public_key(c.updater.pubkey);
  EXPECT_TRUE(read) << read.error();
}

}  // namespace
}  // namespace tarnel::host
