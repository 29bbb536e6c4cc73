// Writes create_app_context() from the application's configuration file.
// Usage: tarnel_context_gen <config.json> <project version> <output .cpp>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <string>

#include "tools/c_literal.h"

using nlohmann::json;
using tarnel::tools::c_literal;

namespace {

std::string text(const json& j, const char* key) {
  if (!j.contains(key) || !j[key].is_string() || j[key].get<std::string>().empty())
    throw std::runtime_error(std::string("\"") + key + "\" must be a non-empty string");
  return j[key].get<std::string>();
}

int whole(const json& j, const char* key) {
  if (!j.contains(key) || !j[key].is_number_integer() || j[key].get<int>() <= 0)
    throw std::runtime_error(std::string("\"") + key + "\" must be a positive integer");
  return j[key].get<int>();
}

bool flag(const json& j, const char* key) {
  if (!j.contains(key) || !j[key].is_boolean()) throw std::runtime_error(std::string("\"") + key + "\" must be a boolean");
  return j[key].get<bool>();
}

std::string text_list(const json& j, const char* key) {
  if (!j.contains(key) || !j[key].is_array()) throw std::runtime_error(std::string("\"") + key + "\" must be a list");
  std::string out = "{";
  for (const auto& item : j[key]) {
    if (!item.is_string()) throw std::runtime_error(std::string("\"") + key + "\" must hold strings");
    out += c_literal(item.get<std::string>()) + ", ";
  }
  return out + "}";
}

std::string window_source(const json& w) {
  std::ostringstream s;
  s << "  WindowConfig w;\n"
    << "  w.label = " << c_literal(text(w, "label")) << ";\n"
    << "  w.url = " << c_literal(text(w, "url")) << ";\n"
    << "  w.title = " << c_literal(text(w, "title")) << ";\n"
    << "  w.width = " << whole(w, "width") << ";\n"
    << "  w.height = " << whole(w, "height") << ";\n"
    << "  w.min_width = " << whole(w, "min_width") << ";\n"
    << "  w.min_height = " << whole(w, "min_height") << ";\n"
    << "  w.center = " << (flag(w, "center") ? "true" : "false") << ";\n"
    << "  w.resizable = " << (flag(w, "resizable") ? "true" : "false") << ";\n"
    << "  w.theme = " << c_literal(text(w, "theme")) << ";\n"
    << "  c.windows.push_back(std::move(w));\n";
  return s.str();
}

std::string context_source(const json& config, const std::string& project_version) {
  std::string version = text(config, "version");
  if (version != project_version)
    throw std::runtime_error("version " + version + " differs from the project's " + project_version);
  const json& windows = config.at("windows");
  if (!windows.is_array() || windows.size() != 1) throw std::runtime_error("\"windows\" must hold exactly one window");
  const json& updater = config.at("updater");
  std::string host = text(updater, "host");
  if (host.find_first_of("/:@?# ") != std::string::npos) throw std::runtime_error("updater \"host\" must be a bare host name");
  const json& permissions = config.at("permissions");

  std::ostringstream s;
  s << "// Generated from config/app.json; do not edit.\n"
    << "#include \"host/app_context.h\"\n\n"
    << "namespace tarnel::host {\n\n"
    << "AppContext create_app_context() {\n"
    << "  AppContext c;\n"
    << "  c.product_name = " << c_literal(text(config, "product_name")) << ";\n"
    << "  c.version = " << c_literal(version) << ";\n"
    << "  c.identifier = " << c_literal(text(config, "identifier")) << ";\n"
    << window_source(windows[0])
    << "  c.assets = embedded_files();\n"
    << "  c.updater.endpoints = {" << c_literal("https://" + host + "/latest.json") << "};\n"
    << "  c.updater.pubkey = " << c_literal(text(updater, "pubkey")) << ";\n"
    << "  c.updater.install_mode = " << c_literal(text(updater, "install_mode")) << ";\n"
    << "  c.granted_commands = " << text_list(permissions, "commands") << ";\n"
    << "  c.open_url_scopes = " << text_list(permissions, "open_url_scopes") << ";\n"
    << "  return c;\n}\n\n"
    << "}  // namespace tarnel::host\n";
  return s.str();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: tarnel_context_gen <config.json> <project version> <output .cpp>\n";
    return 2;
  }
  try {
    std::ifstream in(argv[1]);
    if (!in) throw std::runtime_error("cannot read the file");
    std::string source = context_source(json::parse(in), argv[2]);
    std::ofstream out(argv[3], std::ios::binary | std::ios::trunc);
    out << source;
    if (!out.flush()) throw std::runtime_error(std::string("cannot write ") + argv[3]);
  } catch (const std::exception& e) {
    std::cerr << "tarnel_context_gen: " << argv[1] << ": " << e.what() << "\n";
    return 1;
  }
  return 0;
}
