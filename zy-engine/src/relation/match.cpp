#include "relation/match.h"

#include <cstddef>

#include "platform/unicode.h"
#include "py/text_trim.h"

namespace zy::eng {

namespace {

std::string replace_all(std::string s, char from, char to) {
  for (char& c : s) {
    if (c == from) c = to;
  }
  return s;
}

// The one symbol a predicate selects, or nothing when none or several do.
template <class Pred>
std::optional<std::string> only_one(const std::vector<RelationSymbol>& symbols, Pred pred) {
  const RelationSymbol* found = nullptr;
  for (const auto& sym : symbols) {
    if (!pred(sym)) continue;
    if (found != nullptr) return std::nullopt;
    found = &sym;
  }
  if (found == nullptr) return std::nullopt;
  return found->name;
}

}  // namespace

std::optional<std::string> match_input_names(const std::vector<RelationSymbol>& symbols, const ModelData& data,
                                             std::string_view text) {
  for (const auto& sym : symbols) {
    if (sym.name == text) return sym.name;
  }
  const std::string normal = replace_all(uni::to_lower(py::trim_white_space(text)), '_', ' ');

  if (size_t slash = text.find('/'); slash != std::string_view::npos) {
    std::string_view kind = text.substr(0, slash);
    std::string_view role = text.substr(slash + 1);
    if (role.empty()) role = "plain";
    return only_one(symbols, [&](const RelationSymbol& s) { return s.kind == kind && s.role == role; });
  }

  const std::string as_kind = replace_all(normal, ' ', '_');
  if (auto m = only_one(symbols, [&](const RelationSymbol& s) { return s.kind == as_kind; })) return m;

  if (auto label = data.labels.find(normal); label != data.labels.end()) {
    const LabelReading& reading = label->second;
    bool any_with_role = false;
    for (const auto& s : symbols) {
      if (s.kind == reading.kind && s.role == reading.role) any_with_role = true;
    }
    if (any_with_role) {
      return only_one(symbols,
                      [&](const RelationSymbol& s) { return s.kind == reading.kind && s.role == reading.role; });
    }
    return only_one(symbols, [&](const RelationSymbol& s) { return s.kind == reading.kind; });
  }

  return only_one(symbols, [&](const RelationSymbol& s) { return !s.desc.empty() && uni::to_lower(s.desc) == normal; });
}

}  // namespace zy::eng
