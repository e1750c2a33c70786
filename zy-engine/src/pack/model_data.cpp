/*
 * Turns the model package's JSON text into a ModelData, in one pass from the top of the document
 * down. load_model_data parses the text, then hands each subtree to a read_ function, which builds
 * its struct out of the small field readers at the top. Two policies run side by side: the field
 * readers answer a missing or mistyped value with an empty result or a fallback, while structural
 * errors come back as a Message that TRY passes up, so one bad relation fails the whole load. No
 * state is shared between calls beyond two constant empty values.
 */
#include "pack/model_data.h"

#include <cmath>
#include <string>
#include <utility>

#include "num/number_text.h"
#include "platform/unicode.h"
#include "py/error.h"

namespace zy::eng {

namespace {

// Stands in for an absent node, so that node_field can bind a reference without copying the value
// it found.
const json::Value kNull;

// Gives null for a non-object too, so callers can chain lookups without checking the type first.
// The pointer refers into the parsed document and must not outlive it.
const json::Value* member(const json::Value& object, std::string_view key) {
  return object.is_object() ? object.find(key) : nullptr;
}

// A missing key, a value of another type and a stored "" all come back empty, so callers can't
// tell them apart.
std::string string_field(const json::Value& object, std::string_view key) {
  const json::Value* v = member(object, key);
  return v && v->is_string() ? v->text() : std::string();
}

// Items that aren't strings are dropped and later ones move down: ["a", 3, "b"] gives {"a", "b"}.
std::vector<std::string> string_list_field(const json::Value& object, std::string_view key) {
  std::vector<std::string> out;
  const json::Value* v = member(object, key);
  if (!v || !v->is_array()) return out;
  for (const json::Value& item : v->items())
    if (item.is_string()) out.push_back(item.text());
  return out;
}

bool bool_field(const json::Value& object, std::string_view key, bool fallback) {
  const json::Value* v = member(object, key);
  return v && v->is_bool() ? v->as_bool() : fallback;
}

// A required node: an absent key decodes as null and fails like any non-object.
MessageOr<ExpressionNode> node_field(const json::Value& object, std::string_view key) {
  const json::Value* v = member(object, key);
  return decode_expression_node(v ? *v : kNull);
}

// Integers keep their exact text even where the double rounds: 9007199254740993 has the value
// 9007199254740992.0 but still prints as written. A number too large for a double gives no bound.
std::optional<InputBound> bound_field(const json::Value& object, std::string_view key) {
  const json::Value* v = member(object, key);
  if (!v || !v->is_number()) return std::nullopt;
  if (auto i = v->as_i64()) return InputBound{static_cast<double>(*i), std::to_string(*i)};
  double d = v->as_double();
  if (!std::isfinite(d)) return std::nullopt;
  return InputBound{d, zy::num::float_repr(d)};
}

// Works on the number's digits rather than its double, so large lengths stay exact. Any other
// character rules the value out: -1, 5.0 and 1e2 all give no length.
std::optional<uint64_t> length_field(const json::Value& object, std::string_view key) {
  const json::Value* v = member(object, key);
  if (!v || !v->is_number()) return std::nullopt;
  std::string_view t = v->text();
  if (!t.empty() && t[0] == '+') t.remove_prefix(1);
  if (t.empty()) return std::nullopt;
  uint64_t n = 0;
  for (char c : t) {
    if (c < '0' || c > '9') return std::nullopt;
    uint64_t digit = static_cast<uint64_t>(c - '0');
    // Tests before multiplying, since unsigned overflow would wrap silently. With n =
    // 1844674407370955161, digit 5 passes and yields UINT64_MAX, while digit 6 lowers the limit to
    // 1844674407370955160 and is refused.
    if (n > (UINT64_MAX - digit) / 10) return std::nullopt;
    n = n * 10 + digit;
  }
  return n;
}

// Whether the text holds nothing but white space (Unicode White_Space, as the number
// reader trims it), so that a blank default gets the empty-text message.
bool is_blank(std::string_view t) {
  // The loop has no step of its own: decode moves pos past the character it reads.
  for (size_t pos = 0; pos < t.size();)
    if (!uni::is_white_space(uni::decode(t, pos))) return false;
  return true;
}

MessageOr<QuantityKind> read_kind(const std::string& name, const json::Value& v) {
  QuantityKind kind;
  kind.name = name;
  std::vector<std::string> dims = string_list_field(v, "dim");
  // Exponents are matched by position. Extra entries are ignored, and positions without an entry
  // keep what Dimensions starts with.
  for (size_t i = 0; i < dims.size() && i < static_cast<size_t>(kDimensionCount); ++i) {
    auto r = parse_ratio(dims[i]);
    if (!r) return Message{"bad dimension of " + name};
    kind.dims[static_cast<int>(i)] = *r;
  }
  kind.unit = string_field(v, "unit");
  kind.difference = bool_field(v, "difference", false);
  return kind;
}

// The value may be a JSON number or a text holding one; anything else, including a missing value,
// is an error. The relation's key serves only to word that last message.
MessageOr<SymbolDefault> read_default(const json::Value& d, const std::string& relation_key) {
  SymbolDefault out;
  const json::Value* v = member(d, "value");
  if (v && v->is_number()) {
    double x = v->as_double();
    out.value = std::isfinite(x) ? x : 0.0;
  } else if (v && v->is_string()) {
    std::string_view t = v->text();
    if (is_blank(t)) return Message{"cannot parse float from empty string"};
    auto x = zy::num::parse_float_literal(t);
    if (!x) return Message{"invalid float literal"};
    out.value = *x;
  } else {
    return Message{relation_key + ": bad default"};
  }
  out.unit = string_field(d, "unit");
  if (const json::Value* a = member(d, "assumption"); a && a->is_string()) out.assumption = a->text();
  out.unless = string_list_field(d, "unless");
  return out;
}

MessageOr<SymbolRange> read_range(const json::Value& r, const std::string& name) {
  SymbolRange out;
  // Each key is paired with a pointer to its optional, so writing through the copied pair still
  // fills `out`.
  for (auto [key, end] : {std::pair{"at_least", &out.at_least}, std::pair{"above", &out.above},
                          std::pair{"at_most", &out.at_most}, std::pair{"below", &out.below}}) {
    const json::Value* v = member(r, key);
    // An absent end stays open, but one that is present must be a finite number: an explicit null
    // fails the read.
    if (!v) continue;
    if (!v->is_number() || !std::isfinite(v->as_double())) return Message{"bad range of " + name};
    *end = v->as_double();
  }
  // Assigned only when given, because string_field would replace the preset "1" with an empty
  // text.
  if (const json::Value* unit = member(r, "unit"); unit && unit->is_string()) out.unit = unit->text();
  return out;
}

MessageOr<RelationForm> read_relation_form(const json::Value& v) {
  RelationForm f;
  // An `alt` or `variants` of the wrong type counts as absent, but once the type fits, a decoding
  // error inside fails the form. `form` itself is required.
  if (const json::Value* alt = member(v, "alt"); alt && alt->is_object()) f.alt = TRY(decode_expression_node(*alt));
  if (const json::Value* var = member(v, "variants"); var && var->is_array()) f.variants = TRY(decode_node_list(*var));
  f.form = TRY(node_field(v, "form"));
  f.terms = TRY(node_list_field(v, "terms"));
  f.bounded_terms = TRY(node_list_field(v, "bounded_terms"));
  return f;
}

MessageOr<RelationSpec> read_relation(const json::Value& v) {
  RelationSpec r;
  const json::Value* symbols = member(v, "symbols");
  if (!symbols || !symbols->is_object()) return Message{"no symbols"};
  const std::string key_for_messages = string_field(v, "key");
  // `order` decides which symbols are read and in what sequence. An entry of `symbols` that it
  // doesn't name is ignored; a name without an entry is an error.
  for (const std::string& name : string_list_field(v, "order")) {
    const json::Value* s = symbols->find(name);
    if (!s) return Message{"no symbol " + name};
    RelationSymbol sym;
    sym.name = name;
    if (const json::Value* d = member(*s, "default"); d && d->is_object())
      sym.default_value = TRY(read_default(*d, key_for_messages));
    if (const json::Value* range = member(*s, "range"); range && range->is_object())
      sym.range = TRY(read_range(*range, name));
    sym.role = string_field(*s, "role");
    // string_field has just overwritten the struct's preset with an empty text if the role was
    // missing, so the preset is put back; the same goes for `sign` below.
    if (sym.role.empty()) sym.role = "plain";
    sym.sign = string_field(*s, "sign");
    if (sym.sign.empty()) sym.sign = "any";
    sym.either_sign_stated = bool_field(*s, "either_sign_stated", false);
    sym.kind = string_field(*s, "kind");
    sym.desc = string_field(*s, "desc");
    sym.written = string_list_field(*s, "written");
    r.symbols.push_back(std::move(sym));
  }
  const json::Value* forms = member(v, "forms");
  if (!forms || !forms->is_object()) return Message{"no forms"};
  for (const json::Member& m : forms->members()) {
    if (!m.second.is_array()) return Message{"bad forms"};
    std::vector<RelationForm> list;
    for (const json::Value& item : m.second.items()) list.push_back(TRY(read_relation_form(item)));
    r.forms.insert_or_assign(m.first, std::move(list));
  }
  r.key = string_field(v, "key");
  r.name = string_field(v, "name");
  r.equation = string_field(v, "equation");
  r.lhs = string_field(v, "lhs");
  r.assumptions = string_list_field(v, "assumptions");
  r.requires_ = string_list_field(v, "requires");
  r.excludes = string_list_field(v, "excludes");
  r.dimensions_consistent = bool_field(v, "dimensions_consistent", false);
  r.residual_terms = TRY(node_list_field(v, "residual_terms"));
  r.residual_bounded = TRY(node_list_field(v, "residual_bounded"));
  r.family = string_field(v, "family");
  r.examples = string_list_field(v, "examples");
  r.interchangeable = string_list_field(v, "interchangeable");
  return r;
}

// Has no failure path: malformed fields fall back one by one, and an input counts as required
// unless the data says false.
InputSpec read_input(const json::Value& v) {
  InputSpec in;
  in.symbol = string_field(v, "symbol");
  in.display = string_field(v, "display");
  in.kind = string_field(v, "kind");
  in.meaning = string_field(v, "meaning");
  in.words = string_list_field(v, "words");
  in.required = bool_field(v, "required", true);
  in.type = string_field(v, "type");
  in.choices = string_list_field(v, "choices");
  // One list is pushed per choice, empty where no names are given, which keeps the indexes in
  // step: choices FCC and BCC with names for FCC alone give two lists, the second empty. Without
  // the key, choice_words stays empty, so check its size before indexing.
  if (const json::Value* names = member(v, "choice_words"))
    for (const std::string& choice : in.choices) in.choice_words.push_back(string_list_field(*names, choice));
  in.min = bound_field(v, "min");
  in.max = bound_field(v, "max");
  in.min_length = length_field(v, "min_length");
  in.max_length = length_field(v, "max_length");
  in.unit = string_field(v, "unit");
  in.any_unit = bool_field(v, "any_unit", false);
  return in;
}

// The elements of an optional array field; nothing when the field is not an array.
const json::Array& items_of(const json::Value& object, std::string_view key) {
  // Static because a reference to it is returned, which a local array would leave dangling.
  static const json::Array kEmpty;
  const json::Value* v = member(object, key);
  return v && v->is_array() ? v->items() : kEmpty;
}

MessageOr<ProcedureSpec> read_procedure(const json::Value& v) {
  ProcedureSpec p;
  for (const json::Value& item : items_of(v, "inputs")) p.inputs.push_back(read_input(item));
  for (const json::Value& item : items_of(v, "outputs")) {
    OutputSpec out;
    // An absent or null expression means the output has none; any other value must decode.
    if (const json::Value* e = member(item, "expr"); e && !e->is_null()) out.expr = TRY(decode_expression_node(*e));
    out.symbol = string_field(item, "symbol");
    out.display = string_field(item, "display");
    out.kind = string_field(item, "kind");
    out.meaning = string_field(item, "meaning");
    out.words = string_list_field(item, "words");
    out.symbols = string_list_field(item, "symbols");
    out.from = string_list_field(item, "from");
    out.unit_of = string_field(item, "unit_of");
    p.outputs.push_back(std::move(out));
  }
  for (const json::Value& item : items_of(v, "conditions")) {
    ConditionSpec c;
    c.text = string_field(item, "text");
    c.diff = TRY(node_field(item, "diff"));
    c.op = string_field(item, "op");
    p.conditions.push_back(std::move(c));
  }
  for (const json::Value& item : items_of(v, "equations")) {
    EquationSpec e;
    e.lhs = TRY(node_field(item, "lhs"));
    e.rhs = TRY(node_field(item, "rhs"));
    p.equations.push_back(std::move(e));
  }
  p.key = string_field(v, "key");
  p.name = string_field(v, "name");
  p.method = string_field(v, "method");
  p.primary = string_field(v, "primary");
  p.assumptions = string_list_field(v, "assumptions");
  p.structured_example = string_field(v, "structured_example");
  p.native = bool_field(v, "native", false);
  p.topic = string_field(v, "topic");
  p.keywords = string_list_field(v, "keywords");
  p.templates = string_list_field(v, "templates");
  p.questions = string_list_field(v, "questions");
  if (const json::Value* figure = v.find("figure")) p.figure = *figure;
  return p;
}

}  // namespace

// The first error ends the load, and its Message is returned instead of a partly filled ModelData.
MessageOr<ModelData> load_model_data(std::string_view text) {
  json::ParseResult parsed = json::parse(text);
  if (!parsed.ok()) {
    const json::ParseError& e = parsed.error;
    return Message{e.message + " at line " + std::to_string(e.line) + " column " + std::to_string(e.column)};
  }
  const json::Value& doc = *parsed.value;
  ModelData data;

  const json::Value* kinds = member(doc, "kinds");
  // `kinds` and `relations` must be present, though they may be empty. A document that isn't an
  // object also ends here, since member finds nothing in it.
  if (!kinds || !kinds->is_object()) return Message{"no kinds"};
  for (const json::Member& m : kinds->members()) data.kinds.insert_or_assign(m.first, TRY(read_kind(m.first, m.second)));

  const json::Value* relations = member(doc, "relations");
  if (!relations || !relations->is_array()) return Message{"no relations"};
  for (const json::Value& r : relations->items()) data.relations.push_back(TRY(read_relation(r)));

  // Procedures may be missing altogether, but one that is listed and can't be read fails the load.
  for (const json::Value& p : items_of(doc, "procedures")) data.procedures.push_back(TRY(read_procedure(p)));

  if (const json::Value* labels = member(doc, "labels"); labels && labels->is_object()) {
    for (const json::Member& m : labels->members()) {
      // Unlike the sections above, a label that isn't a two-element array is skipped without an
      // error. Within a pair, an element that isn't a string becomes an empty text.
      if (!m.second.is_array() || m.second.items().size() != 2) continue;
      const json::Value& k = m.second.items()[0];
      const json::Value& role = m.second.items()[1];
      data.labels.insert_or_assign(m.first, LabelReading{k.is_string() ? k.text() : std::string(),
                                                         role.is_string() ? role.text() : std::string()});
    }
  }

  data.model = string_field(doc, "model");
  data.distribution = string_field(doc, "distribution");
  data.version = string_field(doc, "version");
  if (const json::Value* terms = member(doc, "terms")) data.terms = *terms;
  for (const json::Value& f : items_of(doc, "forms")) data.forms.push_back(f);
  return data;
}

// Bounds, choices and unit stay unset, and the output's own `symbols`, `from`, `unit_of` and
// `expr` are not carried over.
InputSpec stated_output_input(const OutputSpec& out) {
  InputSpec in;
  in.symbol = out.symbol;
  in.display = out.display;
  in.kind = out.kind;
  in.meaning = out.meaning;
  in.words = out.words;
  in.type = "number";
  in.required = true;
  return in;
}

}  // namespace zy::eng
