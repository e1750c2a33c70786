// The three documents built into the program from the capability data files and the
// shared data (see materials-science/README.md): the model package the engine reads,
// the catalog the pages show and this model's entry of the family index.
#pragma once

#include <string_view>

namespace ms {

std::string_view builtin_package_text();
std::string_view builtin_catalog_text();
std::string_view builtin_family_index_text();

}  // namespace ms
