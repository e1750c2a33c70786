#include "explain/explain.h"

#include <cmath>

#include "num/number_text.h"

namespace zy::eng {

namespace {

enum class PlaceholderKind { In, Out, Val, Unit };

std::optional<PlaceholderKind> kind_of(std::string_view s) {
  if (s == "in") return PlaceholderKind::In;
  if (s == "out") return PlaceholderKind::Out;
  if (s == "val") return PlaceholderKind::Val;
  if (s == "unit") return PlaceholderKind::Unit;
  return std::nullopt;
}

bool is_ascii_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool is_placeholder_name(std::string_view s) {
  if (s.empty() || !(is_ascii_letter(s[0]) || s[0] == '_')) return false;
  for (char c : s.substr(1))
    if (!(is_ascii_letter(c) || (c >= '0' && c <= '9') || c == '_')) return false;
  return true;
}

// A missing or non-object member counts as an empty object.
const json::Value* entry_in(const json::Value& context, const char* group, std::string_view name) {
  const json::Value* g = context.find(group);
  if (!g || !g->is_object()) return nullptr;
  return g->find(name);
}

std::string unit_text(const json::Value& entry) {
  const json::Value* u = entry.find("unit");
  std::string text;
  if (!u || u->is_null()) text.clear();
  else if (u->is_string()) text = u->text();
  else text = json::write_compact(*u);
  if (text == "1") text.clear();
  return text;
}

// The text a placeholder stands for, or nothing when it voids the template.
std::optional<std::string> resolve(PlaceholderKind kind, std::string_view name, const json::Value& context) {
  const json::Value* entry = nullptr;
  switch (kind) {
    case PlaceholderKind::In:
      entry = entry_in(context, "inputs", name);
      break;
    case PlaceholderKind::Out:
      entry = entry_in(context, "outputs", name);
      break;
    case PlaceholderKind::Val:
    case PlaceholderKind::Unit:
      entry = entry_in(context, "outputs", name);
      if (!entry) entry = entry_in(context, "inputs", name);
      break;
  }
  if (!entry || !entry->is_object()) return std::nullopt;
  std::string unit = unit_text(*entry);
  if (kind == PlaceholderKind::Unit) {
    if (unit.empty()) return std::nullopt;
    return unit;
  }
  const json::Value* value = entry->find("value");
  if (!value) return std::nullopt;
  std::optional<std::string> text = value_text(*value);
  if (!text) return std::nullopt;
  if (!unit.empty()) {
    *text += ' ';
    *text += unit;
  }
  return text;
}

std::optional<std::string> joined(const json::Array& items) {
  std::string out = "[";
  for (size_t i = 0; i < items.size(); ++i) {
    std::optional<std::string> t = value_text(items[i]);
    if (!t) return std::nullopt;
    if (i) out += ", ";
    out += *t;
  }
  return out + "]";
}

}  // namespace

std::optional<double> json_number_value(const json::Value& v) {
  if (!v.is_number()) return std::nullopt;
  return v.as_double();
}

std::optional<std::string> value_text(const json::Value& v) {
  switch (v.type()) {
    case json::Type::Null:
      return std::nullopt;
    case json::Type::Bool:
      return std::string(v.as_bool() ? "yes" : "no");
    case json::Type::Number: {
      const std::string& text = v.text();
      if (text.find_first_of(".eE") == std::string::npos) return text == "-0" ? std::string("0") : text;
      return num::format_sig(v.as_double(), 6);
    }
    case json::Type::String:
      return v.text();
    case json::Type::Array:
      return joined(v.items());
    case json::Type::Object: {
      const json::Object& members = v.members();
      if (members.size() == 2) {
        const json::Value* re = v.find("re");
        const json::Value* im = v.find("im");
        if (re && im) {
          std::optional<double> r = json_number_value(*re);
          std::optional<double> i = json_number_value(*im);
          if (!r || !i) return std::nullopt;
          std::string out = num::format_sig(*r, 6);
          out += std::signbit(*i) && !std::isnan(*i) ? " - " : " + ";
          out += num::format_sig(std::fabs(*i), 6);
          out += 'i';
          return out;
        }
      }
      std::string out = "{";
      for (size_t k = 0; k < members.size(); ++k) {
        std::optional<std::string> t = value_text(members[k].second);
        if (!t) return std::nullopt;
        if (k) out += ", ";
        out += members[k].first;
        out += ": ";
        out += *t;
      }
      return out + "}";
    }
  }
  return std::nullopt;
}

std::optional<std::string> fill_explanation(std::string_view templ, const json::Value& context) {
  std::string out;
  out.reserve(templ.size() + 32);
  bool voided = false;
  size_t pos = 0;
  while (pos < templ.size()) {
    const size_t brace = templ.find('{', pos);
    if (brace == std::string_view::npos) break;
    out.append(templ.substr(pos, brace - pos));
    const size_t colon = templ.find(':', brace + 1);
    const size_t close = colon == std::string_view::npos ? std::string_view::npos : templ.find('}', colon + 1);
    std::optional<PlaceholderKind> kind;
    if (close != std::string_view::npos) kind = kind_of(templ.substr(brace + 1, colon - brace - 1));
    const std::string_view name =
        kind ? templ.substr(colon + 1, close - colon - 1) : std::string_view();
    if (!kind || !is_placeholder_name(name)) {
      out += '{';
      pos = brace + 1;
      continue;
    }
    if (!voided) {
      std::optional<std::string> text = resolve(*kind, name, context);
      if (text) out += *text;
      else voided = true;
    }
    pos = close + 1;
  }
  if (voided) return std::nullopt;
  out.append(templ.substr(pos));
  return out;
}

}  // namespace zy::eng
