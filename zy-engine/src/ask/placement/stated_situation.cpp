// What a question states of its material's situation beside the values: the coordination of
// its ions, the temperatures it is at, the quantities it names as the ones to use.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "ask/numbers/number_forms.h"
#include "ask/numbers/stated_numbers.h"
#include "ask/placement/material_fill.h"
#include "ask/words/field_lexicon.h"
#include "units/unit.h"

namespace zy::ask {

namespace {

bool digit(char c) { return c >= '0' && c <= '9'; }
bool letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// A fixed pattern of this file, compiled once and matched over the bytes of a lower-cased
// text: a word character is an ASCII letter, digit or "_".
class Pattern {
 public:
  struct Match {
    size_t begin = 0;
    size_t end = 0;
    std::optional<std::pair<size_t, size_t>> group[2];  // groups 1 and 2 where they took part
  };

  explicit Pattern(std::string_view pattern) {
    int error = 0;
    PCRE2_SIZE offset = 0;
    code_ = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(), 0, &error, &offset, nullptr);
    if (!code_) std::abort();  // the patterns are this file's own
  }
  ~Pattern() { pcre2_code_free(code_); }
  Pattern(const Pattern&) = delete;
  Pattern& operator=(const Pattern&) = delete;

  // The first match that begins at or after `from`.
  std::optional<Match> find(std::string_view text, size_t from = 0) const {
    const std::unique_ptr<pcre2_match_data, decltype(&pcre2_match_data_free)> data(
        pcre2_match_data_create_from_pattern(code_, nullptr), &pcre2_match_data_free);
    if (!data || from > text.size()) return std::nullopt;
    const int rc =
        pcre2_match(code_, reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), from, 0, data.get(), nullptr);
    if (rc < 0) return std::nullopt;
    const PCRE2_SIZE* v = pcre2_get_ovector_pointer(data.get());
    Match m{v[0], v[1], {}};
    for (int g = 1; g <= 2 && g < rc; ++g)
      if (v[2 * g] != PCRE2_UNSET) m.group[g - 1] = std::pair<size_t, size_t>(v[2 * g], v[2 * g + 1]);
    return m;
  }

  // Every match in turn, each search going on where the last match ended.
  template <typename Each>
  void for_each(std::string_view text, Each&& each) const {
    for (size_t from = 0; std::optional<Match> m = find(text, from);) {
      each(*m);
      from = m->end > m->begin ? m->end : m->end + 1;
    }
  }

 private:
  pcre2_code* code_ = nullptr;
};

// A word or phrase of the model's as a pattern matches it, every character as itself.
std::string escaped(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (std::string_view("\\^$.|?*+()[]{}").find(c) != std::string_view::npos) out += '\\';
    out += c;
  }
  return out;
}

// The alternatives of a pattern, each escaped: "a|b|c".
std::string alternatives(std::span<const std::string> words) {
  std::string out;
  for (const std::string& w : words) out += (out.empty() ? "" : "|") + escaped(w);
  return out;
}

std::string group_text(std::string_view text, const Pattern::Match& m, int group) {
  const auto& g = m.group[group - 1];
  return g ? std::string(text.substr(g->first, g->second - g->first)) : std::string();
}

// A number as a coordination is written: "8", "eight". A run of digits no coordination
// has ("4294967302-fold") is an unclear one, -1, never read far enough to overflow.
int count_of(const std::string& word) {
  static constexpr std::string_view kWords[] = {"zero", "one", "two", "three", "four", "five", "six",
                                                "seven", "eight", "nine", "ten", "eleven", "twelve"};
  for (size_t i = 0; i < std::size(kWords); ++i)
    if (word == kWords[i]) return static_cast<int>(i);
  if (word.size() > 2) return -1;
  return std::atoi(word.c_str());
}

struct CoordinationPhrase {
  size_t begin = 0;
  size_t end = 0;
  int cn = 0;
};

const std::string kNumber = "(zero|one|two|three|four|five|six|seven|eight|nine|ten|eleven|twelve|\\d+)";

// The patterns of a coordination that take the model's words: its number by name ("CN = 6",
// "neighbour_count_names") and its shape, with the shape's count, as a word or before a
// noun of a site ("octahedral", "cubic sites": "neighbour_shapes", "site_nouns").
struct CoordinationPatterns {
  std::unique_ptr<Pattern> numbered;
  std::unique_ptr<Pattern> shape;
  std::vector<std::pair<std::string, int>> counts;
};

