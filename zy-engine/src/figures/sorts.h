// Figure planning orders records by a 64-bit float key with a stable sort on the plain
// less-than comparison. A merge sort keeps that order for any key, NaN included, and
// always finishes with every record kept.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace zy::fig {

template <typename T, typename Before>
void stable_sort_by(std::vector<T>& items, Before before) {
  size_t n = items.size();
  if (n < 2) return;
  std::vector<T> scratch;
  scratch.reserve(n);
  for (size_t width = 1; width < n; width *= 2) {
    scratch.clear();
    for (size_t lo = 0; lo < n; lo += 2 * width) {
      size_t mid = std::min(lo + width, n), hi = std::min(lo + 2 * width, n);
      size_t a = lo, b = mid;
      while (a < mid && b < hi) {
        // Take from the right run only when it strictly comes first: equal keys keep order.
        if (before(items[b], items[a])) scratch.push_back(std::move(items[b++]));
        else scratch.push_back(std::move(items[a++]));
      }
      while (a < mid) scratch.push_back(std::move(items[a++]));
      while (b < hi) scratch.push_back(std::move(items[b++]));
    }
    items.swap(scratch);
  }
}

// Ascending by the plain less-than comparison of numbers.
inline void sort_numbers(std::vector<double>& values) {
  stable_sort_by(values, [](double a, double b) { return a < b; });
}

}  // namespace zy::fig
