/*
 * Checks that the tool's path is System32 under the given system root, or under C:\Windows when
 * none is given.
 */
#include "platform/windows_rules/nvidia_smi_path.h"

#include <gtest/gtest.h>

namespace tarnel::platform {
namespace {

TEST(WindowsNvidiaSmiPath, UnderSystemRoot) {
  EXPECT_EQ(windows_nvidia_smi_path("D:\\WIN"), "D:\\WIN\\System32\\nvidia-smi.exe");
  EXPECT_EQ(windows_nvidia_smi_path(std::nullopt), "C:\\Windows\\System32\\nvidia-smi.exe");
}

}  // namespace
}  // namespace tarnel::platform
