#include "lib/version.h"

namespace ms {

const char* model_id() { return kModelId; }

}  // namespace ms