const CoordinationPatterns& coordination_patterns() {
  return built_from_lexicon<CoordinationPatterns>([](const FieldLexicon&) {
    auto p = std::make_unique<CoordinationPatterns>();
    const std::span<const std::string> names = field_word_list("neighbour_count_names");
    if (!names.empty())
      p->numbered = std::make_unique<Pattern>("\\b(?:" + alternatives(names) + ")\\s*(?:=|:|of|is)?\\s*" + kNumber + "\\b");
    std::vector<std::string> shapes;
    for (const auto& [shape, count] : field_word_pairs("neighbour_shapes")) {
      shapes.push_back(shape);
      p->counts.emplace_back(shape, std::atoi(count.c_str()));
    }
    const std::span<const std::string> nouns = field_word_list("site_nouns");
    if (!shapes.empty() && !nouns.empty())
      p->shape = std::make_unique<Pattern>("\\b(" + alternatives(shapes) + ")(?:ly)?(?:\\s+(" + alternatives(nouns) + "))?\\b");
    return std::unique_ptr<const CoordinationPatterns>(std::move(p));
  });
}

std::vector<CoordinationPhrase> coordination_phrases(const std::string& lower) {
  std::vector<CoordinationPhrase> found;
  // No stem of a coordination's words ("neighbour_count_stems") and no count of neighbours: none.
  const std::span<const std::string> stems = field_word_list("neighbour_count_stems");
  if (std::none_of(stems.begin(), stems.end(), [&](const std::string& s) { return lower.find(s) != std::string::npos; }) &&
      lower.find("fold") == std::string::npos && lower.find("neighbo") == std::string::npos)
    return found;
  static const Pattern kCounted("\\b" + kNumber + "[- ]?(?:fold|coordinated|coordinate)\\b");
  static const Pattern kNeighbours("\\b" + kNumber + "\\s+(?:nearest[- ])?neighbou?rs?\\b");
  const CoordinationPatterns& patterns = coordination_patterns();
  for (const Pattern* re : {&kCounted, static_cast<const Pattern*>(patterns.numbered.get()), &kNeighbours})
    if (re)
      re->for_each(lower, [&](const Pattern::Match& m) {
        found.push_back({m.begin, m.end, count_of(group_text(lower, m, 1))});
      });
  if (patterns.shape)
    patterns.shape->for_each(lower, [&](const Pattern::Match& m) {
      const std::string shape = group_text(lower, m, 1);
      // A shape that is a crystal system's name too ("a cubic crystal") is a coordination only
      // before a noun of a site: "cubic coordination", "cubic site".
      if (in_field_word_list("systems_by_name", shape) && !m.group[1]) return;
      int cn = 0;
      for (const auto& [name, count] : patterns.counts)
        if (name == shape) cn = count;
      found.push_back({m.begin, m.end, cn});
    });
  return found;
}

// "each ion", "both ions", "all of the ions": the model's noun of an ion, singular and plural
// ("charged_nouns"); none where it names none.
const Pattern* each_ion_pattern() {
  return built_from_lexicon<std::unique_ptr<Pattern>>([](const FieldLexicon&) {
    const std::span<const std::string> nouns = field_word_list("charged_nouns");
    auto p = std::make_unique<std::unique_ptr<Pattern>>();
    if (nouns.size() == 2)
      *p = std::make_unique<Pattern>("\\b(?:each|every|both|all(?: the)?|each of the)\\s+(?:" + escaped(nouns[0]) + "|" +
                                     escaped(nouns[1]) + "|of the " + escaped(nouns[1]) + ")\\b");
    return std::unique_ptr<const std::unique_ptr<Pattern>>(std::move(p));
  }).get();
}

