#include "host/app_context.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace tarnel::host {
namespace {

TEST(AppContext, IdentityAndTheOneWindow) {
  AppContext c = create_app_context();
  EXPECT_EQ(c.product_name, "Tarnel");
  EXPECT_EQ(c.version, "0.3.3");
  EXPECT_EQ(c.identifier, "com.tarnel.app");
  ASSERT_EQ(c.windows.size(), 1u);
  const WindowConfig& w = c.windows[0];
  EXPECT_EQ(w.label, "main");
  EXPECT_EQ(w.url, "index.html");
  EXPECT_EQ(w.title, "Tarnel");
  EXPECT_EQ(w.width, 1100);
  EXPECT_EQ(w.height, 720);
  EXPECT_EQ(w.min_width, 900);
  EXPECT_EQ(w.min_height, 600);
  EXPECT_FALSE(w.center);
  EXPECT_TRUE(w.resizable);
  EXPECT_EQ(w.theme, "system");
  EXPECT_EQ(c.assets.data(), embedded_files().data());
  EXPECT_NE(find_embedded(c.assets, "/" + w.url), nullptr);
}

TEST(AppContext, UpdaterSettings) {
  AppContext c = create_app_context();
  ASSERT_EQ(c.updater.endpoints.size(), 1u);
  const std::string& endpoint = c.updater.endpoints[0];
  EXPECT_TRUE(endpoint.starts_with("https://")) << endpoint;
  EXPECT_TRUE(endpoint.ends_with("/latest.json")) << endpoint;
  EXPECT_EQ(c.updater.install_mode, "passive");

  gsize size = 0;
  guchar* raw = g_base64_decode(c.updater.pubkey.c_str(), &size);
  std::string key(reinterpret_cast<char*>(raw), size);
  g_free(raw);
  EXPECT_EQ(c.updater.pubkey.size(), 152u);
  EXPECT_TRUE(key.starts_with("untrusted comment: ")) << key;
  EXPECT_EQ(std::count(key.begin(), key.end(), '\n'), 2);
}

TEST(AppContext, GrantsTheFrontEndsHostCommandsAndScopes) {
  AppContext c = create_app_context();
  EXPECT_EQ(c.granted_commands, (std::vector<std::string>{"host.app.name", "host.app.version",
                                                           "host.window.set_fullscreen", "host.opener.open_url",
                                                           "host.process.restart"}));
  EXPECT_EQ(c.open_url_scopes, (std::vector<std::string>{"mailto:*", "tel:*", "http://*", "https://*", "sms:*"}));
}

}  // namespace
}  // namespace tarnel::host
