/*
 * Appends child output up to a byte cap. Once the cap is reached, room stays 0, so later chunks
 * only set out_cut.
 */
#include "platform/output_cap.h"

namespace tarnel::platform {

void keep_output(ChildOutput& output, std::string_view bytes, std::size_t cap) {
  std::size_t room = output.out.size() < cap ? cap - output.out.size() : 0;
  if (bytes.size() > room) output.out_cut = true;
  output.out.append(bytes.substr(0, room));
}

}  // namespace tarnel::platform
