/*
 * Turns the readings device_info makes into inventory sections for systems where no inventory
 * script answers. read_system gathers the machine facts, the OS long name, the first processor's
 * brand, memory and the fixed disks into a SystemReadings. reading_sections then builds the
 * system, cpu, memory and storage sections from it, dropping each row without text and each
 * section left with no rows. Without machine facts no section is made at all.
 */
#include "inspect/inventory_readings.h"

#include <cstdio>

#include "inspect/hardware.h"
#include "inspect/ids.h"
#include "json/text.h"

namespace tarnel::inspect {

namespace {

using Rows = std::vector<std::optional<InventoryRow>>;

constexpr const char* kDot = " \u00b7 ";

// A zero count means it is unknown, so no row is made. Otherwise both counts become format
// arguments: 4 and 8 give the value "4 · 8" with fmt.coresThreads.
std::optional<InventoryRow> cores_row(unsigned physical_cores, std::uint64_t logical_processors) {
  if (physical_cores == 0 || logical_processors == 0) return std::nullopt;
  return joined_row("d.cores", "fmt.coresThreads", {std::to_string(physical_cores), std::to_string(logical_processors)});
}

// Zero or below means memory was not read. The size prints without decimals, so 15.6 gives "16
// GB".
std::optional<InventoryRow> ram_row(double gb) {
  if (gb <= 0) return std::nullopt;
  char text[32];
  std::snprintf(text, sizeof text, "%.0f GB", gb);
  return text_row("d.ram", text);
}

// Only these two kinds get a word; any other kind, empty included, is left out of the disk row.
const char* kind_word(const std::string& kind) {
  if (kind == "ssd") return "SSD";
  if (kind == "hdd") return "HDD";
  return nullptr;
}

// Name, kind where known, and size, as the script's disk rows read.
std::optional<InventoryRow> disk_row(const DeviceDisk& disk) {
  // Each known part is followed by the separator, so a named SSD reads "Name · SSD · 512 GB" and a
  // disk with neither reads only its size. total_gb is scaled back to bytes for disk_size_text.
  std::string value = disk.name.empty() ? "" : disk.name + kDot;
  if (const char* kind = kind_word(disk.kind)) value += std::string(kind) + kDot;
  return text_row("d.disk", value + disk_size_text(disk.total_gb * 1e9));
}

}  // namespace

std::string machine_model(const platform::MachineFacts& facts) {
  std::string model;
  // Either part is skipped when empty or a placeholder. A space joins them only when both remain.
  for (const std::string* part : {&facts.maker, &facts.product}) {
    if (part->empty() || is_oem_placeholder(*part)) continue;
    model += (model.empty() ? "" : " ") + *part;
  }
  return model;
}

std::vector<InventorySection> reading_sections(const SystemReadings& r) {
  if (!r.facts) return {};
  Rows storage;
  for (const auto& d : r.disks) storage.push_back(disk_row(d));
  std::vector<InventorySection> out;
  for (auto s : {make_section("system", {text_row("d.model", machine_model(*r.facts)), text_row("d.os", r.os)}),
                 make_section("cpu", {text_row("d.chip", r.cpu), cores_row(r.facts->physical_cores, r.logical_processors)}),
                 make_section("memory", {ram_row(r.ram_gb)}), make_section("storage", std::move(storage))})
    if (s) out.push_back(std::move(*s));
  return out;
}

SystemReadings read_system(const DeviceInfoSources& src) {
  SystemReadings r;
  r.facts = platform::machine_facts(src.roots);
  r.os = platform::os_long_name(src.roots);
  auto brands = platform::processor_brands(src.roots);
  r.cpu = brands.empty() ? "" : std::string(text::trim(brands.front()));
  // The number of brand strings read serves as the logical processor count.
  r.logical_processors = brands.size();
  auto memory = platform::read_memory(src.roots);
  // With memory unreadable ram_gb stays 0, which ram_row turns into no row.
  r.ram_gb = memory ? ram_gb(memory->total_bytes) : 0;
  r.disks = keep_fixed_disks(platform::read_disks(src.roots, src.sizer));
  return r;
}

}  // namespace tarnel::inspect
