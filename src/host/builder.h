#pragma once
// Puts the application together: the framework's own host commands plus
// what each registered plug-in brings.
#include <string>
#include <vector>

#include "host/host_commands.h"

namespace tarnel::host {

struct Plugin {
  std::string name;
  // Run in the page's top frame before its own scripts.
  std::vector<std::string> scripts;
  HostCommandTable commands;
};

class AppBuilder {
 public:
  AppBuilder();
  AppBuilder& plugin(Plugin p);

  const std::vector<std::string>& scripts() const { return scripts_; }
  const HostCommandTable& commands() const { return commands_; }

 private:
  std::vector<std::string> scripts_;
  HostCommandTable commands_;
};

}  // namespace tarnel::host
