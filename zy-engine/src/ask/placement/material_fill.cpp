#define PCRE2_CODE_UNIT_WIDTH 8
#include "ask/placement/material_fill.h"

#include <pcre2.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "ask/numbers/number_forms.h"
#include "ask/words/field_lexicon.h"
#include "ask/question/relation_symbols.h"
#include "ask/numbers/stated_numbers.h"
#include "units/display.h"
#include "units/unit.h"

namespace zy::ask {

namespace {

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

bool digit(char c) { return c >= '0' && c <= '9'; }
bool letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

std::string folded(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// A value with its unit as a person reads it ("1.27633 Å").
std::string shown_value(const std::string& value) { return eng::data_number_text(value); }

std::string filled_line(const FilledFromData& f) {
  return f.input + " = " + shown_value(f.value) + " from built-in data for " + f.material + " (" + f.source + ")";
}

// An optional input left at the capability's default where the named material's data
// lacks it: "me = 1, the calculation's default: the built-in data for GaP holds none".
std::string default_line(const FilledFromData& f) {
  return f.input + " = " + f.value + ", the calculation's default: the built-in data for " + f.material +
         " holds no value of it here";
}

// The first word a doubt quotes: "the question asks about 'alpha', which ...".
std::string quoted_word(std::string_view doubt) {
  const size_t open = doubt.find('\'');
  if (open == std::string_view::npos) return {};
  const size_t close = doubt.find('\'', open + 1);
  if (close == std::string_view::npos) return {};
  return folded(doubt.substr(open + 1, close - open - 1));
}

// The words of a material's name as the reader's doubts quote them: "α-iron" is "α",
// "alpha" and "iron", "Fe3+" is "fe", "3" and "+".
std::vector<std::string> name_words(std::string_view text) {
  static constexpr std::pair<std::string_view, std::string_view> kGreek[] = {
      {"α", "alpha"}, {"β", "beta"}, {"γ", "gamma"}, {"δ", "delta"}, {"ε", "epsilon"}};
  std::vector<std::string> words;
  for (size_t i = 0; i < text.size();) {
    bool greek = false;
    for (const auto& [letter_text, name] : kGreek)
      if (text.substr(i).starts_with(letter_text)) {
        words.emplace_back(name);
        words.emplace_back(letter_text);
        i += letter_text.size();
        greek = true;
        break;
      }
    if (greek) continue;
    if (letter(text[i]) || digit(text[i])) {
      size_t j = i;
      while (j < text.size() && (letter(text[j]) || digit(text[j]))) ++j;
      words.push_back(folded(text.substr(i, j - i)));
      i = j;
      continue;
    }
    if (text[i] != ' ' && text[i] != '-') words.emplace_back(1, text[i]);
    ++i;
  }
  return words;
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
      const std::string word = folded(gap.substr(i, j - i));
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
  const std::string lower = folded(text);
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
  const std::string lower = folded(text);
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
  std::string lower = folded(before.substr(before.size() > 24 ? before.size() - 24 : 0));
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

std::vector<double> stated_temperatures(const std::vector<Token>& forms, std::string_view question) {
  std::vector<double> found;
  const std::string lower = folded(question);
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
      if (!temperature_unit(unit) || change_before(forms, i)) {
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


NamedMaterials read_named_materials(const eng::Model& model, std::string_view question) {
  NamedMaterials named;
  if (!model.materials) return named;
  named.mentions = model.materials->mentions(question);
  for (const eng::MaterialMention& m : named.mentions)
    if (m.aside) named.aside.emplace_back(question.substr(m.begin, m.end - m.begin), m.name);
  std::erase_if(named.mentions, [](const eng::MaterialMention& m) { return m.aside; });
  if (named.mentions.empty() && named.aside.empty()) return named;
  named.source = model.materials;
  named.coordination = stated_coordination(question, named.mentions);
  const std::string lower = folded(question);
  // Words that ask the model of packed hard spheres rather than the measured cell.
  const std::span<const std::string> sphere_words = field_word_list("hard_sphere_words");
  const bool hard_spheres = std::any_of(sphere_words.begin(), sphere_words.end(),
                                        [&](const std::string& w) { return lower.find(w) != std::string::npos; });
  for (eng::StatedCoordination& c : named.coordination) c.hard_spheres = hard_spheres;
  named.named_inputs = named_quantities(question);
  for (const eng::MaterialMention& m : named.mentions) {
    for (std::string& w : name_words(question.substr(m.begin, m.end - m.begin))) named.words.push_back(std::move(w));
    if (m.by_symbol)
      for (std::string& w : name_words(m.name)) named.words.push_back(std::move(w));
  }
  return named;
}

void read_symbols_as_materials(const NamedMaterials& named, std::vector<Token>& tokens) {
  for (const eng::MaterialMention& m : named.mentions) {
    if (!m.by_symbol) continue;
    for (Token& t : tokens)
      if (t.kind == TokenKind::Word && t.from == m.begin && t.to == m.end) {
        t.text = folded(m.name);
        t.raw = m.name;
      }
  }
}

// The inputs a capability takes one of ("electrical conductivity (or give rho)" beside
// "electrical resistivity (or give sigma)"), none of which the reading has: each may be
// filled as a needed one is.
std::vector<std::string> alternatives_unstated(const eng::ProcedureSpec& spec, const CandidateReading& reading) {
  std::vector<std::string> group;
  for (const eng::InputSpec& in : spec.inputs) {
    const size_t at = in.meaning.find("(or give ");
    if (in.required || at == std::string::npos) continue;
    const std::string other = in.meaning.substr(at + 9, in.meaning.find(')', at) - at - 9);
    for (const std::string& symbol : {in.symbol, other})
      if (std::find(group.begin(), group.end(), symbol) == group.end()) group.push_back(symbol);
  }
  for (const std::string& symbol : group)
    if (std::any_of(reading.inputs.begin(), reading.inputs.end(), [&](const eng::GivenInput& g) { return g.first == symbol; }))
      return {};
  return group;
}

namespace {

// An optional input of `spec` that the capability gives a value of its own when none is
// stated (not one of two it takes either of, "sigma, or give rho").
const eng::InputSpec* defaulted_input(const eng::ProcedureSpec* spec, std::string_view input) {
  if (!spec) return nullptr;
  for (const eng::InputSpec& in : spec->inputs)
    if (in.symbol == input) return in.required || in.meaning.find("(or give ") != std::string::npos ? nullptr : &in;
  return nullptr;
}

// The default an input's meaning writes: "effective mass / m0 (default 1)" is "1".
std::string default_of(const eng::InputSpec& input) {
  const size_t at = input.meaning.find("default ");
  if (at == std::string::npos) return {};
  const size_t from = at + 8;
  const size_t end = input.meaning.find_first_of(");,", from);
  std::string value = input.meaning.substr(from, end == std::string::npos ? std::string::npos : end - from);
  while (!value.empty() && value.back() == ' ') value.pop_back();
  return value;
}

}  // namespace

void fill_from_materials(const NamedMaterials& named, CandidateReading& reading, const eng::ProcedureSpec* spec) {
  if (!named.source) return;
  const std::vector<std::string> either = spec ? alternatives_unstated(*spec, reading) : std::vector<std::string>{};
  if (!either.empty()) {
    for (const std::string& symbol : either)
      if (std::find(reading.needs.begin(), reading.needs.end(), symbol) == reading.needs.end()) reading.needs.push_back(symbol);
    fill_from_materials(named, reading, nullptr);
    // One of them filled gives what the capability takes; none leaves the reading as it was.
    std::erase_if(reading.needs, [&](const std::string& n) { return std::find(either.begin(), either.end(), n) != either.end(); });
    return;
  }
  // The words of a material's name are no evidence of another capability: "α" of
  // "α-iron" is no angle, "C" of "C in γ-Fe" no lattice parameter, "PS" no probability.
  std::erase_if(reading.doubts, [&](const std::string& doubt) {
    const std::string word = quoted_word(doubt);
    if (word.empty()) return false;
    for (const std::string& w : named.words)
      if (w == word) return true;
    return false;
  });
  // "a Sc cell": a symbol left to the structure it spells is read so, and the reading says
  // it could be the element.
  for (const auto& [written, element] : named.aside)
    for (const eng::GivenInput& g : reading.inputs)
      if (folded(eng::input_text(g.second)) == folded(written)) {
        reading.doubts.push_back("'" + written + "' is read as " + eng::input_text(g.second) +
                                 ", though it is also the symbol of " + element);
        break;
      }
  // A stated value no input took may be the very value the data would fill.
  const bool fills = reading.unplaced == 0;
  std::vector<eng::MaterialInputs> fits;
  std::vector<std::string> fit_names;  // the mention's name of each of `fits`
  std::vector<eng::MaterialInputs> others;
  std::vector<std::string> withheld;
  std::vector<eng::MaterialInputs::Disputed> disputed;
  for (size_t i = 0; i < named.mentions.size(); ++i) {
    const eng::StatedCoordination cn = i < named.coordination.size() ? named.coordination[i] : eng::StatedCoordination{};
    eng::MaterialInputs in = named.source->inputs(reading.key, named.mentions[i].name, named.temperatures_k, cn);
    if (!in.withheld.empty()) withheld.push_back(in.withheld);
    disputed.insert(disputed.end(), in.disputed.begin(), in.disputed.end());
    if (in.fit == eng::MaterialInputs::Fit::OtherKind) others.push_back(std::move(in));
    if (in.fit == eng::MaterialInputs::Fit::Fits) fits.push_back(std::move(in)), fit_names.push_back(named.mentions[i].name);
  }
  // "carbon in α-iron at 1000 °C": the phase the question names holds no data there; a
  // reading left short says why nothing was filled.
  if (!reading.needs.empty())
    for (std::string& w : withheld) reading.doubts.push_back(std::move(w));
  // A value withheld as disputed holds up only a reading that needs it: a result the stated
  // values give alone is still answered.
  const auto asked_needs = [&](const std::string& input) {
    if (std::find(reading.needs.begin(), reading.needs.end(), input) == reading.needs.end()) return false;
    if (!spec || !reading.target) return true;
    for (const eng::OutputSpec& out : spec->outputs)
      if (out.symbol == *reading.target && !out.from.empty())
        return std::find(out.from.begin(), out.from.end(), input) != out.from.end();
    return true;
  };
  for (const eng::MaterialInputs::Disputed& d : disputed)
    if (asked_needs(d.input)) reading.doubts.push_back(d.why);
  if (!others.empty()) {
    // What the material is decides the capability: the density of MgO is a ceramic's. A
    // metal named beside the compound ("the weights of magnesium and oxygen") is no doubt,
    // but neither does it fill anything.
    if (fits.empty()) {
      reading.doubts.push_back(others[0].material + " is " + material_kind_phrase(others[0].kind) +
                               ", which this calculation is not for");
      reading.score *= 0.5f;
    }
    return;
  }
  if (!fills) return;
  // Two materials the capability takes as a pair ("a cell of zinc and copper") fill together,
  // each the part the data gives it.
  // A metal named again ("a zinc electrode in a solution of zinc ions") is still one of them.
  std::vector<size_t> distinct;
  for (size_t i = 0; i < fits.size(); ++i)
    if (std::none_of(distinct.begin(), distinct.end(), [&](size_t d) { return fits[d].material == fits[i].material; }))
      distinct.push_back(i);
  if (distinct.size() == 2 && fits[distinct[0]].kind == fits[distinct[1]].kind)
    if (eng::MaterialInputs pair =
            named.source->pair_inputs(reading.key, fit_names[distinct[0]], fit_names[distinct[1]], named.temperatures_k);
        pair.fit == eng::MaterialInputs::Fit::Fits)
      fits = {std::move(pair)};
  // Two materials of one kind ("copper and nickel") are not one material; a cation and an
  // anion ("Fe3+ and O2-") are two ions of one crystal, each filling its own radius.
  for (size_t i = 0; i < fits.size(); ++i)
    for (size_t j = i + 1; j < fits.size(); ++j)
      if (fits[i].kind == fits[j].kind && !in_field_word_list("kinds_taken_in_pairs", fits[i].kind) && fits[i].material != fits[j].material) return;
  const auto named_input = [&](const std::string& input) {
    return std::find(named.named_inputs.begin(), named.named_inputs.end(), input) != named.named_inputs.end();
  };
  // A capability that does not take every quantity the question names ("from its density
  // and atomic weight") computes the result another way: the data does not answer for it.
  const bool takes_named = std::all_of(named.named_inputs.begin(), named.named_inputs.end(), [&](const std::string& input) {
    return std::find(reading.needs.begin(), reading.needs.end(), input) != reading.needs.end() ||
           std::any_of(reading.inputs.begin(), reading.inputs.end(), [&](const eng::GivenInput& g) { return g.first == input; });
  });
  if (!takes_named) return;
  std::vector<FilledFromData> by_input;  // in the order the data gives them
  // Whether each of `by_input` is what a mention writes itself ("Fe³⁺" its charge), which
  // says more than a table row of another mention does ("iron" the series' Fe²⁺).
  std::vector<bool> written_out;
  for (const eng::MaterialInputs& in : fits) {
    const bool written = in_field_word_list("kinds_written_out", in.kind);
    for (const eng::MaterialValue& v : in.values) {
      if (v.when_named && !named_input(v.input)) continue;
      const auto same = std::find_if(by_input.begin(), by_input.end(), [&](const FilledFromData& f) { return f.input == v.input; });
      if (same == by_input.end()) {
        by_input.push_back({v.input, v.value, in.material, v.source});
        written_out.push_back(written);
        continue;
      }
      if (same->value == v.value) continue;
      const size_t at = static_cast<size_t>(same - by_input.begin());
      if (written == written_out[at]) return;  // two values for one input: ask instead
      if (written) *same = {v.input, v.value, in.material, v.source}, written_out[at] = true;
    }
  }
  // What the reading still needs, and an optional input the capability would default ("me"
  // and "mh" of a semiconductor, 1 without its data); a stated value always wins.
  const auto stated = [&](const std::string& input) {
    return std::any_of(reading.inputs.begin(), reading.inputs.end(), [&](const eng::GivenInput& g) { return g.first == input; }) ||
           std::find(reading.stated_unread.begin(), reading.stated_unread.end(), input) != reading.stated_unread.end();
  };
  for (const FilledFromData& filled : by_input) {
    const bool needed = std::find(reading.needs.begin(), reading.needs.end(), filled.input) != reading.needs.end();
    if (!needed && (!defaulted_input(spec, filled.input) || stated(filled.input))) continue;
    if (std::find(reading.stated_unread.begin(), reading.stated_unread.end(), filled.input) != reading.stated_unread.end())
      continue;
    reading.inputs.emplace_back(filled.input, eng::input_str(filled.value));
    std::erase(reading.needs, filled.input);
    reading.from_data.push_back(filled);
  }
  // An optional input the data of this material lacks keeps the capability's default; the
  // reply names it ("me = 1, the default").
  if (fits.size() == 1)
    for (const std::string& input : fits[0].lacking) {
      const eng::InputSpec* in = defaulted_input(spec, input);
      if (!in || stated(input)) continue;
      const std::string value = default_of(*in);
      if (!value.empty()) reading.defaults_used.push_back({input, value, fits[0].material, ""});
    }
  // "a fcc Au R=1.44A ->?": a question that names no result is read by its stated values
  // alone; a capability they leave short, whose main result only the data completes, is a
  // guess at what was asked ("R of gold" asks the cell edge as readily as the density).
  if (reading.main_result_unnamed && !reading.from_data.empty())
    reading.doubts.push_back("the question names no result, and this capability's main one needs " +
                             reading.from_data[0].input + " from built-in data");
  // An element's cell is filled only into the capabilities of its own crystal system, so the
  // metal says what the question leaves unsaid: the (002) spacing of α-titanium is a
  // hexagonal one, the (111) spacing of gold a cubic one.
  const bool element_filled = std::any_of(fits.begin(), fits.end(), [](const eng::MaterialInputs& in) { return in.kind == "element"; });
  if (element_filled && !reading.from_data.empty())
    std::erase_if(reading.doubts, [](const std::string& doubt) {
      const std::string word = quoted_word(doubt);
      return doubt.starts_with("the question does not say '") && in_field_word_list("systems_an_element_settles", word);
    });
}

void fill_formula_from_materials(const NamedMaterials& named, CandidateReading& reading, const eng::ModelData& data) {
  if (!named.source) return;
  const auto relation = std::find_if(data.relations.begin(), data.relations.end(),
                                     [&](const eng::RelationSpec& r) { return r.key == reading.key; });
  const auto procedure = relation == data.relations.end()
                             ? data.procedures.end()
                             : std::find_if(data.procedures.begin(), data.procedures.end(), [&](const eng::ProcedureSpec& p) {
                                 return procedure_computes_formula(p, *relation);
                               });
  if (procedure == data.procedures.end()) {
    fill_from_materials(named, reading, nullptr);
    return;
  }
  // The data is asked as for the procedure; the symbols it fills are the formula's own,
  // the procedure naming each as the formula does.
  const std::string key = std::move(reading.key);
  reading.key = procedure->key;
  fill_from_materials(named, reading, nullptr);
  reading.key = key;
}

void note_filled_values(const std::vector<CandidateReading>& readings, json::Value& reply) {
  const json::Value* key = reply.find("capability");
  if (!key || !key->is_string()) return;
  const json::Value* inputs = reply.find("inputs");
  for (const CandidateReading& r : readings) {
    if (r.key != key->text()) continue;
    json::Value list = json::Value::array();
    json::Value defaults = json::Value::array();
    std::string lines;
    const auto item_of = [](const FilledFromData& f, const std::string& line) {
      json::Value item = json::Value::object();
      item.set("input", json::Value::string(f.input));
      item.set("value", json::Value::string(f.value));
      item.set("material", json::Value::string(f.material));
      if (!f.source.empty()) item.set("source", json::Value::string(f.source));
      item.set("line", json::Value::string(line));
      return item;
    };
    for (const FilledFromData& f : r.from_data) {
      // Only what the reply's inputs still hold as filled (a form's reading fills nothing).
      const json::Value* held = inputs ? inputs->find(f.input) : nullptr;
      if (!held || held->text() != f.value) continue;
      list.push(item_of(f, filled_line(f)));
      lines += (lines.empty() ? "" : "; ") + filled_line(f);
    }
    for (const FilledFromData& f : r.defaults_used) {
      if (!inputs || inputs->find(f.input)) continue;  // a value of the reply's own
      const std::string line = default_line(f);
      defaults.push(item_of(f, line));
      lines += (lines.empty() ? "" : "; ") + line;
    }
    if (list.size() == 0 && defaults.size() == 0) return;
    if (list.size() > 0) reply.set("from_data", list);
    if (defaults.size() > 0) reply.set("defaults_used", defaults);
    if (const json::Value* message = reply.find("message"); message && message->is_string())
      reply.set("message", json::Value::string(message->text() + " " + lines + "."));
    if (const json::Value* answer = reply.find("answer"); answer && answer->is_object()) {
      json::Value with = *answer;
      if (list.size() > 0) with.set("from_data", list);
      if (defaults.size() > 0) with.set("defaults_used", defaults);
      reply.set("answer", std::move(with));
    }
    return;
  }
}

std::string material_kind_phrase(std::string_view kind) {
  for (const auto& [name, phrase] : field_word_pairs("material_kind_phrases"))
    if (kind == name) return phrase;
  return "another kind of material";
}

}  // namespace zy::ask
