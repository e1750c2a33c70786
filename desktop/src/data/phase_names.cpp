/*
 * Puts the names of phases in place of their numbers, so that "phase 1" reads "the liquid" and W_1
 * reads W_L. named_phases builds the list of names from a form and the model's own input
 * descriptions; the other public functions apply such a list to running text, formula text,
 * formula trees or SVG. Text and SVG share the rules in renamed, while trees are walked node by
 * node. A number that has no entry in the list stays as it is.
 */
#include "data/phase_names.h"

#include "data/svg_texts.h"

#include "data/capability_form.h"
#include "data/catalog.h"
#include "figures/symbol_display.h"
#include "figures/text.h"

namespace qd {

namespace {

// The phases that are no Greek letter, by the name the reader gives them.
constexpr std::pair<std::string_view, std::string_view> kNamedPhases[] = {{"liquid", "L"}, {"solid", "S"}};

// The phase number a label speaks of ("composition of phase 1 (wt%)"), or 0.
char phase_number(std::string_view label) {
  // Looks at the first "phase " alone. In "composition of phase 1 (wt%)" it starts at 15, so the
  // digit is at 21 and the space at 22 ends it. "phase 12" gives 0, because another digit follows.
  const size_t at = label.find("phase ");
  if (at == std::string_view::npos || at + 6 >= label.size()) return 0;
  const char digit = label[at + 6];
  const bool alone = at + 7 == label.size() || label[at + 7] == ' ' || label[at + 7] == ')';
  return alone && (digit == '1' || digit == '2') ? digit : 0;
}

bool ascii_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Each one-letter symbol with the subscript `sub` ("_1" or "₁") as `make(letter)`: the letter
// stands alone, after no other letter or digit ("W_1", not "CW_1").
std::string with_symbols(std::string_view text, std::string_view sub, const std::string& phase_letter,
                         bool svg) {
  std::string out;
  size_t copied = 0;
  // copied marks the end of the input already written out; a skipped match is not written at once
  // but goes along with the next piece or the tail. With the letter L, "W_1 + CW_1" becomes "W_L +
  // CW_1": the second match has a C before its W.
  for (size_t at = text.find(sub); at != std::string_view::npos; at = text.find(sub, at + sub.size())) {
    if (at == 0 || !ascii_letter(text[at - 1])) continue;
    if (at >= 2 && (ascii_letter(text[at - 2]) || (text[at - 2] >= '0' && text[at - 2] <= '9'))) continue;
    const size_t end = at + sub.size();
    // The subscript must end here, so W_12, W_1a and W_1_ keep their text.
    if (end < text.size() && ((text[end] >= '0' && text[end] <= '9') || text[end] == '_' || ascii_letter(text[end])))
      continue;
    out.append(text.substr(copied, at - copied));
    // Plain output uses an underscore whichever form the subscript had, so W₁ and W_1 both become
    // W_L; SVG gets a lowered, smaller tspan.
    out += svg ? "<tspan baseline-shift=\"sub\" font-size=\"75%\">" + phase_letter + "</tspan>" : "_" + phase_letter;
    copied = end;
  }
  out.append(text.substr(copied));
  return out;
}

// Every "phase N" as `words`, where no digit goes on ("phase 12" is another phase).
void replace_phase(std::string& text, std::string_view from, std::string_view words) {
  // The search resumes one character after the start of the words just put in, so words must not
  // contain from, or the replacing would not end. The words made by named_phases do not.
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + 1)) {
    const size_t end = at + from.size();
    if (end < text.size() && text[end] >= '0' && text[end] <= '9') continue;
    // A letter directly before means the match is the tail of a longer word, as in "subphase 1".
    if (at > 0 && ascii_letter(text[at - 1])) continue;
    text.replace(at, from.size(), words);
  }
}

std::string renamed(std::string_view text, const std::vector<PhaseName>& phases, bool symbols, bool svg,
                    bool flat = false) {
  std::string out(text);
  for (const PhaseName& p : phases) {
    // A formula's flat "W1" and "C1" before "W_1".
    if (flat) out = with_symbols(out, std::string(1, p.number), p.letter, svg);
    // The two spellings are replaced separately so that a capital at the start of a sentence
    // carries over to the new words.
    replace_phase(out, std::string("phase ") + p.number, p.words);
    replace_phase(out, std::string("Phase ") + p.number, zy::fig::capitalize_first(p.words));
    if (!symbols) continue;
    // Indexed by the digit itself. phase_number yields only 1 or 2, so entry 0 just keeps the
    // positions in line.
    static const char* const kLowered[] = {"₀", "₁", "₂"};
    out = with_symbols(out, std::string("_") + p.number, p.letter, svg);
    out = with_symbols(out, kLowered[p.number - '0'], p.letter, svg);
  }
  return out;
}

}  // namespace

