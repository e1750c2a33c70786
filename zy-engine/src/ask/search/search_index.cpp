/*
 * Turns a model's relations and procedures into documents of weighted word sets, then derives from
 * them the tables that ranking and question reading look up. The build runs in stages that feed
 * one another: documents give term counts, counts give idf and the vocabulary, and titles and
 * postings are worked out from those. Records in the model's terms are read alongside, and entries
 * of the wrong shape are passed over rather than reported. The lookups at the top and bottom only
 * read a finished index and answer an unknown word with -1, 0, a null pointer or an empty result.
 */
#include "ask/search/search_index.h"

#include "ask/evidence/beyond_records.h"

#include <algorithm>
#include <cmath>

#include "ask/evidence/reading_checks_evidence.h"
#include "ask/words/field_lexicon.h"
#include "platform/unicode.h"

namespace zy::ask {

namespace {

// Works on its own copy, so the spec keeps its key as written while the document gets separate
// words: "ohms_law" is indexed as "ohms law".
std::string spaced_underscores(std::string text) {
  std::replace(text.begin(), text.end(), '_', ' ');
  return text;
}

// Adds six fields in a fixed order, and a field without words still takes its place, so a position
// in `fields` means the same for every relation. The weights fall from the name (4.0) to the
// assumptions (0.7).
SearchDoc relation_doc(const eng::RelationSpec& r) {
  SearchDoc doc;
  add_index_field(doc.fields, 4.0f, {r.name});
  add_index_field(doc.fields, 3.5f, {spaced_underscores(r.key)});
  add_index_field(doc.fields, 2.0f, {spaced_underscores(r.family)});
  std::vector<std::string> symbols;
  // The description and the kind go in as one text, so a symbol described as "voltage" with the
  // kind "electric_potential" is found by any of the three words.
  for (const eng::RelationSymbol& s : r.symbols) symbols.push_back(s.desc + " " + spaced_underscores(s.kind));
  add_index_field(doc.fields, 1.5f, symbols);
  add_index_field(doc.fields, 1.0f, r.examples);
  add_index_field(doc.fields, 0.7f, r.assumptions);
  doc.key = r.key;
  doc.name = r.name;
  doc.topic = r.family.empty() ? "formulas" : spaced_underscores(r.family);
  doc.snippet_texts = r.examples;
  doc.snippet_texts.push_back(r.equation);
  doc.method = r.equation;
  doc.kind = "formula";
  return doc;
}

// Follows the same scheme as the relations, with one more field for keywords at 3.0, so the
// positions after the key differ between the two kinds of document.
SearchDoc procedure_doc(const eng::ProcedureSpec& p) {
  SearchDoc doc;
  add_index_field(doc.fields, 4.0f, {p.name});
  add_index_field(doc.fields, 3.5f, {spaced_underscores(p.key)});
  add_index_field(doc.fields, 3.0f, p.keywords);
  add_index_field(doc.fields, 2.0f, {spaced_underscores(p.topic)});
  // Meanings of inputs and outputs share one field with the output abbreviations. Length is
  // counted in characters, not bytes, so a single Greek letter is left out just as "d" would be.
  std::vector<std::string> meanings;
  for (const eng::InputSpec& in : p.inputs) meanings.push_back(in.meaning);
  for (const eng::OutputSpec& out : p.outputs) meanings.push_back(out.meaning);
  // A result's abbreviations ("APF", "LD", "lc") find its capability as its meaning does.
  for (const eng::OutputSpec& out : p.outputs)
    for (const std::string& symbol : out.symbols)
      if (uni::char_count(symbol) >= 2) meanings.push_back(symbol);
  add_index_field(doc.fields, 1.5f, meanings);
  std::vector<std::string> examples = p.templates;
  examples.insert(examples.end(), p.questions.begin(), p.questions.end());
  add_index_field(doc.fields, 1.0f, examples);
  add_index_field(doc.fields, 0.7f, {p.method});
  doc.key = p.key;
  doc.name = p.name;
  doc.topic = p.topic.empty() ? "other" : spaced_underscores(p.topic);
  // The examples are moved only after their field has been built from them; moved earlier, that
  // field would be indexed without words.
  doc.snippet_texts = std::move(examples);
  doc.snippet_texts.push_back(p.method);
  doc.method = p.method;
  doc.kind = "procedure";
  return doc;
}

}  // namespace

// The wider signed result leaves room for -1 beside every 32-bit position.
int64_t SearchIndex::term_id(std::string_view term) const {
  const auto it = term_ids.find(term);
  return it == term_ids.end() ? -1 : static_cast<int64_t>(it->second);
}

// An unknown term weighs 0, so it adds nothing when weights are summed.
float SearchIndex::idf_of(std::string_view term) const {
  const auto it = idf.find(term);
  return it == idf.end() ? 0.0f : it->second;
}

// The words of all texts are merged into one set, so a word repeated within a field counts once.
// The field is appended even when the set is empty, which keeps field positions fixed.
void add_index_field(std::vector<WeightedField>& fields, float weight, const std::vector<std::string>& texts) {
  WeightedField field;
  field.weight = weight;
  for (const std::string& t : texts) extend_word_set(field.words, content_words(t));
  fields.push_back(std::move(field));
}

// Sorting makes the order in which inputs are declared irrelevant, while equal pairs are kept: two
// lengths give a different signature from one length.
InputSignature input_signature(const std::vector<eng::InputSpec>& inputs, bool required_only) {
  InputSignature sig;
  for (const eng::InputSpec& in : inputs) {
    if (required_only && !in.required) continue;
    sig.emplace_back(in.type.empty() ? std::string("number") : in.type, in.kind);
  }
  std::stable_sort(sig.begin(), sig.end());
  return sig;
}

// The returned reference survives later insertions, because a std::map does not move its entries.
std::vector<std::string>& find_signature_group(SignatureGroups& groups, const InputSignature& signature) {
  return groups[signature];
}

// The pointer leads into `index` and is good only while that index lives.
const std::vector<std::string>* signature_group(const SearchIndex& index, const InputSignature& signature) {
  const auto it = index.signature_groups.find(signature);
  return it == index.signature_groups.end() ? nullptr : &it->second;
}

bool word_has_key(const KeysByWord& words, std::string_view word, std::string_view key) {
  auto it = words.find(word);
  return it != words.end() && std::find(it->second.begin(), it->second.end(), key) != it->second.end();
}

// The order of the stages matters. Titles built before the idf table would silently get a norm of
// 0, and postings built before the term ids would throw from `at`.
SearchIndex build_search_index(const eng::ModelData& model) {
  // The free functions of words (vocabulary.h) see no model: they read the field's words
  // registered here, once per model, before anything below reads a word.
  register_field_lexicon(model.terms);
  SearchIndex index;
  for (const eng::RelationSpec& r : model.relations) index.docs.push_back(relation_doc(r));
  for (const eng::ProcedureSpec& p : model.procedures) index.docs.push_back(procedure_doc(p));

  // A term counts once per document, however many of its fields hold it.
  std::unordered_map<std::string, uint32_t> df;
  for (const SearchDoc& doc : index.docs) {
    WordSet seen;
    for (const WeightedField& f : doc.fields)
      for (const std::string& w : f.words)
        if (seen.insert(w).second) ++df[w];
  }
  const float n = static_cast<float>(index.docs.empty() ? 1 : index.docs.size());
  for (const auto& [term, count] : df) {
    // The idf is ln(n / count + 1). Among 87 documents a term found in one gets ln 88, about
    // 4.477, and a term found in all gets ln 2, about 0.693, so even the commonest word keeps a
    // positive weight.
    float q = n / static_cast<float>(count);
    q = q + 1.0f;
    index.idf.emplace(term, static_cast<float>(std::log(static_cast<double>(q))));
    index.vocabulary.push_back(term);
  }
  // The counts come out of a hash map in no set order; sorting gives each term a position that
  // depends on the words alone, and these positions become the term ids below.
  std::sort(index.vocabulary.begin(), index.vocabulary.end());

  for (const json::Value& form : model.forms)
    if (std::optional<DocumentedQuestion> q = compile_documented_question(model, form))
      index.documented_questions.push_back(std::move(*q));

  // Relations give the names of all their symbols, procedures only those of their inputs, optional
  // ones included.
  for (const eng::RelationSpec& r : model.relations)
    for (const eng::RelationSymbol& s : r.symbols) index.symbols.insert(uni::to_lower(s.name));
  for (const eng::ProcedureSpec& p : model.procedures)
    for (const eng::InputSpec& in : p.inputs) index.symbols.insert(uni::to_lower(in.symbol));
  // Reads the documented questions, so they must be compiled by now.
  index.quantity_names = quantity_names(model, index.documented_questions);
  index.beyond = std::make_shared<const BeyondRecords>(read_beyond_records(model));
  index.form_words = form_words_of(model.terms);
  index.word_records = word_records_of(model.terms);
  if (const json::Value* compounds = model.terms.is_object() ? model.terms.find("compounds") : nullptr; compounds && compounds->is_object())
    if (const json::Value* records = compounds->find("records"); records && records->is_array())
      for (const json::Value& r : records->items()) {
        const json::Value* kind = r.find("kind");
        const json::Value* formers = r.find("formers");
        if (!kind || !kind->is_string() || kind->text() != "compound_word" || !formers || !formers->is_array()) continue;
        for (const json::Value& f : formers->items()) {
          const json::Value* element = f.find("element");
          const json::Value* symbol = f.find("symbol");
          const json::Value* compound = f.find("compound");
          // A former needs all three texts; one that lacks any is skipped alone and the rest of
          // its record is kept.
          if (element && element->is_string() && symbol && symbol->is_string() && compound && compound->is_string())
            index.anion_formers.push_back({element->text(), symbol->text(), compound->text()});
        }
      }

  if (const json::Value* names = model.terms.is_object() ? model.terms.find("structure_names") : nullptr;
      names && names->is_object())
    if (const json::Value* records = names->find("records"); records && records->is_array())
      for (const json::Value& r : records->items()) {
        const json::Value* kind = r.find("kind");
        if (!kind || !kind->is_string() || kind->text() != "two_forms") continue;
        PolymorphRecord record;
        // A missing key or a value that is not an array gives an empty list, and entries that are
        // not strings are dropped.
        const auto texts = [&](std::string_view key) {
          std::vector<std::string> out;
          if (const json::Value* list = r.find(key); list && list->is_array())
            for (const json::Value& v : list->items())
              if (v.is_string()) out.push_back(v.text());
          return out;
        };
        // Must be filled before `forms` runs, since that turns structure words into positions in
        // this list.
        record.structures = texts("structures");
        record.element = texts("element");
        record.joining = texts("joining");
        record.after = texts("after");
        // Turns a table from written form to structure into pairs of form and position. With the
        // structures "bcc" and "fcc", an entry "γ": "fcc" becomes ("γ", 1); an entry naming a
        // structure outside the list is dropped.
        const auto forms = [&](std::string_view key) {
          std::vector<std::pair<std::string, int>> out;
          if (const json::Value* table = r.find(key); table && table->is_object())
            for (const json::Member& m : table->members()) {
              const auto at = std::find(record.structures.begin(), record.structures.end(),
                                        m.second.is_string() ? m.second.text() : std::string());
              if (at != record.structures.end()) out.emplace_back(m.first, static_cast<int>(at - record.structures.begin()));
            }
          return out;
        };
        record.letters = forms("letters");
        record.names = forms("names");
        // A record is kept only with exactly two structures, so the positions stored in its
        // letters and names are 0 or 1.
        if (record.structures.size() == 2) index.polymorphs.push_back(std::move(record));
      }

  if (const json::Value* names = model.terms.is_object() ? model.terms.find("diagram_names") : nullptr;
      names && names->is_object()) {
    const auto texts = [](const json::Value& r, std::string_view key) {
      std::vector<std::string> out;
      if (const json::Value* list = r.find(key); list && list->is_array())
        for (const json::Value& v : list->items())
          if (v.is_string()) out.push_back(v.text());
      return out;
    };
    if (const json::Value* records = names->find("records"); records && records->is_array())
      for (const json::Value& r : records->items()) {
        const json::Value* id = r.find("id");
        if (!id || !id->is_string()) continue;
        PhaseNames::Phase p{id->text(), texts(r, "names"), texts(r, "letters")};
        // Only names are lowered, because `phase_of` compares them with a lowered word; letters
        // stay as written, so that "L" and "l" remain different.
        for (std::string& name : p.names) name = uni::to_lower(name);
        index.phase_names.phases.push_back(std::move(p));
      }
    if (const json::Value* symbols = names->find("symbols"); symbols && symbols->is_object())
      index.phase_names.symbol_letters = texts(*symbols, "letters");
  }

  // Every document gets a title, even one without words, so `titles[i]` belongs to `docs[i]`.
  for (const SearchDoc& doc : index.docs) {
    TitleWords title;
    title.words = content_words(doc.name);
    // `unique` removes only neighbouring repeats, so the sort must come first. It also fixes the
    // order in which the norm is summed, on which a float sum can depend.
    std::sort(title.words.begin(), title.words.end());
    title.words.erase(std::unique(title.words.begin(), title.words.end()), title.words.end());
    for (const std::string& w : title.words) title.norm = title.norm + index.idf_of(w);
    index.titles.push_back(std::move(title));
  }

  for (const eng::ProcedureSpec& p : model.procedures) {
    // Each procedure is filed twice, by its required inputs and by all of them. The marker is
    // appended after sorting, so a lookup by all inputs must also put it last.
    find_signature_group(index.signature_groups, input_signature(p.inputs, true)).push_back(p.key);
    InputSignature all = input_signature(p.inputs, false);
    // The marker keeps every all-inputs signature apart from every required-only one.
    all.emplace_back("*", "all");
    find_signature_group(index.signature_groups, all).push_back(p.key);
  }

  index.term_idf.reserve(index.vocabulary.size());
  for (uint32_t id = 0; id < index.vocabulary.size(); ++id) {
    index.term_ids.emplace(index.vocabulary[id], id);
    index.term_idf.push_back(index.idf.at(index.vocabulary[id]));
  }
  index.postings.resize(index.vocabulary.size());
  for (uint32_t d = 0; d < index.docs.size(); ++d) {
    // Rounding is monotone, so the heaviest field holding a term gives its largest product.
    std::unordered_map<uint32_t, float> heaviest;
    for (const WeightedField& f : index.docs[d].fields)
      for (const std::string& w : f.words) {
        // A new entry starts at 0, so the first weight replaces it. A word in both the 4.0 and the
        // 3.5 field leaves one posting with 4.0.
        float& best = heaviest[index.term_ids.at(w)];
        best = std::max(best, f.weight);
      }
    // The hash map's order does not matter here: each id goes to its own list, and since documents
    // are visited in turn, every list ascends by document without repeats.
    for (const auto& [id, weight] : heaviest) index.postings[id].push_back(TermPosting{d, weight});
  }
  return index;
}

// Letters of all phases are tried before any name, so a letter of a later phase wins over a name
// of an earlier one. "Liquid" matches no letter and is then found as the name "liquid".
std::string PhaseNames::phase_of(std::string_view raw) const {
  for (const Phase& p : phases)
    if (std::find(p.letters.begin(), p.letters.end(), raw) != p.letters.end()) return p.phase;
  const std::string lower = uni::to_lower(raw);
  for (const Phase& p : phases)
    if (std::find(p.names.begin(), p.names.end(), lower) != p.names.end()) return p.phase;
  return {};
}

// Tries each symbol letter in turn, and one whose remainder names no phase does not end the
// search. "W_{Fe3C}" loses "W", then "_", then the braces, and "Fe3C" is looked up among the
// letters.
std::pair<std::string, std::string> PhaseNames::subscripted(std::string_view raw) const {
  for (const std::string& letter : symbol_letters) {
    // The letter alone has no subscript, so at least one more byte is needed.
    if (raw.size() <= letter.size() || !raw.starts_with(letter)) continue;
    std::string_view rest = raw.substr(letter.size());
    if (rest.starts_with("_")) rest.remove_prefix(1);
    // The size test leaves a bare "{}" as it is instead of cutting it down to an empty subscript.
    if (rest.starts_with("{") && rest.ends_with("}") && rest.size() > 2) rest = rest.substr(1, rest.size() - 2);
    // A subscript is a letter or a formula, never a name in lower case run on ("Cliquid").
    for (const Phase& p : phases)
      if (std::find(p.letters.begin(), p.letters.end(), rest) != p.letters.end()) return {letter, p.phase};
  }
  return {};
}

}  // namespace zy::ask
