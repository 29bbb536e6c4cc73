#pragma once
// The application context: identity, the one window, the embedded files,
// the updater's settings and what the page may call of the host.
#include <span>
#include <string>
#include <vector>

#include "host_core/embedded_files.h"

namespace tarnel::host {

struct WindowConfig {
  std::string label;
  std::string url;  // among the embedded files
  std::string title;
  int width = 0;
  int height = 0;
  int min_width = 0;
  int min_height = 0;
  bool center = false;
  bool resizable = true;
  std::string theme;  // "system": follow the desktop's theme
};

struct UpdaterSettings {
  std::vector<std::string> endpoints;
  std::string pubkey;  // Base64 of the public key file
  std::string install_mode;
};

struct AppContext {
  std::string product_name;
  std::string version;
  std::string identifier;
  std::vector<WindowConfig> windows;
  std::span<const EmbeddedFile> assets;
  UpdaterSettings updater;
  std::vector<std::string> granted_commands;
  std::vector<std::string> open_url_scopes;
};

// Generated at build time from config/app.json and the front end's files.
AppContext create_app_context();

}  // namespace tarnel::host
