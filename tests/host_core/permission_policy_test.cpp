#include "host_core/permission_policy.h"

#include <gtest/gtest.h>

#include "host_core/app_address.h"

namespace tarnel::host {
namespace {

TEST(PermissionPolicy, OnlyTheOwnPageGetsCameraMicrophoneAndDeviceList) {
  using K = PermissionKind;
  struct Case {
    K kind;
    std::string uri;
    bool granted;
  } cases[] = {
      {K::camera_or_microphone, app_address("index.html"), true},
      {K::device_list, app_address("index.html"), true},
      {K::camera_or_microphone, app_address("index.html#test"), true},
      {K::camera_or_microphone, "https://example.com/", false},
      {K::camera_or_microphone, "tarnel://apps/index.html", false},
      {K::camera_or_microphone, "data:text/html,<video>", false},
      {K::camera_or_microphone, "about:blank", false},
      {K::camera_or_microphone, "", false},
      {K::device_list, "http://localhost:1420/", false},
      // Never asked for by the page, so never granted, not even to it.
      {K::screen_capture, app_address("index.html"), false},
      {K::clipboard_read, app_address("index.html"), false},
      {K::other, app_address("index.html"), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.uri);
    SCOPED_TRACE(int(c.kind));
    EXPECT_EQ(grants_permission(PageSource::embedded, c.kind, c.uri), c.granted);
  }
}

TEST(PermissionPolicy, TheDevelopmentServerPageIsTheOwnPageOfADevelopmentBuild) {
  EXPECT_TRUE(grants_permission(PageSource::dev_server, PermissionKind::camera_or_microphone, "http://localhost:1420/"));
  EXPECT_FALSE(grants_permission(PageSource::dev_server, PermissionKind::camera_or_microphone, app_address("index.html")));
}

}  // namespace
}  // namespace tarnel::host
