#include "assemble.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <string_view>
#include <utility>

#include "relation/formula_text.h"
#include "units/unit.h"

namespace ms::tools {

using zy::json::Value;

namespace {

struct Failure {
  std::string text;
};

// Package fields every capability shares; the assembler writes them so that no data
// file can disagree.
constexpr std::string_view kFilledPackageFields[] = {"key", "native", "keywords", "equations", "conditions"};
constexpr std::string_view kCatalogFields[] = {"purpose", "eq", "conditions", "outputs", "question", "math",
                                               "cond_math", "example"};
constexpr std::string_view kOutcomes[] = {"SOLVED", "INVALID_INPUT", "NEEDS_INPUT", "UNRECOGNIZED_FORMAT"};

const Value& member(const Value& object, std::string_view key, std::string_view where) {
  const Value* v = object.find(key);
  if (v == nullptr) throw Failure{std::string(where) + ": missing \"" + std::string(key) + "\""};
  return *v;
}

const std::string& text_member(const Value& object, std::string_view key, std::string_view where) {
  const Value& v = member(object, key, where);
  if (!v.is_string()) throw Failure{std::string(where) + ": \"" + std::string(key) + "\" must be a string"};
  return v.text();
}

template <class Range>
bool contains(const Range& range, std::string_view key) {
  return std::find(std::begin(range), std::end(range), key) != std::end(range);
}

std::string file_stem(const std::string& path) {
  size_t slash = path.find_last_of('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (name.size() > 5 && name.ends_with(".json")) name.resize(name.size() - 5);
  return name;
}

struct Capability {
  std::string key;
  std::string topic;
  std::string title;
  std::string kind;  // "procedure" or "formula" (a relation)
  Value procedure;  // the package entry: a procedure, or a relation for a formula
  Value forms;      // array
  Value catalog;    // the catalog's record, fields in the catalog's order
  Value explain;    // null when the capability has none
};

// An output and the same quantity in a display unit (a and a_nm, rho and rho_gcc): the
// plain number named by the quantity's symbol, "_" and a unit.
bool display_twins(const Value& first, const Value& second, const std::string& where) {
  const std::string& a = text_member(first, "symbol", where);
  const std::string& b = text_member(second, "symbol", where);
  const Value& shorter = a.size() < b.size() ? first : second;
  const Value& longer = a.size() < b.size() ? second : first;
  const std::string& s = a.size() < b.size() ? a : b;
  const std::string& l = a.size() < b.size() ? b : a;
  auto kind = [&](const Value& v) { return v.find("kind") ? text_member(v, "kind", where) : std::string(); };
  return l.size() > s.size() + 1 && l.starts_with(s) && l[s.size()] == '_' && kind(longer) == "number" &&
         kind(shorter) != "number";
}

// Every input and result says the words textbooks use for it. The question reader scores
// a value's place and the asked result by them, so a phrase that two quantities share
// would name neither; only a result and its display twin share theirs.
void check_words(const Value& package, const std::string& where) {
  std::vector<const Value*> quantities;
  for (const Value& input : member(package, "inputs", where).items()) quantities.push_back(&input);
  const size_t first_output = quantities.size();
  for (const Value& output : member(package, "outputs", where).items()) quantities.push_back(&output);
  std::map<std::string, size_t> owner;  // phrase -> quantity
  for (size_t q = 0; q < quantities.size(); ++q) {
    const Value& quantity = *quantities[q];
    const std::string& symbol = text_member(quantity, "symbol", where);
    const Value* words = quantity.find("words");
    if (words == nullptr || !words->is_array() || words->items().empty())
      throw Failure{where + ": " + symbol + " must list its \"words\""};
    std::set<std::string> own;
    for (const Value& w : words->items()) {
      if (!w.is_string() || w.text().empty())
        throw Failure{where + ": the words of " + symbol + " must be non-empty texts"};
      if (!own.insert(w.text()).second) throw Failure{where + ": " + symbol + " lists \"" + w.text() + "\" twice"};
      auto [it, added] = owner.emplace(w.text(), q);
      if (added) continue;
      const size_t other = it->second;
      if (other >= first_output && q >= first_output && display_twins(*quantities[other], quantity, where)) continue;
      throw Failure{where + ": \"" + w.text() + "\" names both " + text_member(*quantities[other], "symbol", where) +
                    " and " + symbol};
    }
  }
}

// A result's symbols ask for it alone: one written for two results would ask for neither,
// except for a result and its display twin.
void check_symbols(const Value& package, const std::string& where) {
  const auto& outputs = member(package, "outputs", where).items();
  std::map<std::string, size_t> owner;  // symbol -> output
  for (size_t q = 0; q < outputs.size(); ++q) {
    const Value* symbols = outputs[q].find("symbols");
    if (symbols == nullptr) continue;
    const std::string& symbol = text_member(outputs[q], "symbol", where);
    if (!symbols->is_array()) throw Failure{where + ": the \"symbols\" of " + symbol + " must be a list of texts"};
    for (const Value& s : symbols->items()) {
      if (!s.is_string() || s.text().empty())
        throw Failure{where + ": the \"symbols\" of " + symbol + " must be a list of texts"};
      auto [it, added] = owner.emplace(s.text(), q);
      if (!added && !display_twins(outputs[it->second], outputs[q], where))
        throw Failure{where + ": \"" + s.text() + "\" writes both " + text_member(outputs[it->second], "symbol", where) +
                      " and " + symbol};
    }
  }
}

// The names a choice is written out as belong to one choice of that input: a name for a
// value the input does not offer, or for two of its choices, would place a wrong one.
void check_choice_words(const Value& package, const std::string& where) {
  for (const Value& input : member(package, "inputs", where).items()) {
    const Value* names = input.find("choice_words");
    if (names == nullptr) continue;
    const std::string& symbol = text_member(input, "symbol", where);
    const Value* choices = input.find("choices");
    if (!names->is_object() || choices == nullptr || !choices->is_array())
      throw Failure{where + ": the \"choice_words\" of " + symbol + " must name its choices"};
    std::set<std::string> offered;
    for (const Value& c : choices->items())
      if (c.is_string()) offered.insert(c.text());
    std::map<std::string, std::string> owner;  // name -> choice
    for (const auto& [choice, list] : names->members()) {
      if (!offered.contains(choice)) throw Failure{where + ": " + symbol + " has no choice \"" + choice + "\""};
      if (!list.is_array() || list.items().empty())
        throw Failure{where + ": the names of " + symbol + " " + choice + " must be a list of texts"};
      for (const Value& name : list.items()) {
        if (!name.is_string() || name.text().empty())
          throw Failure{where + ": the names of " + symbol + " " + choice + " must be a list of texts"};
        auto [it, added] = owner.emplace(name.text(), choice);
        if (!added) throw Failure{where + ": \"" + name.text() + "\" names both " + it->second + " and " + choice};
      }
    }
  }
}

std::vector<std::string> text_list(const Value& object, std::string_view key, const std::string& where) {
  std::vector<std::string> out;
  const Value* v = object.find(key);
  if (v == nullptr) return out;
  if (!v->is_array()) throw Failure{where + ": \"" + std::string(key) + "\" must be a list of texts"};
  for (const Value& t : v->items()) {
    if (!t.is_string()) throw Failure{where + ": \"" + std::string(key) + "\" must be a list of texts"};
    out.push_back(t.text());
  }
  return out;
}

Value procedure_entry(const std::string& key, const Value& package, const std::string& where) {
  if (!package.is_object()) throw Failure{where + ": \"package\" must be an object"};
  Value entry = Value::object();
  for (const auto& [name, value] : package.members()) {
    if (contains(kFilledPackageFields, name))
      throw Failure{where + ": \"package\" must not set \"" + name + "\"; the assembler writes it"};
    entry.set(name, value);
  }
  // The question reader converts a list written in another unit into the list's own one,
  // so every list input says its unit, and no other input has one to contradict its kind.
  for (const Value& input : member(package, "inputs", where).items()) {
    const std::string& type = text_member(input, "type", where);
    const bool list = type == "vector" || type == "matrix" || type == "edges";
    const std::string& symbol = text_member(input, "symbol", where);
    if (list && (input.find("unit") == nullptr || text_member(input, "unit", where).empty()))
      throw Failure{where + ": the list input " + symbol + " must say its \"unit\""};
    if (!list && (input.find("unit") != nullptr || input.find("any_unit") != nullptr))
      throw Failure{where + ": only a list input has a \"unit\", not " + symbol};
  }
  check_words(package, where);
  check_symbols(package, where);
  check_choice_words(package, where);
  std::set<std::string> input_symbols;
  for (const Value& input : member(package, "inputs", where).items()) input_symbols.insert(text_member(input, "symbol", where));
  Value outputs = Value::array();
  for (const Value& output : member(package, "outputs", where).items()) {
    if (output.find("expr") != nullptr) throw Failure{where + ": an output must not set \"expr\""};
    // The inputs a result is computed from, where it needs fewer than the procedure takes.
    for (const std::string& name : text_list(output, "from", where))
      if (!input_symbols.contains(name))
        throw Failure{where + ": " + text_member(output, "symbol", where) + " is computed from " + name +
                      ", which is no input"};
    // A result in the unit of a list input's data: that input takes a list in any unit.
    if (const Value* of = output.find("unit_of")) {
      const std::string& name = text_member(output, "unit_of", where);
      bool any_unit_list = false;
      for (const Value& input : member(package, "inputs", where).items())
        if (text_member(input, "symbol", where) == name)
          if (const Value* any = input.find("any_unit"); any && any->is_bool() && any->as_bool()) any_unit_list = true;
      if (!of->is_string() || !any_unit_list)
        throw Failure{where + ": " + text_member(output, "symbol", where) + " is in the unit of " + name +
                      ", which is no list input of any unit"};
    }
    Value o = output;
    o.set("expr", Value::null());
    outputs.push(std::move(o));
  }
  entry.set("outputs", std::move(outputs));
  entry.set("key", Value::string(key));
  entry.set("native", Value::boolean(true));
  entry.set("keywords", Value::array());
  entry.set("equations", Value::array());
  entry.set("conditions", Value::array());
  return entry;
}

Value checked_forms(const std::string& key, const Value* forms, const std::string& where) {
  if (forms == nullptr) return Value::array();
  if (!forms->is_array()) throw Failure{where + ": \"forms\" must be an array"};
  for (const Value& form : forms->items()) {
    text_member(form, "q", where);
    const std::string& outcome = text_member(form, "outcome", where);
    if (!contains(kOutcomes, outcome)) throw Failure{where + ": unknown outcome " + outcome};
    if (outcome == "SOLVED") {
      if (text_member(form, "key", where) != key) throw Failure{where + ": a solved form must name its own key"};
      if (!member(form, "inputs", where).is_object()) throw Failure{where + ": a form's inputs must be an object"};
      if (!member(form, "checks", where).is_array()) throw Failure{where + ": a form's checks must be an array"};
    } else if (form.find("key") != nullptr) {
      throw Failure{where + ": only a solved form names a key"};
    }
  }
  return *forms;
}

Value catalog_record(const Value& catalog, const Value& procedure, const std::string& where) {
  if (!catalog.is_object()) throw Failure{where + ": \"catalog\" must be an object"};
  for (const auto& [name, value] : catalog.members())
    if (!contains(kCatalogFields, name)) throw Failure{where + ": unknown catalog field \"" + name + "\""};
  Value record = Value::object();
  record.set("name", Value::string(text_member(procedure, "name", where)));
  record.set("kind", Value::string("procedure"));
  for (std::string_view field : kCatalogFields) {
    const Value* v = catalog.find(field);
    if (v == nullptr) {
      // The typeset formula trees come with the formula display; until a capability has
      // them its record simply lacks them.
      if (field == "cond_math" || field == "math") continue;
      throw Failure{where + ": catalog misses \"" + std::string(field) + "\""};
    }
    record.set(std::string(field), *v);
  }
  // The catalog shows the outputs that the procedure returns, in the same order.
  const auto& shown = member(record, "outputs", where).items();
  const auto& returned = member(procedure, "outputs", where).items();
  bool same = shown.size() == returned.size();
  for (size_t i = 0; same && i < shown.size(); ++i)
    same = text_member(shown[i], "symbol", where) == text_member(returned[i], "symbol", where);
  if (!same) throw Failure{where + ": the catalog's outputs differ from the package's"};
  return record;
}

constexpr std::string_view kSigns[] = {"any", "positive", "nonnegative"};
constexpr std::string_view kRangeFields[] = {"at_least", "above", "at_most", "below", "unit"};
constexpr std::string_view kRelationCatalogFields[] = {"purpose", "eq", "conditions", "question", "math",
                                                       "cond_math", "example"};


Value text_array(const std::vector<std::string>& texts) {
  Value out = Value::array();
  for (const std::string& t : texts) out.push(Value::string(t));
  return out;
}

// Every name a formula uses is one of the relation's symbols (constants were written in).
void check_names(const Value& node, const std::set<std::string>& symbols, const std::string& where) {
  if (node.is_array()) {
    for (const Value& item : node.items()) check_names(item, symbols, where);
    return;
  }
  if (!node.is_object()) return;
  for (const auto& [name, value] : node.members()) {
    if (name == "s" && value.is_string() && !symbols.contains(value.text()))
      throw Failure{where + ": a formula names " + value.text() + ", which is no symbol of the relation"};
    check_names(value, symbols, where);
  }
}

Value formula(const Value& text, const zy::eng::FormulaConstants& constants, const std::set<std::string>& symbols,
              const std::string& where) {
  if (!text.is_string()) throw Failure{where + ": a formula must be written as a text"};
  auto node = zy::eng::formula_node(text.text(), constants);
  if (!node.ok()) throw Failure{where + ": " + node.error().text};
  check_names(node.value(), symbols, where);
  return std::move(node.value());
}

// The package's relation entry: symbols by name with their order, formulas as nodes.
Value relation_entry(const std::string& key, const Value& relation, const Value& kinds, const std::string& where) {
  if (!relation.is_object()) throw Failure{where + ": \"relation\" must be an object"};
  zy::eng::FormulaConstants constants;
  if (const Value* c = relation.find("constants")) {
    for (const auto& [name, value] : c->members()) {
      if (!value.is_number()) throw Failure{where + ": the constant " + name + " must be a number"};
      constants.emplace(name, value.text());
    }
  }
  Value order = Value::array();
  Value symbols = Value::object();
  std::set<std::string> names;
  for (const Value& s : member(relation, "symbols", where).items()) {
    const std::string& name = text_member(s, "name", where);
    if (!names.insert(name).second) throw Failure{where + ": the symbol " + name + " is named twice"};
    if (constants.contains(name)) throw Failure{where + ": " + name + " is both a symbol and a constant"};
    const std::string& kind = text_member(s, "kind", where);
    if (kinds.find(kind) == nullptr) throw Failure{where + ": " + name + " has the unknown kind " + kind};
    Value entry = Value::object();
    entry.set("kind", Value::string(kind));
    entry.set("desc", Value::string(text_member(s, "desc", where)));
    const std::string sign = s.find("sign") ? text_member(s, "sign", where) : "any";
    if (!contains(kSigns, sign)) throw Failure{where + ": " + name + " has the unknown sign rule " + sign};
    entry.set("sign", Value::string(sign));
    entry.set("role", Value::string(s.find("role") ? text_member(s, "role", where) : "plain"));
    // A size that courses write with either sign (a latent heat of freezing given negative).
    if (const Value* e = s.find("either_sign_stated")) {
      if (!e->is_bool()) throw Failure{where + ": either_sign_stated of " + name + " must be true or false"};
      if (sign != "positive") throw Failure{where + ": only a positive symbol can be stated with either sign"};
      entry.set("either_sign_stated", *e);
    }
    // Other ways courses write the symbol ("E°cell", "ΔV°" for a cell potential dV), read as
    // its own name is where a question asks for it or gives it a value.
    if (const Value* w = s.find("written")) {
      if (!w->is_array()) throw Failure{where + ": written of " + name + " must be a list of texts"};
      for (const Value& text : w->items())
        if (!text.is_string() || text.text().empty()) throw Failure{where + ": written of " + name + " must be a list of texts"};
      entry.set("written", *w);
    }
    if (const Value* d = s.find("default")) {
      if (!d->is_object() || d->find("value") == nullptr || !d->find("value")->is_number())
        throw Failure{where + ": the default of " + name + " must hold a number"};
      entry.set("default", *d);
    }
    if (const Value* r = s.find("range")) {
      // Bounds beyond the sign rule, each end written once: "at_least" or "above",
      // "at_most" or "below", numbers in "unit" (a unit of the symbol's kind, "1" if unset).
      if (!r->is_object()) throw Failure{where + ": the range of " + name + " must be an object"};
      for (const auto& [field, value] : r->members()) {
        if (!contains(kRangeFields, field)) throw Failure{where + ": the range of " + name + " has the unknown field " + field};
        if (field != "unit" && !value.is_number()) throw Failure{where + ": the range of " + name + " must hold numbers"};
      }
      if ((r->find("at_least") && r->find("above")) || (r->find("at_most") && r->find("below")))
        throw Failure{where + ": the range of " + name + " sets an end twice"};
      if (const Value* unit = r->find("unit"); unit && (!unit->is_string() || !zy::eng::parse_unit(unit->text()).ok()))
        throw Failure{where + ": the range of " + name + " has an unreadable unit"};
      entry.set("range", *r);
    }
    order.push(Value::string(name));
    symbols.set(name, std::move(entry));
  }
  const std::string& lhs = text_member(relation, "lhs", where);
  if (!names.contains(lhs)) throw Failure{where + ": the lhs " + lhs + " is no symbol"};

  Value residual = Value::array();
  for (const Value& term : member(relation, "balance", where).items())
    residual.push(formula(term, constants, names, where));
  if (residual.items().size() < 2) throw Failure{where + ": the balance needs at least two terms"};

  Value forms = Value::object();
  for (const auto& [name, list] : member(relation, "forms", where).members()) {
    if (!names.contains(name)) throw Failure{where + ": a form for " + name + ", which is no symbol"};
    if (!list.is_array() || list.items().empty()) throw Failure{where + ": the forms of " + name + " must be a list"};
    Value out = Value::array();
    for (const Value& f : list.items()) {
      Value form = Value::object();
      if (f.is_string()) {
        form.set("form", formula(f, constants, names, where));
        form.set("variants", Value::array());
      } else {
        form.set("form", formula(member(f, "form", where), constants, names, where));
        if (const Value* alt = f.find("alt")) form.set("alt", formula(*alt, constants, names, where));
        Value variants = Value::array();
        if (const Value* vs = f.find("variants"))
          for (const Value& v : vs->items()) variants.push(formula(v, constants, names, where));
        form.set("variants", std::move(variants));
      }
      form.set("terms", Value::array());
      form.set("bounded_terms", Value::array());
      out.push(std::move(form));
    }
    forms.set(name, std::move(out));
  }
  if (!forms.find(lhs)) throw Failure{where + ": the lhs " + lhs + " has no form"};

  Value entry = Value::object();
  entry.set("key", Value::string(key));
  entry.set("name", Value::string(text_member(relation, "name", where)));
  entry.set("equation", Value::string(text_member(relation, "equation", where)));
  entry.set("lhs", Value::string(lhs));
  entry.set("family", Value::string(text_member(relation, "family", where)));
  entry.set("order", std::move(order));
  entry.set("symbols", std::move(symbols));
  entry.set("forms", std::move(forms));
  entry.set("residual_terms", std::move(residual));
  entry.set("residual_bounded", Value::array());
  entry.set("dimensions_consistent", Value::boolean(true));
  for (std::string_view list : {"assumptions", "requires", "excludes", "examples"})
    entry.set(std::string(list), text_array(text_list(relation, list, where)));
  // Symbols the lhs takes in either order: of one kind, none the lhs, named once each.
  if (relation.find("interchangeable")) {
    const std::vector<std::string> either = text_list(relation, "interchangeable", where);
    if (either.size() < 2) throw Failure{where + ": interchangeable names at least two symbols"};
    std::set<std::string> seen;
    for (const std::string& name : either) {
      if (!names.contains(name) || name == lhs || !seen.insert(name).second)
        throw Failure{where + ": interchangeable names " + name + ", which is no symbol other than the lhs, or names it twice"};
      const Value& held = *entry.find("symbols");
      if (held.find(name)->find("kind")->text() != held.find(either[0])->find("kind")->text())
        throw Failure{where + ": interchangeable symbols are of one kind"};
    }
    entry.set("interchangeable", text_array(either));
  }
  if (entry.find("examples")->items().empty()) throw Failure{where + ": a relation needs worked examples in words"};
  return entry;
}

// A formula's catalog record: what its page shows, with the quantity it finds unless
// the user chooses another.
Value relation_catalog_record(const Value& catalog, const Value& relation, const std::string& where) {
  if (!catalog.is_object()) throw Failure{where + ": \"catalog\" must be an object"};
  for (const auto& [name, value] : catalog.members())
    if (!contains(kRelationCatalogFields, name)) throw Failure{where + ": unknown catalog field \"" + name + "\""};
  Value record = Value::object();
  record.set("name", Value::string(text_member(relation, "name", where)));
  record.set("kind", Value::string("formula"));
  for (std::string_view field : kRelationCatalogFields) {
    if (field == "example") continue;
    const Value* v = catalog.find(field);
    if (v == nullptr) {
      if (field == "cond_math" || field == "math") continue;
      throw Failure{where + ": catalog misses \"" + std::string(field) + "\""};
    }
    record.set(std::string(field), *v);
  }
  record.set("outputs", Value::array());
  record.set("target", Value::string(text_member(relation, "lhs", where)));
  const Value& example = member(catalog, "example", where);
  const Value& symbols = member(relation, "symbols", where);
  // The worked example gives every quantity, the one found too, so that whichever the
  // page is asked to find, the others stand ready.
  for (const auto& [name, value] : example.members())
    if (symbols.find(name) == nullptr) throw Failure{where + ": the example gives " + name + ", which is no symbol"};
  record.set("example", example);
  return record;
}

Capability read_relation(const CapabilityFile& file, const Value& kinds) {
  const std::string& where = file.path;
  const Value& doc = file.doc;
  Capability c;
  c.key = text_member(doc, "key", where);
  if (file_stem(file.path) != c.key) throw Failure{where + ": the file must be named after its key " + c.key};
  const Value& index = member(doc, "index", where);
  c.topic = text_member(index, "topic", where);
  c.title = text_member(index, "title", where);
  c.kind = "formula";
  c.procedure = relation_entry(c.key, member(doc, "relation", where), kinds, where);
  if (text_member(c.procedure, "name", where) != c.title)
    throw Failure{where + ": the index title must be the relation's name"};
  c.forms = Value::array();
  c.catalog = relation_catalog_record(member(doc, "catalog", where), c.procedure, where);
  return c;
}

Capability read_capability(const CapabilityFile& file) {
  const std::string& where = file.path;
  const Value& doc = file.doc;
  if (!doc.is_object()) throw Failure{where + ": not a JSON object"};
  Capability c;
  c.key = text_member(doc, "key", where);
  if (file_stem(file.path) != c.key) throw Failure{where + ": the file must be named after its key " + c.key};
  const Value& index = member(doc, "index", where);
  c.topic = text_member(index, "topic", where);
  c.title = text_member(index, "title", where);
  c.kind = "procedure";
  c.procedure = procedure_entry(c.key, member(doc, "package", where), where);
  if (text_member(c.procedure, "name", where) != c.title)
    throw Failure{where + ": the index title must be the procedure's name"};
  c.forms = checked_forms(c.key, doc.find("forms"), where);
  c.catalog = catalog_record(member(doc, "catalog", where), c.procedure, where);
  if (const Value* explain = doc.find("explain")) {
    Value e = Value::object();
    for (std::string_view field : {"short", "standard"})
      if (const Value* t = explain->find(field)) e.set(std::string(field), *t);
    c.explain = std::move(e);
  }
  return c;
}

struct Topic {
  std::string name;
  std::vector<const Capability*> caps;  // by title
};

std::vector<Topic> topics_of(const std::vector<Capability>& capabilities) {
  std::map<std::string, Topic> by_name;  // byte order of UTF-8 is code-point order
  for (const Capability& c : capabilities) {
    Topic& t = by_name[c.topic];
    t.name = c.topic;
    t.caps.push_back(&c);
  }
  std::vector<Topic> topics;
  for (auto& [name, topic] : by_name) {
    std::stable_sort(topic.caps.begin(), topic.caps.end(),
                     [](const Capability* a, const Capability* b) { return a->title < b->title; });
    topics.push_back(std::move(topic));
  }
  return topics;
}

Documents write_documents(const SharedData& shared, std::vector<Capability>& capabilities) {
  const std::string where = "model header";
  const std::string& model_id = text_member(shared.model, "model", where);
  const std::string& distribution = text_member(shared.model, "distribution", where);
  const std::string& version = text_member(shared.model, "version", where);
  const std::string& display = text_member(shared.model, "display", where);
  const std::string& field = text_member(shared.model, "field", where);
  const std::string& summary = text_member(shared.model, "summary", where);
  if (!shared.kinds.is_object()) throw Failure{"kinds: must be an object"};
  if (!shared.labels.is_object()) throw Failure{"labels: must be an object"};

  std::sort(capabilities.begin(), capabilities.end(),
            [](const Capability& a, const Capability& b) { return a.key < b.key; });
  for (size_t i = 1; i < capabilities.size(); ++i)
    if (capabilities[i - 1].key == capabilities[i].key) throw Failure{"two data files for " + capabilities[i].key};

  Value procedures = Value::array();
  Value relations = Value::array();
  Value forms = Value::array();
  for (const Capability& c : capabilities) {
    (c.kind == "formula" ? relations : procedures).push(c.procedure);
    for (const Value& form : c.forms.items()) forms.push(form);
  }
  Value package = Value::object();
  package.set("distribution", Value::string(distribution));
  package.set("forms", std::move(forms));
  package.set("kinds", shared.kinds);
  package.set("labels", shared.labels);
  package.set("model", Value::string(model_id));
  package.set("procedures", std::move(procedures));
  package.set("relations", std::move(relations));
  package.set("skipped", Value::array());
  package.set("terms", shared.terms);
  package.set("version", Value::string(version));

  std::vector<Topic> topics = topics_of(capabilities);
  Value catalog_topics = Value::array();
  Value index_topics = Value::array();
  Value caps = Value::object();
  Value explain = Value::object();
  for (const Topic& topic : topics) {
    Value keys = Value::array();
    Value triples = Value::array();
    for (const Capability* c : topic.caps) {
      keys.push(Value::string(c->key));
      triples.push(Value::array({Value::string(c->key), Value::string(c->title), Value::string(c->kind)}));
      caps.set(c->key, c->catalog);
      if (!c->explain.is_null()) explain.set(c->key, c->explain);
    }
    catalog_topics.push(Value::object({{"name", Value::string(topic.name)}, {"caps", std::move(keys)}}));
    index_topics.push(Value::object({{"name", Value::string(topic.name)}, {"caps", std::move(triples)}}));
  }

  Value catalog = Value::object({{"id", Value::string(model_id)},
                                 {"dist", Value::string(distribution)},
                                 {"display", Value::string(display)},
                                 {"field", Value::string(field)},
                                 {"summary", Value::string(summary)},
                                 {"version", Value::string(version)},
                                 {"topics", std::move(catalog_topics)},
                                 {"caps", std::move(caps)},
                                 {"explain", std::move(explain)}});
  Value index_entry = Value::object({{"id", Value::string(model_id)},
                                     {"display", Value::string(display)},
                                     {"field", Value::string(field)},
                                     {"summary", Value::string(summary)},
                                     {"version", Value::string(version)},
                                     {"topics", std::move(index_topics)}});
  return Documents{zy::json::write_package(package), zy::json::write_compact(catalog),
                   zy::json::write_compact(Value::array({std::move(index_entry)}))};
}

void append_bytes(std::string& out, std::string_view name, const std::string& bytes) {
  out += "alignas(8) constexpr unsigned char " + std::string(name) + "[] = {";
  char hex[8];
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (i % 20 == 0) out += "\n   ";
    std::snprintf(hex, sizeof hex, " 0x%02x,", static_cast<unsigned char>(bytes[i]));
    out += hex;
  }
  out += "\n    0x00};\n";
}

}  // namespace

Assembly assemble_documents(const SharedData& shared, const std::vector<CapabilityFile>& files) {
  try {
    std::vector<Capability> capabilities;
    for (const CapabilityFile& f : files)
      capabilities.push_back(f.doc.find("relation") ? read_relation(f, shared.kinds) : read_capability(f));
    return {write_documents(shared, capabilities), {}};
  } catch (const Failure& f) {
    return {std::nullopt, f.text};
  }
}

std::string embedded_documents_source(const Documents& documents) {
  std::string out =
      "// Generated by ms-assemble from the capability data files and materials-science/data.\n"
      "// Do not edit: change the data and rebuild.\n"
      "#include \"lib/documents.h\"\n\nnamespace ms {\n\nnamespace {\n\n";
  append_bytes(out, "kPackage", documents.package);
  append_bytes(out, "kCatalog", documents.catalog);
  append_bytes(out, "kFamilyIndex", documents.family_index);
  out += "\nstd::string_view view(const unsigned char* bytes, unsigned long size) {\n"
         "  return {reinterpret_cast<const char*>(bytes), size};\n}\n\n}  // namespace\n\n";
  out += "std::string_view builtin_package_text() { return view(kPackage, " +
         std::to_string(documents.package.size()) + "); }\n";
  out += "std::string_view builtin_catalog_text() { return view(kCatalog, " +
         std::to_string(documents.catalog.size()) + "); }\n";
  out += "std::string_view builtin_family_index_text() { return view(kFamilyIndex, " +
         std::to_string(documents.family_index.size()) + "); }\n";
  out += "\n}  // namespace ms\n";
  return out;
}

}  // namespace ms::tools
