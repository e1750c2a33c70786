// A few threads that read a question's candidate capabilities side by side. Each candidate
// is read on its own, from data that nothing changes while the question is read, so the
// readings can be taken on any thread and put back in their order; a long question that
// brings a dozen candidates is then read in the time of a few.
#pragma once

#include <cstddef>
#include <functional>

namespace zy::ask {

// Hands out the indices of one batch, each once; returns the batch's count when none is left.
using NextIndex = std::function<size_t()>;

// Calls `take_part` on this thread (with true) and on up to `most_helpers` pool threads
// (with false); together they take every index below `count` from the NextIndex they are
// given. Returns when every index taken has been dealt with. The first exception any
// thread's `take_part` throws is thrown here, after the others are done. Any number of
// threads may call it at once; a call from inside a batch, even one that had no helpers,
// runs on its caller alone.
void read_side_by_side(size_t count, size_t most_helpers, const std::function<void(bool caller, const NextIndex&)>& take_part);

// The pool's threads: one fewer than the processors this process may run on, at most three,
// and none where it may run on one alone.
size_t reading_helpers();

}  // namespace zy::ask
