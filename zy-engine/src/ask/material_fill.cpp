#include "ask/material_fill.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace zy::ask {

namespace {

bool digit(char c) { return c >= '0' && c <= '9'; }
bool letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

std::string folded(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// What a kind of material is called where a reading doubts it.
std::string kind_phrase(std::string_view kind) {
  if (kind == "element") return "an element";
  if (kind == "ceramic") return "a ceramic";
  if (kind == "polymer") return "a polymer";
  if (kind == "semiconductor") return "a semiconductor";
  return "another kind of material";
}

// A value as a person reads it: a derived number to six significant digits ("1.27633 Å"
// for the 1.2763277400417183 Å the calculation takes), any other as the data writes it.
std::string shown_value(const std::string& value) {
  const size_t space = value.find(' ');
  const std::string number = value.substr(0, space);
  char* end = nullptr;
  const double x = std::strtod(number.c_str(), &end);
  if (number.empty() || end != number.c_str() + number.size() || number.size() <= 8) return value;
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.6g", x);
  return buffer + (space == std::string::npos ? std::string() : value.substr(space));
}

std::string filled_line(const FilledFromData& f) {
  return f.input + " = " + shown_value(f.value) + " from built-in data for " + f.material + " (" + f.source + ")";
}

// The first word a doubt quotes: "the question asks about 'alpha', which ...".
std::string quoted_word(std::string_view doubt) {
  const size_t open = doubt.find('\'');
  if (open == std::string_view::npos) return {};
  const size_t close = doubt.find('\'', open + 1);
  if (close == std::string_view::npos) return {};
  return folded(doubt.substr(open + 1, close - open - 1));
}

// The words of a material's name as the reader's doubts quote them: "α-iron" is "alpha"
// and "iron", "Fe3+" is "fe", "3" and "+".
std::vector<std::string> name_words(std::string_view text) {
  static constexpr std::pair<std::string_view, std::string_view> kGreek[] = {
      {"α", "alpha"}, {"β", "beta"}, {"γ", "gamma"}, {"δ", "delta"}, {"ε", "epsilon"}};
  std::vector<std::string> words;
  for (size_t i = 0; i < text.size();) {
    bool greek = false;
    for (const auto& [letter_text, name] : kGreek)
      if (text.substr(i).starts_with(letter_text)) {
        words.emplace_back(name);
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

}  // namespace

std::vector<double> stated_temperatures(std::string_view text) {
  std::vector<double> found;
  const std::string lower = folded(text);
  if (lower.find("room temperature") != std::string::npos) found.push_back(293.15);
  for (size_t i = 0; i < text.size(); ++i) {
    if (!digit(text[i]) || (i > 0 && (digit(text[i - 1]) || letter(text[i - 1]) || text[i - 1] == '.' || text[i - 1] == ',')))
      continue;
    // The number: digits, groups of three after commas, a decimal part.
    std::string number;
    size_t j = i;
    const auto group_follows = [&](size_t at) {
      return at + 3 < text.size() && text[at] == ',' && digit(text[at + 1]) && digit(text[at + 2]) &&
             digit(text[at + 3]) && (at + 4 == text.size() || !digit(text[at + 4]));
    };
    while (j < text.size() && (digit(text[j]) || group_follows(j))) {
      if (text[j] != ',') number += text[j];
      ++j;
    }
    if (j + 1 < text.size() && text[j] == '.' && digit(text[j + 1])) {
      number += '.';
      ++j;
      while (j < text.size() && digit(text[j])) number += text[j++];
    }
    const bool negative = i > 0 && (text[i - 1] == '-' || text.substr(0, i).ends_with("−")) &&
                          (i < 2 || !digit(text[i - 2]));
    double x = std::strtod(number.c_str(), nullptr);
    if (negative) x = -x;
    i = j - 1;
    while (j < text.size() && text[j] == ' ') ++j;
    const std::string_view after = text.substr(j);
    const std::string after_lower = folded(after.substr(0, 20));
    const auto word_ends = [&](size_t n) { return n >= after.size() || !letter(after[n]); };
    if (after.starts_with("°C") || after.starts_with("ºC") || after.starts_with("° C") || after.starts_with("℃") ||
        (after_lower.starts_with("degc") && word_ends(4)) || after_lower.starts_with("degrees c") ||
        after_lower.starts_with("deg c") || after_lower.starts_with("celsius"))
      found.push_back(x + 273.15);
    else if ((after.starts_with("K") && word_ends(1)) || after_lower.starts_with("kelvin"))
      found.push_back(x);
    else if (after.starts_with("°F") || after.starts_with("ºF") || after_lower.starts_with("degrees f") ||
             after_lower.starts_with("fahrenheit"))
      found.push_back((x - 32.0) * 5.0 / 9.0 + 273.15);
  }
  return found;
}

NamedMaterials read_named_materials(const eng::Model& model, std::string_view question) {
  NamedMaterials named;
  if (!model.materials) return named;
  named.mentions = model.materials->mentions(question);
  if (named.mentions.empty()) return named;
  named.source = model.materials;
  named.temperatures_k = stated_temperatures(question);
  for (const eng::MaterialMention& m : named.mentions)
    for (std::string& w : name_words(question.substr(m.begin, m.end - m.begin))) named.words.push_back(std::move(w));
  return named;
}

void fill_from_materials(const NamedMaterials& named, CandidateReading& reading) {
  if (!named.source) return;
  // The words of a material's name are no evidence of another capability: "α" of
  // "α-iron" is no angle, "C" of "C in γ-Fe" no lattice parameter, "PS" no probability.
  std::erase_if(reading.doubts, [&](const std::string& doubt) {
    const std::string word = quoted_word(doubt);
    if (word.empty()) return false;
    for (const std::string& w : named.words)
      if (w == word) return true;
    return false;
  });
  // A stated value no input took may be the very value the data would fill.
  const bool fills = reading.unplaced == 0;
  std::vector<eng::MaterialInputs> fits;
  std::vector<eng::MaterialInputs> others;
  for (const eng::MaterialMention& m : named.mentions) {
    eng::MaterialInputs in = named.source->inputs(reading.key, m.name, named.temperatures_k);
    if (in.fit == eng::MaterialInputs::Fit::OtherKind) others.push_back(std::move(in));
    if (in.fit == eng::MaterialInputs::Fit::Fits) fits.push_back(std::move(in));
  }
  if (!others.empty()) {
    // What the material is decides the capability: the density of MgO is a ceramic's. A
    // metal named beside the compound ("the weights of magnesium and oxygen") is no doubt,
    // but neither does it fill anything.
    if (fits.empty()) {
      reading.doubts.push_back(others[0].material + " is " + kind_phrase(others[0].kind) +
                               ", which this calculation is not for");
      reading.score *= 0.5f;
    }
    return;
  }
  if (!fills) return;
  // Two materials of one kind ("copper and nickel") are not one material; a cation and an
  // anion ("Fe3+ and O2-") are two ions of one crystal, each filling its own radius.
  for (size_t i = 0; i < fits.size(); ++i)
    for (size_t j = i + 1; j < fits.size(); ++j)
      if (fits[i].kind == fits[j].kind && fits[i].kind != "ion" && fits[i].material != fits[j].material) return;
  std::vector<FilledFromData> by_input;  // in the order the data gives them
  for (const eng::MaterialInputs& in : fits)
    for (const eng::MaterialValue& v : in.values) {
      const auto same = std::find_if(by_input.begin(), by_input.end(), [&](const FilledFromData& f) { return f.input == v.input; });
      if (same == by_input.end()) by_input.push_back({v.input, v.value, in.material, v.source});
      else if (same->value != v.value) return;  // two values for one input: ask instead
    }
  // Only what the reading still needs: a stated value always wins, and an optional input
  // keeps the capability's own default.
  for (const FilledFromData& filled : by_input) {
    if (std::find(reading.needs.begin(), reading.needs.end(), filled.input) == reading.needs.end()) continue;
    reading.inputs.emplace_back(filled.input, eng::input_str(filled.value));
    std::erase(reading.needs, filled.input);
    reading.from_data.push_back(filled);
  }
}

void note_filled_values(const std::vector<CandidateReading>& readings, json::Value& reply) {
  const json::Value* key = reply.find("capability");
  if (!key || !key->is_string()) return;
  const json::Value* inputs = reply.find("inputs");
  for (const CandidateReading& r : readings) {
    if (r.key != key->text()) continue;
    json::Value list = json::Value::array();
    std::string lines;
    for (const FilledFromData& f : r.from_data) {
      // Only what the reply's inputs still hold as filled (a form's reading fills nothing).
      const json::Value* held = inputs ? inputs->find(f.input) : nullptr;
      if (!held || held->text() != f.value) continue;
      json::Value item = json::Value::object();
      item.set("input", json::Value::string(f.input));
      item.set("value", json::Value::string(f.value));
      item.set("material", json::Value::string(f.material));
      item.set("source", json::Value::string(f.source));
      item.set("line", json::Value::string(filled_line(f)));
      list.push(std::move(item));
      lines += (lines.empty() ? "" : "; ") + filled_line(f);
    }
    if (list.size() == 0) return;
    reply.set("from_data", list);
    if (const json::Value* message = reply.find("message"); message && message->is_string())
      reply.set("message", json::Value::string(message->text() + " " + lines + "."));
    if (const json::Value* answer = reply.find("answer"); answer && answer->is_object()) {
      json::Value with = *answer;
      with.set("from_data", list);
      reply.set("answer", std::move(with));
    }
    return;
  }
}

}  // namespace zy::ask
