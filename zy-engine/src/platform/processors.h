// How many processors this process may run on: the ones its affinity allows where the
// system says, else the ones online. A machine whose scheduler gives the process two of
// eight cores has two to share.
#pragma once

namespace zy::platform {

unsigned usable_processors();

}  // namespace zy::platform
