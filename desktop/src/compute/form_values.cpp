#include "compute/form_values.h"

#include <cmath>
#include <vector>

#include "ask/numbers/number_forms.h"
#include "ask/numbers/stated_numbers.h"
#include "ask/words/tokens.h"
#include "data/shown_text.h"
#include "figures/symbol_display.h"
#include "lib/model.h"
#include "num/number_text.h"
#include "py/text_trim.h"
#include "units/display.h"
#include "units/unit.h"

namespace qd {

namespace {

using zy::ask::Token;
using zy::ask::TokenKind;

bool is_mark(const Token& t, std::string_view text) { return t.kind == TokenKind::Mark && t.raw == text; }

// The box's text as the reader rewrites it before placing values: every number form read
// whole into one Number token, with the model's form words ("1e28 atoms per cubic metre").
// Nothing when the reader left a piece of it unread.
std::optional<std::vector<Token>> read_forms(std::string_view text) {
  // The form words alone, not the whole search index: a box is read long before the index
  // is needed, and the self-test's workers would all wait on it.
  static const zy::ask::FormWords form_words = zy::ask::form_words_of(ms::builtin_model().data.terms);
  const std::vector<Token> tokens = zy::ask::tokenize(text);
  zy::ask::StatedForms forms = zy::ask::read_stated_forms(tokens, text, form_words);
  if (!forms.unread.empty() || !forms.refused.empty() || !forms.relative.empty()) return std::nullopt;
  return std::move(forms.tokens);
}

// A number, with the unit written after it when there is one, from tokens[at]; moves `at`
// past both.
struct ReadNumber {
  std::string raw;
  double value = 0.0;
  std::optional<zy::ask::UnitReading> unit;
};

std::optional<ReadNumber> number_at(const std::vector<Token>& tokens, size_t& at) {
  if (at >= tokens.size() || tokens[at].kind != TokenKind::Number) return std::nullopt;
  ReadNumber n{tokens[at].raw, tokens[at].value, zy::ask::unit_after_value(tokens, at)};
  at += 1 + (n.unit ? n.unit->tokens_used : 0);
  return n;
}

}  // namespace

SentValue sent_number(std::string_view value, std::string_view unit_box) {
  const std::string_view typed = zy::py::trim_white_space(value);
  SentValue sent{std::string(typed), std::string(zy::py::trim_white_space(unit_box)), std::nullopt};
  const std::optional<std::vector<Token>> tokens = read_forms(typed);
  if (!tokens || tokens->empty()) return sent;
  size_t at = 0;
  std::optional<ReadNumber> n = number_at(*tokens, at);
  if (!n || at != tokens->size()) return sent;
  sent.value = n->raw;
  sent.number = true;
  if (n->unit) sent.unit = n->unit->unit_text;
  return sent;
}

SentValue sent_list(std::string_view value, const zy::eng::InputSpec& input) {
  std::string_view typed = zy::py::trim_white_space(value);
  SentValue sent{std::string(typed), std::string(), std::nullopt};
  // The brackets around the list, and a unit after them ("[50, 8] µm").
  std::string body(typed);
  if (!typed.empty() && (typed.front() == '[' || typed.front() == '(')) {
    const char close = typed.front() == '[' ? ']' : ')';
    const size_t end = typed.rfind(close);
    if (end == std::string_view::npos) return sent;
    const std::string_view inner = typed.substr(1, end - 1);
    if (inner.find_first_of("[]()") != std::string_view::npos) return sent;  // nested: a matrix
    body = std::string(inner) + " " + std::string(typed.substr(end + 1));
  }
  const std::optional<std::vector<Token>> tokens = read_forms(body);
  if (!tokens || tokens->empty()) return sent;

  std::vector<ReadNumber> items;
  size_t at = 0;
  while (at < tokens->size()) {
    std::optional<ReadNumber> n = number_at(*tokens, at);
    if (!n) return sent;
    items.push_back(std::move(*n));
    if (at < tokens->size() && (is_mark((*tokens)[at], ",") || is_mark((*tokens)[at], ";"))) ++at;
    else if (at < tokens->size() && (*tokens)[at].kind == TokenKind::Word && (*tokens)[at].text == "and") ++at;
  }
  if (items.empty()) return sent;

  // An item without a unit takes the next unit written after it ("50, 8 µm"), else the
  // last one before it.
  std::optional<zy::ask::UnitReading> next;
  for (size_t i = items.size(); i-- > 0;) {
    if (items[i].unit) next = items[i].unit;
    else items[i].unit = next;
  }
  std::optional<zy::ask::UnitReading> last;
  for (ReadNumber& item : items) {
    if (item.unit) last = item.unit;
    else item.unit = last;
  }

  std::string written = "[";
  const bool has_unit = items.front().unit.has_value();
  std::optional<zy::eng::Unit> to;
  std::string to_text = input.unit;
  if (has_unit) {
    if (input.any_unit) to_text = sent.list_unit = items.front().unit->unit_text;
    zy::eng::MessageOr<zy::eng::Unit> parsed = zy::eng::parse_unit(to_text.empty() ? "1" : to_text);
    if (!parsed.ok()) return sent;
    to = *parsed;
  }
  for (size_t i = 0; i < items.size(); ++i) {
    if (i > 0) written += ", ";
    const ReadNumber& item = items[i];
    if (!to) {
      written += item.raw;
      continue;
    }
    if (!(item.unit->unit.dims == to->dims)) {
      sent.refused = zy::fig::display_symbol(input.symbol, input.display, {}, true) + ": " + shown_unit(item.unit->unit_text) + " is not a unit of " +
                     input.meaning + " (give them in " + shown_unit(to_text.empty() ? "1" : to_text) +
                     " or another unit of that kind).";
      return sent;
    }
    const double x = zy::ask::converted_number(item.value, item.unit->unit, *to);
    if (!std::isfinite(x)) return sent;
    written += item.unit->unit == *to ? item.raw : zy::num::float_repr(x);
  }
  sent.value = written + "]";
  return sent;
}

}  // namespace qd
