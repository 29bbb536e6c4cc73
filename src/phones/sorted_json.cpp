#include "phones/sorted_json.h"

#include <stdexcept>

namespace tarnel::phones {

SortedJson ids_object(const inspect::MachineIds& ids) {
  auto written = inspect::write_ids(ids);
  if (!written) throw std::runtime_error(written.error());
  return *written;
}

}  // namespace tarnel::phones
