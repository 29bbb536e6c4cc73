#pragma once
// Sets or unsets an environment variable for one scope, then puts it back.
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "support/env.h"

namespace tarnel::testing {

class ScopedEnv {
 public:
  // A null value unsets the variable.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) saved_ = old;
    value ? set_env(name, value) : unset_env(name);
  }
  ScopedEnv(const char* name, const std::filesystem::path& value) : ScopedEnv(name, utf8_text(value).c_str()) {}
  ~ScopedEnv() { saved_ ? set_env(name_.c_str(), saved_->c_str()) : unset_env(name_.c_str()); }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string name_;
  std::optional<std::string> saved_;
};

}  // namespace tarnel::testing
