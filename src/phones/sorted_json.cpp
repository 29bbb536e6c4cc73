#include "phones/sorted_json.h"

#include <stdexcept>

namespace tarnel::phones {

SortedJson ids_object(const core::MachineIds& ids) {
  auto written = core::write_ids(ids);
  if (!written) throw std::runtime_error(written.error());
  return *written;
}

}  // namespace tarnel::phones