// Whether the text between a coordination and an ion only joins them: "radius of",
// " in ", " (", "ion at a".
bool joins(std::string_view gap) {
  // The field's words that join them are the model's ("radius_joining_words").
  static constexpr std::string_view kJoining[] = {"of", "the", "in", "an", "a", "is", "are", "at", "its", "on", "has", "having"};
  if (gap.size() > 40) return false;
  for (size_t i = 0; i < gap.size();) {
    if (letter(gap[i])) {
      size_t j = i;
      while (j < gap.size() && letter(gap[j])) ++j;
      const std::string word = folded_ascii(gap.substr(i, j - i));
      if (std::find(std::begin(kJoining), std::end(kJoining), word) == std::end(kJoining) &&
          !in_field_word_list("radius_joining_words", word))
        return false;
      i = j;
      continue;
    }
    if (gap[i] != ' ' && gap[i] != '(' && gap[i] != ')' && gap[i] != ',' && gap[i] != ':' && gap[i] != '=' && gap[i] != '-')
      return false;
    ++i;
  }
  return true;
}

// An ion's name ends with its charge: "Cs+", "O2-", "I−", "Mg²⁺"; 1 a cation, -1 an anion.
int ion_sign(std::string_view name) {
  if (name.ends_with("+") || name.ends_with("⁺")) return 1;
  if (name.ends_with("-") || name.ends_with("−") || name.ends_with("⁻")) return -1;
  return 0;
}

// The sentence around `at`: from after the last '.', '?', '!' or ';' before it to the next.
std::pair<size_t, size_t> sentence_at(std::string_view text, size_t at) {
  static constexpr std::string_view kStops = ".?!;";
  size_t begin = at;
  while (begin > 0 && kStops.find(text[begin - 1]) == std::string_view::npos) --begin;
  size_t end = at;
  while (end < text.size() && kStops.find(text[end]) == std::string_view::npos) ++end;
  return {begin, end};
}

}  // namespace

std::vector<eng::StatedCoordination> stated_coordination(std::string_view text,
                                                         std::span<const eng::MaterialMention> mentions) {
  std::vector<eng::StatedCoordination> out(mentions.size());
  const std::string lower = folded_ascii(text);
  const std::vector<CoordinationPhrase> phrases = coordination_phrases(lower);
  if (phrases.empty()) return out;
  // Stated at one ion: an unclear one where two values meet.
  const auto set = [](int& slot, int cn) { slot = slot == 0 || slot == cn ? cn : -1; };
  std::vector<int> at_ion(mentions.size(), 0);
  int cation = 0;
  int anion = 0;
  // The last of a list of ions ("Na+ and Cl- in octahedral sites") is not alone in what follows.
  const auto listed = [&](size_t i) {
    std::string_view before = text.substr(0, mentions[i].begin);
    while (before.ends_with(" ")) before.remove_suffix(1);
    if (before.ends_with(",")) before.remove_suffix(1);
    else if (before.ends_with(" and") || before.ends_with("&")) before.remove_suffix(before.ends_with("&") ? 1 : 4);
    else return false;
    while (before.ends_with(" ")) before.remove_suffix(1);
    return std::any_of(mentions.begin(), mentions.end(), [&](const eng::MaterialMention& m) { return ion_sign(m.name) && m.end == before.size(); });
  };
  for (const CoordinationPhrase& p : phrases) {
    std::vector<size_t> next_to;
    for (size_t i = 0; i < mentions.size(); ++i) {
      if (!ion_sign(mentions[i].name)) continue;
      const eng::MaterialMention& m = mentions[i];
      if (m.end <= p.begin && joins(text.substr(m.end, p.begin - m.end)) && listed(i)) {
        next_to.push_back(i);  // twice: whose it is stays open
        next_to.push_back(i);
        continue;
      }
      if ((m.end <= p.begin && joins(text.substr(m.end, p.begin - m.end))) ||
          (m.begin >= p.end && joins(text.substr(p.end, m.begin - p.end))))
        next_to.push_back(i);
    }
    if (next_to.size() == 1) {
      set(at_ion[next_to[0]], p.cn);
      continue;
    }
    // For a role the sentence names: "each ion", "both ions", "the cation", "the anions".
    const auto [begin, end] = sentence_at(lower, p.begin);
    const std::string_view sentence = std::string_view(lower).substr(begin, end - begin);
    const Pattern* each_ion = each_ion_pattern();
    const bool each = next_to.empty() && each_ion && each_ion->find(sentence).has_value();
    // The roles' names are the model's: the positive ion's first, the negative ion's second.
    const std::span<const std::string> roles = field_word_list("signed_roles");
    const bool names_cation = roles.size() == 2 && sentence.find(roles[0]) != std::string_view::npos;
    const bool names_anion = roles.size() == 2 && sentence.find(roles[1]) != std::string_view::npos;
    if (each) {
      set(cation, p.cn);
      set(anion, p.cn);
    } else if (next_to.empty() && names_cation != names_anion) {
      set(names_cation ? cation : anion, p.cn);
    } else {
      cation = anion = -1;  // whose coordination it is the text leaves open: no radius
    }
  }
  for (size_t i = 0; i < mentions.size(); ++i) {
    const int sign = ion_sign(mentions[i].name);
    if (sign == 0) {
      out[i] = {cation, anion};
      continue;
    }
    // What the text states at the ion itself wins over what it states for its role.
    const int cn = at_ion[i] != 0 ? at_ion[i] : sign > 0 ? cation : anion;
    out[i] = {cn, cn};
  }
  return out;
}

