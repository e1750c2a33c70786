#include "ask/placement/material_fill.h"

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

std::string folded_ascii(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

namespace {


bool digit(char c) { return c >= '0' && c <= '9'; }
bool letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }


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
  return folded_ascii(doubt.substr(open + 1, close - open - 1));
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
      words.push_back(folded_ascii(text.substr(i, j - i)));
      i = j;
      continue;
    }
    if (text[i] != ' ' && text[i] != '-') words.emplace_back(1, text[i]);
    ++i;
  }
  return words;
}


}  // namespace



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
  const std::string lower = folded_ascii(question);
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
        t.text = folded_ascii(m.name);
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
      if (folded_ascii(eng::input_text(g.second)) == folded_ascii(written)) {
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
  // Two materials the data says cannot play the capability's parts together are no reading
  // of it: the reply says why.
  if (distinct.size() == 2 && fits[distinct[0]].kind == fits[distinct[1]].kind) {
    eng::MaterialInputs pair =
        named.source->pair_inputs(reading.key, fit_names[distinct[0]], fit_names[distinct[1]], named.temperatures_k);
    if (pair.fit == eng::MaterialInputs::Fit::OtherKind) {
      reading.doubts.push_back(pair.withheld);
      return;
    }
    if (pair.fit == eng::MaterialInputs::Fit::Fits) fits = {std::move(pair)};
  }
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
  // Whether the asked result names `input` among the inputs it is computed from; one that
  // names none is computed from them all.
  const auto asked_from = [&](const std::string& input) {
    if (!spec || !reading.target) return false;
    for (const eng::OutputSpec& out : spec->outputs)
      if (out.symbol == *reading.target)
        return out.from.empty() || std::find(out.from.begin(), out.from.end(), input) != out.from.end();
    return false;
  };
  std::vector<FilledFromData> by_input;  // in the order the data gives them
  // Whether each of `by_input` is what a mention writes itself ("Fe³⁺" its charge), which
  // says more than a table row of another mention does ("iron" the series' Fe²⁺).
  std::vector<bool> written_out;
  for (const eng::MaterialInputs& in : fits) {
    const bool written = in_field_word_list("kinds_written_out", in.kind);
    for (const eng::MaterialValue& v : in.values) {
      if (v.when_named && !named_input(v.input)) continue;
      if (v.when_asked && !asked_from(v.input)) continue;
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
