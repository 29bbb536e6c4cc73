#pragma once
// Marketing names of iPhone and iPad product types.
#include <string>
#include <string_view>

namespace tarnel::phones {

// The table's name for an exact product type; otherwise "iPad (...)" for a
// type that begins with "iPad" and "iPhone (...)" for any other.
std::string apple_model_name(std::string_view product_type);

}  // namespace tarnel::phones