std::vector<std::string> named_quantities(std::string_view text) {
  std::vector<std::string> named;
  const std::string lower = folded_ascii(text);
  static const Pattern kUse("\\b(?:from|using|use|given|based on|in terms of)\\s+");
  static const Pattern kStop("[,.;:?!]|\\b(?:to|compute|calculate|find|determine|estimate|obtain|work|what|how|and then)\\b");
  // The quantities a question may say it is given, by their phrases, each with the symbol of
  // the input it names ("quantities_named_as_given"), a pattern for each symbol in turn.
  struct Named {
    std::unique_ptr<Pattern> pattern;
    std::string symbol;
  };
  const std::vector<Named>& quantities = built_from_lexicon<std::vector<Named>>([](const FieldLexicon&) {
    std::vector<std::pair<std::string, std::vector<std::string>>> phrases;
    for (const auto& [phrase, symbol] : field_word_pairs("quantities_named_as_given")) {
      if (phrases.empty() || phrases.back().first != symbol) phrases.emplace_back(symbol, std::vector<std::string>());
      phrases.back().second.push_back(phrase);
    }
    auto patterns = std::make_unique<std::vector<Named>>();
    for (const auto& [symbol, of] : phrases)
      patterns->push_back({std::make_unique<Pattern>("\\b(?:" + alternatives(of) + ")\\b"), symbol});
    return std::unique_ptr<const std::vector<Named>>(std::move(patterns));
  });
  if (lower.find("from") == std::string::npos && lower.find("us") == std::string::npos &&
      lower.find("given") == std::string::npos && lower.find("based") == std::string::npos &&
      lower.find("terms") == std::string::npos)
    return named;
  kUse.for_each(lower, [&](const Pattern::Match& use) {
    std::string tail = lower.substr(use.end, 80);
    if (const std::optional<Pattern::Match> stop = kStop.find(tail)) tail.resize(stop->begin);
    for (const auto& [re, symbol] : quantities)
      if (re->find(tail) && std::find(named.begin(), named.end(), symbol) == named.end()) named.emplace_back(symbol);
  });
  return named;
}

// Whether the words before a number make it a change of temperature ("heated by 80 °C",
// "ΔT = 100 K", "a rise of 50 °C"), which says nothing about the material's temperature.
bool is_change_before(std::string_view before) {
  std::string lower = folded_ascii(before.substr(before.size() > 24 ? before.size() - 24 : 0));
  while (!lower.empty() && (lower.back() == ' ' || lower.back() == '=' || lower.back() == ':')) lower.pop_back();
  static const char* const kEndings[] = {" by", "Δt", "δt", " dt", " delta t", "change of", "rise of", "drop of",
                                         "difference of", "increase of", "decrease of"};
  for (const char* e : kEndings)
    if (lower.ends_with(e) || lower == std::string_view(e).substr(1)) return true;
  return false;
}

