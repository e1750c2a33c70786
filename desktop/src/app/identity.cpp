#include "app/identity.h"

#include <string>

#include "lib/version.h"

namespace qd {

const char* model_version_line() {
  static const std::string line =
      std::string(kWindowTitle) + " " + kProgramVersion + " (model " + ms::model_id() + ")";
  return line.c_str();
}

}  // namespace qd
