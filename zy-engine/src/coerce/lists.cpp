/*
 * Reads vectors and matrices, and supplies the list-splitting and count-checking helpers that edge
 * lists use too. Typed text is cut into string pieces and JSON into items or rows, after which
 * both go through read_numbers, so the two forms share their number rules and messages. A value of
 * an unsuitable shape gives a CoercionFailure without a message, while a bad element, count or row
 * length gives one with text.
 */
#include "coerce/lists.h"

#include "coerce/text_util.h"
#include "engine/input_value.h"
#include "platform/unicode.h"
#include "py/text_trim.h"

namespace zy::eng {

using coerce_detail::check_count;
using coerce_detail::failure_text;
using coerce_detail::is_blank;
using py::trim_white_space;

namespace {

CoercionFailure fail(std::string_view symbol, std::string_view rest) {
  return CoercionFailure{failure_text(symbol, rest)};
}

// Reads every element in order; the first failure wins.
CoerceResult<std::vector<double>> read_numbers(const std::vector<InputValue>& items, std::string_view symbol) {
  std::vector<double> out;
  out.reserve(items.size());
  for (const InputValue& item : items) {
    CoerceResult<double> x = coerce_number(item, symbol);
    if (auto* f = std::get_if<CoercionFailure>(&x)) return std::move(*f);
    out.push_back(std::get<double>(x));
  }
  return out;
}

// Wrapping the pieces as given::Str lets typed text take the same path through read_numbers as
// JSON elements.
std::vector<InputValue> as_strs(const std::vector<std::string>& pieces) {
  std::vector<InputValue> out;
  out.reserve(pieces.size());
  for (const std::string& p : pieces) out.push_back(given::Str{p});
  return out;
}

}  // namespace

// Both bounds are inclusive, and an unset bound sets no limit.
std::optional<CoercionFailure> coerce_detail::check_count(const InputSpec& spec, uint64_t count) {
  if (spec.min_length && count < *spec.min_length)
    return fail(spec.symbol,
                "needs at least " + std::to_string(*spec.min_length) + " entries, got " + std::to_string(count));
  if (spec.max_length && count > *spec.max_length)
    return fail(spec.symbol,
                "allows at most " + std::to_string(*spec.max_length) + " entries, got " + std::to_string(count));
  return std::nullopt;
}

std::optional<std::vector<InputValue>> input_items(const InputValue& v) {
  const auto* j = std::get_if<given::Json>(&v);
  if (!j) return std::nullopt;
  std::vector<InputValue> out;
  if (j->value.is_array()) {
    out.reserve(j->value.size());
    for (const json::Value& item : j->value.items()) out.push_back(input_value_from_json(item));
    return out;
  }
  // Only the keys are used, each as a string: {"1": null, "2": null} gives "1" and "2" whatever
  // the values hold.
  if (j->value.is_object()) {
    out.reserve(j->value.size());
    for (const json::Member& m : j->value.members()) out.push_back(given::Str{m.first});
    return out;
  }
  return std::nullopt;
}

std::optional<std::vector<InputValue>> input_rows(const InputValue& v) {
  const std::string* text = nullptr;
  // Text can arrive as given::Str or as a JSON string, and both are split into characters alike.
  if (const auto* s = std::get_if<given::Str>(&v)) text = &s->text;
  else if (const auto* j = std::get_if<given::Json>(&v); j && j->value.is_string()) text = &j->value.text();
  if (!text) return input_items(v);
  std::vector<InputValue> out;
  size_t pos = 0;
  // decode moves `pos` past one whole code point, so a multi-byte character stays in one piece. An
  // empty text gives an empty row, not a missing one.
  while (pos < text->size()) {
    const size_t start = pos;
    uni::decode(*text, pos);
    out.push_back(given::Str{text->substr(start, pos - start)});
  }
  return out;
}

std::optional<std::vector<std::vector<InputValue>>> input_cells(const InputValue& v) {
  std::optional<std::vector<InputValue>> items = input_items(v);
  if (!items) return std::nullopt;
  std::vector<std::vector<InputValue>> cells;
  for (const InputValue& item : *items) {
    std::optional<std::vector<InputValue>> row = input_rows(item);
    // One item that is neither text, array nor object voids the whole value: [1, 2] has items but
    // no rows.
    if (!row) return std::nullopt;
    cells.push_back(std::move(*row));
  }
  return cells;
}

std::vector<std::string> split_number_text(std::string_view text) {
  std::string_view t = trim_white_space(text);
  // Removes a single enclosing pair, and only when both ends have it; other brackets stay in the
  // pieces for the number reader to refuse. The size test keeps front and back from being called
  // on an empty view.
  if (t.size() >= 2 && t.front() == '[' && t.back() == ']') t = t.substr(1, t.size() - 2);
  std::vector<std::string> pieces;
  std::string current;
  size_t pos = 0;
  while (pos < t.size()) {
    const size_t start = pos;
    const char32_t c = uni::decode(t, pos);
    // A comma is a plain separator, never a thousands mark, so "1,000" gives "1" and "000". Runs
    // of separators add no empty pieces because `current` is pushed only when it holds something.
    if (c == U' ' || c == U',' || c == U';' || uni::is_white_space(c)) {
      if (!current.empty()) pieces.push_back(std::move(current));
      // Also brings the moved-from string back to a known empty state before it is reused.
      current.clear();
    } else {
      current.append(t.substr(start, pos - start));
    }
  }
  if (!current.empty()) pieces.push_back(std::move(current));
  return pieces;
}

std::string_view strip_brackets(std::string_view text) {
  while (!text.empty() && (text.front() == '[' || text.front() == ']')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == '[' || text.back() == ']')) text.remove_suffix(1);
  return text;
}