namespace {

bool temperature_unit(const std::optional<UnitReading>& unit) {
  static const eng::Dimensions kTemperature = eng::parse_unit("K")->dims;
  return unit && unit->unit.dims == kTemperature;
}

// Whether the tokens before tokens[at] make its value a change of temperature: the texts of
// the few tokens before it, a sign of the value's own left out, as a sentence writes them.
bool change_before(const std::vector<Token>& t, size_t at) {
  size_t from = at;
  if (from > 0 && t[from - 1].kind == TokenKind::Mark && (t[from - 1].raw == "-" || t[from - 1].raw == "\u2212")) --from;
  std::string before;
  for (size_t k = from >= 4 ? from - 4 : 0; k < from; ++k) before += (before.empty() ? "" : " ") + t[k].text;
  return is_change_before(before);
}

// A number the number forms left unread (a mark with digits, "(273 + 25)"), the closing
// brackets after it skipped: the token its unit would follow.
std::optional<size_t> unread_number_end(const std::vector<Token>& t, size_t at) {
  const Token& m = t[at];
  if (m.kind != TokenKind::Mark || m.raw.empty()) return std::nullopt;
  const size_t first = m.raw[0] == '-' || m.raw[0] == '+' || m.raw[0] == '.' ? 1 : 0;
  if (first >= m.raw.size() || !digit(m.raw[first])) return std::nullopt;
  size_t end = at;
  while (end + 1 < t.size() && t[end + 1].kind == TokenKind::Mark && t[end + 1].raw == ")") ++end;
  return end;
}

// "(1 -1 0) K line": a bracket of numbers alone, closed at `close`, is a plane's indices.
bool plane_indices_before(const std::vector<Token>& t, size_t close) {
  for (size_t k = close; k-- > 0;) {
    if (t[k].kind == TokenKind::Mark && t[k].raw == "(") return k + 1 < close;
    if (t[k].kind != TokenKind::Number) return false;
  }
  return false;
}

}  // namespace

std::vector<double> stated_temperatures(const std::vector<Token>& forms, std::string_view question,
                                        std::span<const eng::MaterialMention> mentions) {
  std::vector<double> found;
  // A temperature inside a material's name as the data holds it ("X treated at 260 °C")
  // names the material's condition, not the one the question is set at.
  auto in_name = [&](const Token& t) {
    return t.to > t.from && std::any_of(mentions.begin(), mentions.end(), [&](const eng::MaterialMention& m) {
             return !m.aside && t.from >= m.begin && t.to <= m.end;
           });
  };
  const std::string lower = folded_ascii(question);
  if (lower.find("room temperature") != std::string::npos || lower.find("room-temperature") != std::string::npos)
    found.push_back(293.15);
  for (size_t i = 0; i < forms.size(); ++i) {
    const Token& t = forms[i];
    // "1.3 × 10^3 K", "1,300 K", "1100 ± 5 °C": the number forms have read each whole, and
    // its unit follows it as the placement reads it; a list in brackets has one unit for all.
    const bool list = t.kind == TokenKind::Group && t.raw.starts_with("[");
    if (t.kind == TokenKind::Number || list) {
      if (i > 0 && forms[i - 1].raw == "^") continue;  // an exponent
      const std::optional<UnitReading> unit = unit_after_number(forms, i);
      if (!unit) continue;
      const size_t unit_end = i + unit->tokens_used;
      if (!temperature_unit(unit) || change_before(forms, i) || in_name(t)) {
        i = unit_end;
        continue;
      }
      if (!list) {
        found.push_back(eng::to_si(t.value, unit->unit, false));
      } else if (const std::optional<json::Value> items = read_list_value(t.raw); items && items->is_array()) {
        for (const json::Value& item : items->items())
          found.push_back(item.is_number() ? eng::to_si(item.as_double(), unit->unit, false)
                                           : std::numeric_limits<double>::quiet_NaN());
      }
      i = unit_end;
      continue;
    }
    // "at (2 * 150) K", "at (273 + 25) °C": a temperature the forms do not read whole is
    // stated all the same, one no data of a set temperature holds for.
    if (const std::optional<size_t> end = unread_number_end(forms, i)) {
      if (temperature_unit(unit_after_number(forms, *end)) && !change_before(forms, i))
        found.push_back(std::numeric_limits<double>::quiet_NaN());
      i = *end;
    } else if (t.kind == TokenKind::Mark && t.raw == ")" && temperature_unit(unit_after_number(forms, i)) &&
               !plane_indices_before(forms, i)) {
      found.push_back(std::numeric_limits<double>::quiet_NaN());
    }
  }
  return found;
}

std::vector<double> stated_temperatures(std::string_view text) {
  return stated_temperatures(read_stated_forms(tokenize(text), text).tokens, text);
}

}  // namespace zy::ask
