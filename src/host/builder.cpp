/*
 * Merges each plug-in's scripts and commands into the framework's own host commands.
 */
#include "host/builder.h"

#include <stdexcept>

namespace tarnel::host {

AppBuilder::AppBuilder() : commands_(core_host_commands()) {}

AppBuilder& AppBuilder::plugin(Plugin p) {
  for (auto& script : p.scripts) scripts_.push_back(std::move(script));
  // emplace never replaces, so a name the table already holds throws.
  for (auto& [name, command] : p.commands)
    if (!commands_.emplace(name, std::move(command)).second)
      throw std::logic_error("plug-in " + p.name + " registers " + name + " twice");
  return *this;
}

}  // namespace tarnel::host
