#include "relation/words.h"

#include <cmath>
#include <string_view>

#include "num/number_text.h"
#include "relation/rules.h"
#include "relation/text.h"

namespace zy::eng {

namespace {

constexpr std::string_view kClosing = "These inputs cannot all hold at once: check each value and its unit.";

// floor(decades) as a whole number; callers have already routed NaN to the large side.
std::string exponent_text(double decades) {
  double f = std::floor(decades);
  if (std::isfinite(f) && std::fabs(f) < 1e15) return std::to_string(static_cast<long long>(f));
  return num::format_sig(f, 17);
}

struct Words {
  std::string label;
  std::string name;
  std::string unit_suffix;  // " {unit}" or empty
  std::string sign_word;

  std::string value_text(double v) const { return num::format_sig(v, 4) + unit_suffix; }
};

const std::string& failure_name(const RelationOutcome& failure) {
  return std::visit(
      [](const auto& f) -> const std::string& {
        if constexpr (requires { f.name; }) {
          return f.name;
        } else {
          static const std::string none;
          return none;
        }
      },
      failure);
}

}  // namespace

std::string explain_failure(const RelationOutcome& failure, const std::vector<RelationSymbol>& symbols,
                            const ModelData& data, const RelationGivenTexts& given_texts) {
  const std::string& name = failure_name(failure);
  const RelationSymbol* sym = nullptr;
  for (const auto& s : symbols) {
    if (s.name == name) {
      sym = &s;
      break;
    }
  }
  if (sym == nullptr) return {};

  Words w;
  w.label = sym->desc.empty() ? relation_text::spaced(sym->kind) : sym->desc;
  w.name = sym->name;
  if (auto kind = data.kinds.find(sym->kind); kind != data.kinds.end()) {
    const std::string& unit = kind->second.unit;
    if (!unit.empty() && unit != "1") w.unit_suffix = " " + unit;
  }
  w.sign_word = rule_words(*sym);

  if (const auto* f = std::get_if<rel::GivenOutsideSign>(&failure)) {
    auto given = given_texts.find(w.name);
    std::string shown = given != given_texts.end() ? given->second : w.value_text(f->value);
    return w.label + " (" + w.name + ") must be " + w.sign_word + ", but it was given as " + shown +
           ". Check this input.";
  }
  if (const auto* f = std::get_if<rel::WrongSign>(&failure)) {
    if (f->values.empty()) return {};
    return "with these inputs, " + w.label + " (" + w.name + ") would come out as " +
           ruled_value_text(*sym, f->values[0], w.unit_suffix) +
           ", which is impossible: it must be " + w.sign_word + ". " + std::string(kClosing);
  }
  if (std::holds_alternative<rel::NoRealValue>(failure)) {
    return "with these inputs, no real value of " + w.label + " (" + w.name +
           ") satisfies the formula (it would need, for example, the square root or logarithm of a negative "
           "number, or a division by zero). " +
           std::string(kClosing);
  }
  if (const auto* f = std::get_if<rel::SeveralValues>(&failure)) {
    if (f->values.empty()) return {};
    std::string list;
    for (size_t i = 0; i < f->values.size(); ++i) {
      if (i > 0) list += ", ";
      list += w.value_text(f->values[i]);
    }
    return "these inputs allow " + std::to_string(f->values.size()) + " values of " + w.label + " (" + w.name +
           "): " + list +
           ". The formula alone cannot choose between them; use a capability or a condition that tells them "
           "apart.";
  }
  if (const auto* f = std::get_if<rel::BeyondRange>(&failure)) {
    std::string head = "with these inputs, " + w.label + " (" + w.name + ") comes out at about 1e" +
                       exponent_text(f->decades) + w.unit_suffix;
    if (f->decades < 0.0) {
      return head + ", smaller than the smallest number this program can represent (about 1e-308): it is "
                    "effectively zero.";
    }
    return head + ", larger than the largest number this program can represent (about 1e308).";
  }
  if (std::holds_alternative<rel::StepBeyondRange>(failure)) {
    return "with these inputs, " + w.label + " (" + w.name +
           ") cannot be computed: a step of the calculation passes the range of numbers this program can represent "
           "(about 1e-308 to 1.8e308).";
  }
  if (std::holds_alternative<rel::Unreliable>(failure)) {
    return "with these inputs " + w.label + " (" + w.name +
           ") cannot be computed reliably: nearly equal quantities cancel in the formula and no digit of the "
           "result survives in double precision. Check each value and its unit.";
  }
  if (const auto* f = std::get_if<rel::ImpossibleBeyondRange>(&failure)) {
    return "with these inputs, " + w.label + " (" + w.name + ") would come out at about " +
           (f->sign < 0.0 ? "-" : "") + "1e" + exponent_text(f->decades) + w.unit_suffix +
           ", which is impossible: it must be " + w.sign_word + ". " + std::string(kClosing);
  }
  return {};
}

}  // namespace zy::eng
