// What the files of the fixed words share: the lookups in their word lists, and the marks
// and words that end or open an asking clause.
#pragma once

#include <algorithm>
#include <array>
#include <initializer_list>
#include <iterator>
#include <string_view>
#include <unordered_set>

#include "ask/words/tokens.h"

namespace zy::ask {

template <size_t N>
bool in_list(const std::array<std::string_view, N>& list, std::string_view w) {
  return std::find(list.begin(), list.end(), w) != list.end();
}

template <size_t N>
bool in_list_of(const std::string_view (&list)[N], std::string_view w) {
  return std::find(std::begin(list), std::end(list), w) != std::end(list);
}

// The lists every reading asks of every word, looked up by hash.
template <class List>
std::unordered_set<std::string_view> set_of(const List& list) {
  return {std::begin(list), std::end(list)};
}

bool is_clause_end(const Token& t);
bool is_mark_of(const Token& t, std::initializer_list<std::string_view> raws);
// An asking word, also as written with "is" contracted onto it: "what's", "how's".
bool asks_contracted(std::string_view w);

}  // namespace zy::ask
