#pragma once
// The stock file kept at the root of the stick: where it lives and how one
// device's row is added or replaced.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "json/json.h"

namespace tarnel::usb {

inline constexpr const char* kStockFileName = "Tarnel-kiem-kho.csv";

// Where the candidate roots come from; tests name their own.
struct StockPlaces {
  // The mount of the volume holding the running program.
  std::function<std::optional<std::string>()> program_volume;
  // The mounts of the USB volume list, in its order.
  std::function<std::vector<std::string>()> usb_mounts;
};

// The running program's volume and the USB volume list.
StockPlaces system_stock_places();

// The program's volume (never the root file system), then the USB volumes.
std::vector<std::filesystem::path> stock_candidates(const StockPlaces& places);

std::optional<std::filesystem::path> stock_file_path(const StockPlaces& places = system_stock_places());

// The written file's path; nothing when nothing was written.
std::optional<std::string> add_stock_row(const std::string& key, const std::string& header, const std::string& row,
                                         const StockPlaces& places = system_stock_places());

Json usb_stock_file();
Json usb_stock_add(const std::string& key, const std::string& header, const std::string& row);

}  // namespace tarnel::usb
