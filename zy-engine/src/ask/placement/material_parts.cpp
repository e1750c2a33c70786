#include "ask/placement/material_parts.h"

#include <algorithm>
#include <optional>

namespace zy::ask {

namespace {

constexpr size_t kAfter = 4;   // "0.01 M solution of Zn2+": a unit, a noun and "of" between
constexpr size_t kBefore = 6;  // "a copper cathode (V° = +0.340 V)"
constexpr size_t kListed = 12;  // "the Cd²⁺ and Ni²⁺ ion concentrations are"

bool ends_sentence(const Token& t) {
  return t.kind == TokenKind::Mark && (t.raw == "." || t.raw == ";" || t.raw == "?" || t.raw == "!");
}

// Where one clause ends and the next begins: what is said after it is said of another thing.
bool ends_clause(const Token& t) {
  if (ends_sentence(t)) return true;
  if (t.kind == TokenKind::Mark) return t.raw == "," || t.raw == ")" || t.raw == "|";
  if (t.kind != TokenKind::Word) return false;
  static const char* const kJoins[] = {"and", "while", "whereas", "but", "if", "when", "where", "then", "respectively"};
  return std::any_of(std::begin(kJoins), std::end(kJoins), [&](const char* w) { return t.text == w; });
}

}  // namespace

std::vector<std::pair<size_t, std::string>> parts_of_values(const NamedMaterials& named, const std::vector<Token>& tokens) {
  std::vector<std::pair<size_t, std::string>> out;
  if (!named.source || named.mentions.size() < 2) return out;
  std::vector<std::string> names;
  std::vector<const eng::MaterialMention*> mentions;
  for (const eng::MaterialMention& m : named.mentions) {
    if (m.aside) continue;
    names.push_back(m.name);
    mentions.push_back(&m);
  }
  const std::vector<std::string> parts = named.source->parts_played(names);
  if (parts.size() != names.size()) return out;
  // The mention each token is part of, by the bytes it was read from.
  std::vector<std::optional<size_t>> mention_at(tokens.size());
  for (size_t t = 0; t < tokens.size(); ++t) {
    if (tokens[t].to == 0) continue;
    for (size_t m = 0; m < mentions.size(); ++m)
      if (tokens[t].from < mentions[m]->end && mentions[m]->begin < tokens[t].to) mention_at[t] = m;
  }
  const auto is_value = [&](size_t t) { return tokens[t].kind == TokenKind::Number && !mention_at[t]; };
  std::vector<bool> given(tokens.size(), false);
  // "the Cd²⁺ and Ni²⁺ concentrations are 0.5 M and 10⁻³ M, respectively": the values
  // before "respectively" back to a material go with the materials listed before them, in
  // order, where they are as many; else with none.
  for (size_t r = 0; r < tokens.size(); ++r) {
    if (tokens[r].kind != TokenKind::Word || tokens[r].text != "respectively") continue;
    std::vector<size_t> values;
    size_t k = r;
    while (k > 0 && !mention_at[k - 1] && !ends_sentence(tokens[k - 1])) {
      --k;
      if (is_value(k) && (k == 0 || tokens[k - 1].raw != "^")) values.insert(values.begin(), k);
    }
    std::vector<size_t> listed;  // the mentions, once each, in order
    for (size_t steps = 0; k > 0 && steps < kListed; --k, ++steps) {
      const Token& before = tokens[k - 1];
      if (mention_at[k - 1]) {
        if (listed.empty() || listed.front() != *mention_at[k - 1]) listed.insert(listed.begin(), *mention_at[k - 1]);
      } else if (before.kind == TokenKind::Number || (ends_clause(before) && before.text != "and")) {
        break;
      }
    }
    for (size_t v = 0; v < values.size(); ++v) {
      if (values.size() == listed.size()) out.emplace_back(values[v], parts[listed[v]]);
      given[values[v]] = true;
    }
  }
  // "the Zn2+ and Cu2+ concentrations are 0.01 and 0.5 M": a material listed with one of the
  // other part says of neither which value is its own. `step` walks away from the value.
  const auto listed_with_other = [&](size_t at, int step) {
    const size_t m = *mention_at[at];
    for (size_t k = at, hops = 0; hops <= 3; ++hops) {
      if (step < 0 ? k == 0 : k + 1 >= tokens.size()) return false;
      k = step < 0 ? k - 1 : k + 1;
      if (mention_at[k] && *mention_at[k] == m) continue;
      if (mention_at[k]) return parts[*mention_at[k]] != parts[m];
      const Token& w = tokens[k];
      const bool joins = (w.kind == TokenKind::Mark && (w.raw == "," || w.raw == "/")) ||
                         (w.kind == TokenKind::Word && (w.text == "and" || w.text == "or" || w.text == "the"));
      if (!joins) return false;
    }
    return false;
  };
  for (size_t t = 0; t < tokens.size(); ++t) {
    if (!is_value(t) || given[t] || (t > 0 && tokens[t - 1].raw == "^")) continue;
    std::optional<size_t> said_at;  // the token of the material it is said of
    bool listed = false;
    for (size_t k = t + 1; k < tokens.size() && k <= t + kAfter; ++k) {
      if (mention_at[k]) {
        listed = listed_with_other(k, 1);
        if (!listed) said_at = k;
      }
      if (mention_at[k] || tokens[k].kind == TokenKind::Number || ends_clause(tokens[k])) break;
    }
    for (size_t k = t; k > 0 && k + kBefore > t && !said_at && !listed; --k) {
      const Token& before = tokens[k - 1];
      if (mention_at[k - 1]) said_at = listed_with_other(k - 1, -1) ? std::nullopt : std::optional<size_t>(k - 1);
      if (mention_at[k - 1] || before.kind == TokenKind::Number || ends_clause(before)) break;
    }
    if (said_at) out.emplace_back(t, parts[*mention_at[*said_at]]);
  }
  return out;
}

}  // namespace zy::ask