std::vector<PhaseName> named_phases(const CapabilityForm& form) {
  std::vector<PhaseName> out;
  if (form.phases.empty()) return out;
  const zy::eng::ProcedureSpec* spec = nullptr;
  for (const zy::eng::ProcedureSpec& p : model_table()[0].model().data.procedures)
    if (p.key == form.key) spec = &p;
  // A form whose key is not among the model's procedures gets no names, and its texts keep their
  // numbers.
  if (spec == nullptr) return out;
  // Each pair ties an input symbol to the phase chosen for it. The symbol finds the input, its
  // meaning gives the number, and the phase gives the words and the letter.
  for (const auto& [input, phase] : form.phases) {
    // The capability's own meaning numbers the phase; the row's label may name it already.
    for (const zy::eng::InputSpec& in : spec->inputs) {
      if (in.symbol != input) continue;
      const char number = phase_number(in.meaning);
      if (number == 0) continue;
      PhaseName p{number, {}, {}};
      for (const auto& [name, letter] : kNamedPhases)
        if (name == phase) {
          p.words = "the " + std::string(name);
          p.letter = std::string(letter);
        }
      if (p.letter.empty())
        if (const char* greek = zy::fig::greek_letter(phase)) {
          p.letter = greek;
          p.words = "the " + p.letter + " phase";
        }
      // A phase that is neither in kNamedPhases nor a Greek letter is passed over, so its number
      // stays visible.
      if (p.letter.empty()) continue;
      bool seen = false;
      // Several inputs may speak of the same phase, and one entry is enough. A letter is also used
      // once: if phases 1 and 2 were both named liquid, the second would keep its number instead
      // of reading like the first.
      for (const PhaseName& q : out) seen = seen || q.number == number || q.letter == p.letter;
      if (!seen) out.push_back(std::move(p));
    }
  }
  return out;
}

std::string with_phase_words(std::string_view text, const std::vector<PhaseName>& phases) {
  // Changes the words alone; a symbol such as W_1 keeps its number.
  return renamed(text, phases, false, false);
}

std::string with_phase_names(std::string_view text, const std::vector<PhaseName>& phases) {
  // Symbols change too, but a flat W1 stays, since in running text a letter and digit may be
  // something else.
  return renamed(text, phases, true, false);
}

std::string formula_with_phase_names(std::string_view text, const std::vector<PhaseName>& phases) {
  // The last argument turns on the flat form, so W1 becomes W_L as W_1 does.
  return renamed(text, phases, true, false, true);
}

zy::json::Value math_with_phase_names(const zy::json::Value& tree, const std::vector<PhaseName>& phases) {
  if (phases.empty() || !tree.is_array()) return tree;
  // The edits go to this copy; the caller's tree stays as it was.
  zy::json::Value out = tree;
  zy::json::Array& items = out.items_mut();
  // ["_", ["i", "W"], ["n", "1"]]: a letter with a phase's number below it.
  const auto tagged = [](const zy::json::Value& v, std::string_view tag) {
    return v.is_array() && v.items().size() == 2 && v.items()[0].is_string() && v.items()[0].text() == tag &&
           v.items()[1].is_string();
  };
  // With L for phase 1, ["_", ["i", "W"], ["n", "1"]] becomes ["_", ["i", "W"], ["i", "L"]]. The
  // base must be a single byte, which matches the one-letter rule for text.
  if (items.size() == 3 && items[0].is_string() && items[0].text() == "_" && tagged(items[1], "i") &&
      tagged(items[2], "n") && items[1].items()[1].text().size() == 1) {
    for (const PhaseName& p : phases)
      if (items[2].items()[1].text() == std::string(1, p.number))
        items[2] = zy::json::Value::array({zy::json::Value::string("i"), zy::json::Value::string(p.letter)});
    return out;
  }
  // Strings and other leaves come back unchanged from the check at the top, which ends the
  // recursion.
  for (zy::json::Value& item : items) item = math_with_phase_names(item, phases);
  return out;
}

std::string svg_with_phase_names(std::string_view svg, const std::vector<PhaseName>& phases) {
  if (phases.empty()) return std::string(svg);
  // The rewriting is confined to the texts handed to the callback, where the tspan markup has its
  // place.
  return with_rewritten_texts(svg, [&](std::string_view inner) { return renamed(inner, phases, true, true); });
}

}  // namespace qd
