// The tables the relation reader builds once per model from its formulas, labels and terms:
// the words of each symbol, the labels by their words, the verbs and stems of a change.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>

#include "ask/evidence/beyond_records.h"
#include "ask/question/asked_output.h"
#include "ask/words/content_words.h"
#include "ask/search/index_cache.h"
#include "ask/numbers/index_notation.h"
#include "ask/words/meaning_words.h"
#include "ask/numbers/number_forms.h"
#include "ask/placement/placement.h"
#include "ask/question/relation_reading_shared.h"
#include "ask/question/relation_symbols.h"
#include "ask/search/search_index.h"
#include "ask/numbers/stated_numbers.h"
#include "ask/replies/unread_doubts.h"
#include "ask/values/values.h"
#include "ask/words/tokens.h"
#include "ask/words/vocabulary.h"
#include "num/number_text.h"
#include "platform/unicode.h"

namespace zy::ask::relations {

// A member of the terms object when it has the expected JSON type, else nothing.
const json::Value* member(const json::Value& terms, std::string_view name, json::Type type) {
  const json::Value* v = terms.is_object() ? terms.find(name) : nullptr;
  return v && v->type() == type ? v : nullptr;
}

const std::string& text_member(const json::Value& object, std::string_view name) {
  const json::Value* v = object.is_object() ? object.find(name) : nullptr;
  return v && v->is_string() ? v->text() : kEmpty;
}

bool occurs(const std::vector<std::string>& phrase, const std::vector<std::string>& words) {
  if (phrase.empty() || phrase.size() > words.size()) return false;
  for (size_t s = 0; s + phrase.size() <= words.size(); ++s) {
    bool all = true;
    for (size_t k = 0; k < phrase.size() && all; ++k) all = words[s + k] == phrase[k];
    if (all) return true;
  }
  return false;
}

bool situation_stated(const RelationTables& tables, const std::string& tag, const std::vector<std::string>& pieces) {
  return std::any_of(tables.context_phrases.begin(), tables.context_phrases.end(),
                     [&](const auto& context) { return context.second == tag && occurs(context.first, pieces); });
}

bool occurs_or_prefixes(const std::vector<std::string>& phrase, const std::vector<std::string>& words) {
  if (occurs(phrase, words)) return true;
  if (phrase.size() != 1 || phrase[0].size() < 6) return false;
  for (const std::string& w : words)
    if (w.size() >= phrase[0].size() && w.starts_with(phrase[0])) return true;
  return false;
}

const eng::Dimensions* kind_dims(const eng::ModelData& data, const std::string& kind) {
  auto it = data.kinds.find(kind);
  return it == data.kinds.end() ? nullptr : &it->second.dims;
}

bool all_zero(const eng::Dimensions& d) {
  for (const eng::Ratio& r : d.exps)
    if (r.num != 0) return false;
  return true;
}

// "12 µm aramid fibres", "7-µm carbon filaments": a length written before the fibres it
// describes, at most two words before them, is their diameter, whatever name stands before
// the value ("the critical length of 12 µm aramid fibres").
// The thin parts are the model's terms' "thin_parts". A size before one, wider than any thin
// part is, is its length, which the words around it name.
bool sizes_a_fibre(const std::vector<Token>& tokens, size_t after, const eng::Dimensions& dims, double metres,
                   const RelationTables& tables) {
  if (!(dims == eng::Dimensions::of(0, 1, 0))) return false;
  if (tables.thin_part_widest > 0.0 && !(metres <= tables.thin_part_widest)) return false;
  const std::vector<std::string>& thin = tables.thin_parts;
  static constexpr std::string_view kJoins[] = {"for", "of", "in", "with", "and", "or", "the", "a", "an",
                                                "to", "at", "on", "per", "from", "by", "as"};
  for (size_t k = after; k < tokens.size() && k < after + 3; ++k) {
    if (tokens[k].kind != TokenKind::Word ||
        std::find(std::begin(kJoins), std::end(kJoins), tokens[k].text) != std::end(kJoins))
      return false;
    if (std::find(thin.begin(), thin.end(), tokens[k].text) != thin.end()) return true;
  }
  return false;
}

WordSet content_set(std::string_view text) {
  WordSet set;
  for (std::string& w : content_words(text)) set.insert(std::move(w));
  return set;
}

namespace {

std::vector<std::string> underscore_pieces(const std::string& text) {
  std::vector<std::string> out;
  size_t start = 0;
  while (true) {
    const size_t cut = text.find('_', start);
    if (cut == std::string::npos) {
      out.push_back(text.substr(start));
      return out;
    }
    out.push_back(text.substr(start, cut - start));
    start = cut + 1;
  }
}

}  // namespace

std::string spaced(std::string text) {
  std::replace(text.begin(), text.end(), '_', ' ');
  return text;
}

// The stem of the situation a symbol's description names as making it negative.
std::optional<std::string> negative_stem(const std::string& desc) {
  for (std::string_view lead : {"negative when ", "negative in "}) {
    const size_t at = desc.find(lead);
    if (at == std::string::npos) continue;
    std::string word;
    for (size_t i = at + lead.size(); i < desc.size() && std::isalpha(static_cast<unsigned char>(desc[i])); ++i)
      word += desc[i];
    for (std::string_view ending : {"ion", "ed", "ing"})
      if (word.size() > ending.size() + 3 && word.ends_with(ending)) {
        word.resize(word.size() - ending.size());
        break;
      }
    if (word.size() >= 4) return word;
  }
  return std::nullopt;
}

namespace {

// The ways a question writes a symbol's name before its value ("σ0 = 400 MPa", "Nc =",
// "ΔT of", "λ ="): the name in lower case, with a Greek letter's name written as the
// letter, and a leading "d" of a change as "Δ"; each as the reader normalises words.
std::vector<std::string> symbol_name_words(const std::string& name) {
  std::vector<std::string> out;
  for (const std::string& f : symbol_spellings(name)) {
    std::string n = normalize_word(uni::to_lower(f));
    if (!n.empty() && !is_stop_word(n)) out.push_back(std::move(n));
  }
  return out;
}

// Words that name the part a value belongs to by what that part is made of ("carbon fibres
// of 230 GPa in an epoxy of 3.5 GPa"), beside the words of the symbol's description and
// labels: the model's terms list them by role.
std::vector<std::string_view> role_words(const json::Value& terms, std::string_view role) {
  std::vector<std::string_view> out;
  const json::Value* roles = member(terms, "role_words", json::Type::Object);
  const json::Value* words = roles && !role.empty() ? roles->find(role) : nullptr;
  if (words && words->is_array())
    for (const json::Value& w : words->items())
      if (w.is_string()) out.push_back(w.text());
  return out;
}

}  // namespace

// Whether a symbol of role `role` is also asked by a label of the narrower role `asked`: the
// model's terms list them ("carrier concentration" takes the asked "electron concentration").
bool role_includes(const json::Value& terms, std::string_view role, std::string_view asked) {
  const json::Value* roles = member(terms, "role_includes", json::Type::Object);
  const json::Value* narrower = roles && !role.empty() ? roles->find(role) : nullptr;
  if (narrower && narrower->is_array())
    for (const json::Value& w : narrower->items())
      if (w.is_string() && w.text() == asked) return true;
  return false;
}

namespace {

RelationTables build_tables(const eng::ModelData& data) {
  RelationTables t;
  for (const eng::ProcedureSpec& p : data.procedures)
    for (const eng::OutputSpec& o : p.outputs) {
      const eng::Dimensions* dims = kind_dims(data, o.kind);
      if (!dims || all_zero(*dims)) continue;
      for (const std::string& written : o.symbols) t.result_symbols.emplace_back(written, *dims);
    }
  for (const auto& [name, kind] : data.kinds)
    if (kind.difference) t.change_dims.push_back(kind.dims);
  t.change_stems = {"undercool", "supercool", "subcool", "superheat", "overheat", "chang", "differ", "rise",
                    "rose", "risen", "increas", "decreas", "drop", "\u03B4", "dt"};
  for (const auto& [phrase, label] : data.labels) {
    const auto kind = data.kinds.find(label.kind);
    if (kind == data.kinds.end() || !kind->second.difference) continue;
    for (std::string& w : content_words(phrase)) {
      bool absolute = false;
      for (const auto& [other_phrase, other] : data.labels) {
        const auto other_kind = data.kinds.find(other.kind);
        if (other_kind == data.kinds.end() || other_kind->second.difference ||
            !(other_kind->second.dims == kind->second.dims))
          continue;
        for (const std::string& o : content_words(other_phrase)) absolute = absolute || o == w;
      }
      if (!absolute && std::find(t.change_stems.begin(), t.change_stems.end(), w) == t.change_stems.end())
        t.change_stems.push_back(std::move(w));
    }
  }
  std::vector<const std::pair<const std::string, eng::LabelReading>*> sorted;
  sorted.reserve(data.labels.size());
  for (const auto& entry : data.labels) sorted.push_back(&entry);
  std::sort(sorted.begin(), sorted.end(), [](const auto* a, const auto* b) { return a->first < b->first; });
  for (const auto* entry : sorted) {
    LabelEntry l;
    l.words = phrase_words(entry->first);
    for (const std::string& w : l.words) l.forms.push_back(normalize_word(w));
    l.label = &entry->second;
    l.dims = kind_dims(data, entry->second.kind);
    if (!l.words.empty()) t.labels_by_first_word[l.words[0]].push_back(static_cast<uint32_t>(t.labels.size()));
    t.labels.push_back(std::move(l));
  }
  auto texts = [&data](std::string_view name, std::vector<std::string>& out) {
    if (const json::Value* words = member(data.terms, name, json::Type::Array))
      for (const json::Value& w : words->items())
        if (w.is_string()) out.push_back(w.text());
  };
  texts("change_roles", t.change_roles);
  texts("thin_parts", t.thin_parts);
  if (const json::Value* widest = member(data.terms, "thin_part_widest_m", json::Type::Number)) t.thin_part_widest = widest->as_double();
  for (const std::string& role : t.change_roles)
    for (std::string_view word : role_words(data.terms, role)) t.change_verbs.insert(normalize_word(word));
  if (const json::Value* after = member(data.terms, "after_change_words", json::Type::Array))
    for (const json::Value& word : after->items())
      if (word.is_string()) t.after_change_words.insert(normalize_word(word.text()));
  if (const json::Value* starts = member(data.terms, "start_roles", json::Type::Array))
    for (const json::Value& role : starts->items()) {
      if (!role.is_string()) continue;
      const std::string name = normalize_word(role.text());
      t.start_words.insert(name);
      for (std::string_view word : role_words(data.terms, role.text()))
        if (std::string n = normalize_word(word); n.starts_with(name)) t.start_words.insert(std::move(n));
    }
  for (size_t r = 0; r < data.relations.size(); ++r) {
    t.relation_of.emplace(data.relations[r].key, r);
    std::vector<SymbolWords> words;
    for (const eng::RelationSymbol& s : data.relations[r].symbols) {
      SymbolWords w;
      w.dims = kind_dims(data, s.kind);
      w.kind = &s.kind;
      const auto kind = data.kinds.find(s.kind);
      w.difference = kind != data.kinds.end() && kind->second.difference;
      w.of_change = std::find(t.change_roles.begin(), t.change_roles.end(), s.role) != t.change_roles.end();
      if (const json::Value* starts = member(data.terms, "start_roles", json::Type::Array))
        for (const json::Value& role : starts->items()) w.of_start = w.of_start || (role.is_string() && role.text() == s.role);
      w.fraction = s.range && s.range->unit == "1" &&
                   ((s.range->at_most && *s.range->at_most <= 1.0) || (s.range->below && *s.range->below <= 1.0));
      if (w.fraction) {
        eng::InputSpec described;
        described.meaning = s.desc;
        w.share_kinds = values::input_share(described).kinds;
      }
      w.named = content_set(s.desc);
      for (std::string_view word : role_words(data.terms, s.role)) {
        w.named.insert(normalize_word(word));
        w.roles.insert(normalize_word(word));
      }
      for (std::string& form : symbol_name_words(s.name)) w.named.insert(std::move(form));
      // A label's word for the thing it was written of ("rod diameter", "wire diameter")
      // names no quantity of a formula: every diameter would take "rod", and a rod's length
      // stated as "a rod 300 mm long" would name its diameter as well.
      for (const auto& [phrase, label] : data.labels)
        if (label.kind == s.kind && label.role == s.role)
          for (std::string& word : content_words(phrase))
            if (!is_subject_word(normalize_word(word))) w.named.insert(std::move(word));
      w.asked = content_set(s.desc);
      for (std::string& form : symbol_name_words(s.name)) w.asked.insert(std::move(form));
      // "ΔG*", "t0.5": the ways the relation says its symbol is written ask for it too.
      for (const std::string& written : s.written)
        if (std::string n = normalize_word(written_symbol(written).lower); !n.empty() && !is_stop_word(n))
          w.asked.insert(std::move(n));
      for (const std::string& p : underscore_pieces(s.kind)) w.asked.insert(normalize_word(p));
      for (const std::string& p : underscore_pieces(s.role)) w.asked.insert(normalize_word(p));
      words.push_back(std::move(w));
    }
    t.symbols.push_back(std::move(words));
    std::vector<std::vector<std::vector<std::string>>> naming(data.relations[r].symbols.size());
    const json::Value* roles = member(data.terms, "named_roles", json::Type::Object);
    for (size_t k = 0; roles && k < naming.size(); ++k)
      if (const json::Value* phrases = roles->find(data.relations[r].symbols[k].role); phrases && phrases->is_array())
        for (const json::Value& phrase : phrases->items())
          if (phrase.is_string()) naming[k].push_back(model_phrase_words(phrase.text()));
    t.naming.push_back(std::move(naming));
    t.spellings.push_back(relation_symbol_spellings(data, data.relations[r]));
    t.prepared_spellings.push_back(prepare_spellings(data.relations[r], t.spellings.back()));
    {
      const std::vector<std::vector<std::string>>& spelled = t.spellings.back();
      const PreparedSpellings& prepared = t.prepared_spellings.back();
      auto add = [&](const std::string& text) {
        std::vector<size_t>& in = t.spelled_in[text];
        if (in.empty() || in.back() != r) in.push_back(r);
      };
      for (size_t k = 0; k < spelled.size() && k < data.relations[r].symbols.size(); ++k) {
        for (size_t i = 0; i < spelled[k].size(); ++i) {
          add(spelled[k][i]);
          if (k < prepared.lower.size() && i < prepared.lower[k].size()) add(prepared.lower[k][i]);
        }
        if (k < prepared.letters.size())
          for (const std::string& letter : prepared.letters[k]) add(letter);
      }
    }
    std::vector<std::string> stems;
    for (const eng::RelationSymbol& s : data.relations[r].symbols)
      if (std::optional<std::string> stem = negative_stem(s.desc)) stems.push_back(std::move(*stem));
    t.sign_stems.push_back(std::move(stems));
  }
  for (const char* name : {"unsupported", "sign", "refine"})
    if (const json::Value* list = member(data.terms, name, json::Type::Array))
      for (const json::Value& entry : list->items())
        if (entry.is_string())
          t.note_phrases.push_back(RelationTables::NotePhrase{model_phrase_words(entry.text()),
                                                              std::string_view(name) != "unsupported", entry.text()});
  if (const json::Value* context = member(data.terms, "context", json::Type::Array))
    for (const json::Value& entry : context->items())
      if (entry.is_object()) {
        const std::string phrase = text_member(entry, "phrase");
        const std::string tag = text_member(entry, "tag");
        if (phrase.find('|') != std::string::npos) {
          t.context_marked_phrases.emplace_back(phrase_pieces(tokenize(phrase)), tag);
          continue;
        }
        t.context_phrases.emplace_back(model_phrase_words(phrase), tag);
        // A symbol with a subscript ("X_r") stays one word in a question, as its reader
        // writes it; the phrase's spaced words alone would never meet it there.
        if (phrase.find('_') != std::string::npos)
          if (std::vector<std::string> written = question_word_pieces(tokenize(phrase)); !written.empty())
            t.context_phrases.emplace_back(std::move(written), tag);
      }
  for (uint32_t r = 0; r < t.symbols.size(); ++r)
    for (uint32_t k = 0; k < t.symbols[r].size(); ++k)
      for (const std::string& w : t.symbols[r][k].named) t.symbols_named_by[w].emplace_back(r, k);
  auto add_phrases = [&](const std::string& kind, const std::vector<std::string>& phrases) {
    const eng::Dimensions* dims = kind_dims(data, kind);
    if (!dims) return;
    for (const std::string& phrase : phrases)
      if (std::vector<std::string> words = content_words(phrase); words.size() >= 2)
        t.capability_phrases.push_back(RelationTables::KindPhrase{dims, std::move(words)});
  };
  for (const eng::ProcedureSpec& spec : data.procedures) {
    for (const eng::InputSpec& input : spec.inputs) add_phrases(input.kind, input.words);
    for (const eng::OutputSpec& output : spec.outputs) add_phrases(output.kind, output.words);
  }
  return t;
}

struct TablesEntry {
  const eng::ModelData* model = nullptr;
  uint64_t fingerprint = 0;
  std::shared_ptr<const RelationTables> tables;
};

}  // namespace

// As the search index is shared: found by the model data's address and fingerprint.
std::shared_ptr<const RelationTables> shared_tables(const eng::ModelData& data) {
  static std::mutex lock;
  static std::vector<TablesEntry> entries;  // oldest first
  const uint64_t fingerprint = model_fingerprint(data);
  {
    std::lock_guard<std::mutex> guard(lock);
    for (const TablesEntry& e : entries)
      if (e.model == &data && e.fingerprint == fingerprint) return e.tables;
  }
  auto tables = std::make_shared<const RelationTables>(build_tables(data));
  std::shared_ptr<const RelationTables> evicted;
  {
    std::lock_guard<std::mutex> guard(lock);
    if (entries.size() >= kIndexCacheEntries) {
      evicted = std::move(entries.front().tables);
      entries.erase(entries.begin());
    }
    entries.push_back(TablesEntry{&data, fingerprint, tables});
  }
  return tables;
}

}  // namespace zy::ask::relations