std::vector<std::string> split_matrix_rows(std::string_view text) {
  std::vector<std::string> rows;
  std::string current;
  // Blank rows are dropped, so the middle row of "1,2],[],[3,4" vanishes and two rows remain.
  auto close_row = [&] {
    if (!is_blank(current)) rows.push_back(current);
    current.clear();
  };
  // Skips white space from `pos`; returns where it stopped.
  auto skip_space = [&](size_t pos) {
    while (pos < text.size()) {
      // Decodes with a copy of the position, so `pos` moves on only past characters that are white
      // space.
      size_t next = pos;
      if (!uni::is_white_space(uni::decode(text, next))) break;
      pos = next;
    }
    return pos;
  };
  size_t pos = 0;
  while (pos < text.size()) {
    // A row ends only at "]", optional white space, at most one comma, more white space, then "[".
    // In "1, 2], [3, 4" the scan jumps from the "]" to just after the "[". Anything else, such as
    // "];[", falls through and keeps the "]" as row text, which later fails as a number.
    if (text[pos] == ']') {
      size_t p = skip_space(pos + 1);
      if (p < text.size() && text[p] == ',') p = skip_space(p + 1);
      if (p < text.size() && text[p] == '[') {
        close_row();
        pos = p + 1;
        continue;
      }
    }
    const size_t start = pos;
    uni::decode(text, pos);
    current.append(text.substr(start, pos - start));
  }
  // The last row has no "[" after it to close it, so it is closed here.
  close_row();
  return rows;
}

CoerceResult<CoercedValue> coerce_vector(const InputSpec& spec, const InputValue& value) {
  std::vector<InputValue> elements;
  if (const auto* s = std::get_if<given::Str>(&value)) {
    elements = as_strs(split_number_text(s->text));
  } else if (std::optional<std::vector<InputValue>> items = input_items(value)) {
    elements = std::move(*items);
  } else {
    return CoercionFailure{};
  }
  // Elements are read before they are counted: with a maximum of 2, "1 2 x" complains about 'x',
  // not about three entries. An empty text gives zero elements and fails only if a minimum is set.
  CoerceResult<std::vector<double>> numbers = read_numbers(elements, spec.symbol);
  if (auto* f = std::get_if<CoercionFailure>(&numbers)) return std::move(*f);
  std::vector<double>& xs = std::get<std::vector<double>>(numbers);
  if (std::optional<CoercionFailure> f = check_count(spec, xs.size())) return std::move(*f);
  return coerced::Vector{std::move(xs)};
}

CoerceResult<CoercedValue> coerce_matrix(const InputSpec& spec, const InputValue& value) {
  std::vector<std::vector<InputValue>> cells;
  if (const auto* s = std::get_if<given::Str>(&value)) {
    const std::string_view t = trim_white_space(s->text);
    std::vector<std::string> row_texts;
    // An opening "[[" selects the bracketed form; any other text is split at semicolons. In "[1
    // 2]; [3 4]" each row then loses its own pair of brackets in split_number_text.
    if (t.starts_with("[[")) {
      row_texts = split_matrix_rows(strip_brackets(t));
    } else {
      size_t start = 0;
      // After the last piece `start` becomes t.size() + 1, which ends the loop. For "1 2;" there
      // is one extra pass at start 4, where substr is valid and empty, and the blank piece is
      // skipped.
      while (start <= t.size()) {
        size_t end = t.find(';', start);
        if (end == std::string_view::npos) end = t.size();
        const std::string_view piece = t.substr(start, end - start);
        if (!is_blank(piece)) row_texts.emplace_back(piece);
        start = end + 1;
      }
    }
    for (const std::string& row : row_texts) cells.push_back(as_strs(split_number_text(row)));
  } else {
    auto rows = input_cells(value);
    if (!rows) return CoercionFailure{};
    cells = std::move(*rows);
  }
  std::vector<std::vector<double>> rows;
  rows.reserve(cells.size());
  for (const std::vector<InputValue>& row : cells) {
    CoerceResult<std::vector<double>> numbers = read_numbers(row, spec.symbol);
    if (auto* f = std::get_if<CoercionFailure>(&numbers)) return std::move(*f);
    rows.push_back(std::move(std::get<std::vector<double>>(numbers)));
  }
  // No rows at all, or a first row without cells, is refused as well, so an accepted matrix has at
  // least one row and one column. With no rows the loop body never runs, so front() is not called
  // on an empty vector.
  bool rectangular = !rows.empty() && !rows.front().empty();
  for (const std::vector<double>& row : rows)
    if (row.size() != rows.front().size()) rectangular = false;
  if (!rectangular) return fail(spec.symbol, "expected a rectangular matrix (rows of equal length)");
  return coerced::Matrix{std::move(rows)};
}

}  // namespace zy::eng
