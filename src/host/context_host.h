#pragma once
// What both windows answer from the application context alone: its identity,
// its grants.
#include <optional>
#include <string>
#include <string_view>

#include "app/host_environment.h"
#include "host/app_context.h"

namespace tarnel::host {

class ContextHost : public app::HostEnvironment {
 public:
  explicit ContextHost(const AppContext& context) : context_(context) {}

  std::string product_name() const override { return context_.product_name; }
  std::string version() const override { return context_.version; }
  bool granted(std::string_view permission) const override;

 protected:
  const AppContext& context_;
};

}  // namespace tarnel::host
