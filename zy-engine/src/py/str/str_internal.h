// Shared chunks of the str methods: argument fetching and the method families.
#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "py/value.h"

namespace zy::py::strm {

using Args = std::span<const PyValue>;

// Argument i as text: Type "missing argument" when absent, "a str is required" when
// not a str.
Result<std::string_view> string_argument(Args args, size_t i);

// The byte offset where the search of a method with an optional start argument at
// position i begins, with the character position it stands for; nothing when the start
// lies beyond the end of s.
struct Start {
  size_t byte = 0;
  size_t chars = 0;
};
Result<std::optional<Start>> start_argument(std::string_view s, Args args, size_t i);

PyValue str_list(std::vector<std::string_view> chunks);

// Searching and splitting.
PyResult str_find(std::string_view s, Args args, bool raise);
PyResult str_count(std::string_view s, Args args);
PyResult str_split(std::string_view s, Args args);
PyResult str_splitlines(std::string_view s);
PyResult str_replace(std::string_view s, Args args);
PyResult str_affix(std::string_view s, Args args, bool at_end);
PyResult str_join(std::string_view s, Args args);

// Trimming, padding, case and character tests.
enum class Side { Both, Start, End };
PyResult str_strip(std::string_view s, Args args, Side side);
enum class Justify { Center, Left, Right };
PyResult str_justify(std::string_view s, Args args, Justify how);
PyResult str_zfill(std::string_view s, Args args);
PyResult str_title(std::string_view s);
PyResult str_capitalize(std::string_view s);
bool str_isdigit(std::string_view s);
bool str_isascii(std::string_view s);
bool str_isalpha(std::string_view s);
bool str_isupper(std::string_view s);
bool str_islower(std::string_view s);
bool str_isspace(std::string_view s);

}  // namespace zy::py::strm
