/*
 * Turns the "beyond" member of the model's terms into one BeyondRecords and answers two questions
 * from the model's result phrases and those records. Reading goes section by section: each record
 * is stored in its own list, while its wordings go into one shared list of phrases that several
 * maps index by position. A phrase found in a question therefore leads back to its record by kind
 * and index. The order of sections matters, since later ones look at conditions and quantities
 * stored earlier. The last function matches a question's tokens against the finished records to
 * cast doubt on readings.
 */
#include "ask/evidence/beyond_records.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "ask/evidence/beyond_phrases.h"
#include "ask/question/asked_output.h"
#include "ask/words/content_words.h"
#include "ask/placement/material_fill.h"
#include "ask/evidence/qualified_values.h"
#include "ask/numbers/stated_numbers.h"
#include "ask/replies/replies.h"
#include "ask/words/vocabulary.h"
#include "engine/answer.h"
#include "platform/unicode.h"
#include "units/unit.h"

namespace zy::ask {

using namespace beyond;

namespace {

// A missing list gives an empty vector and items that are not strings are dropped, so a position
// in the result need not be the position in the data.
std::vector<std::string> texts(const json::Value* list) {
  std::vector<std::string> out;
  if (list && list->is_array())
    for (const json::Value& v : list->items())
      if (v.is_string()) out.push_back(v.text());
  return out;
}

// An absent member and one of another type both give an empty string, so a record lacking a text
// is still stored, with that text empty.
std::string text_of(const json::Value& record, std::string_view key) {
  const json::Value* v = record.find(key);
  return v && v->is_string() ? v->text() : std::string();
}

// Absence stays distinct from 0: an InputBound without "above" has no upper limit, while "above":
// 0 rejects positive values.
std::optional<double> number_of(const json::Value& record, std::string_view key) {
  const json::Value* v = record.find(key);
  return v && v->is_number() ? std::optional<double>(v->as_double()) : std::nullopt;
}

// A record's flag: false where it is absent or no boolean.
bool flag_of(const json::Value& record, std::string_view key) {
  const json::Value* v = record.find(key);
  return v && v->is_bool() && v->as_bool();
}

}  // namespace

// Fills the sections in a fixed order and, at the end, collects the words and head nouns of what
// the model computes. Members of the wrong type are skipped without an error, as are list items
// that are not objects.
BeyondRecords read_beyond_records(const eng::ModelData& data) {
  BeyondRecords out;
  const json::Value* beyond = data.terms.is_object() ? data.terms.find("beyond") : nullptr;
  // Returning here also leaves result_words and quantity_heads empty, though they are drawn mostly
  // from the procedures and relations.
  if (!beyond || !beyond->is_object()) return out;
  // `record` is the index the record will have, so callers pass the list's size before they push
  // the record. Pushing first would make its phrases point one past it.
  auto add_phrases = [&](BeyondRecords::Kind kind, size_t record, const std::vector<std::string>& words) {
    for (size_t w = 0; w < words.size(); ++w) {
      PhrasePieces pieces = phrase_pieces(tokenize(words[w]));
      // A wording with no pieces has no first piece to be indexed by. `w` still counts it, so
      // Phrase::word keeps pointing at the right entry of the record's words.
      if (pieces.empty()) continue;
      PhrasePieces stems;
      for (const std::string& piece : pieces) stems.emplace_back(word_stem(piece));
      // The size of `phrases` is the position this phrase takes at the push that ends the loop
      // body, so all the index entries must be made before that push.
      out.by_first[pieces.front()].push_back(out.phrases.size());
      if (kind == BeyondRecords::Kind::Condition && pieces.size() >= 2) {
        out.conditions_by_stem[stems.front()].push_back(out.phrases.size());
        // "quickly cooled" is also filed under the stem of "cooled", so that a question saying
        // "cooled quickly" finds it by the word it writes first.
        if (pieces.size() == 2 && (pieces[0].ends_with("ly") || pieces[1].ends_with("ly")))
          out.reversible_by_second_stem[stems[1]].push_back(out.phrases.size());
      }
      if (kind == BeyondRecords::Kind::Qualifier) {
        // The list grows only as far as the last record that has a phrase: with phrases for
        // records 0 and 2 it has three entries, the middle one empty. A later record without
        // phrases has no entry, so readers check the size first.
        if (out.qualifier_phrases.size() <= record) out.qualifier_phrases.resize(record + 1);
        out.qualifier_phrases[record].push_back(out.phrases.size());
      }
      // The pieces and stems are moved away here, so nothing after this may read them.
      out.phrases.push_back({kind, record, w, std::move(pieces), std::move(stems)});
    }
  };
  if (const json::Value* list = beyond->find("quantities"); list && list->is_array())
    for (const json::Value& r : list->items()) {
      if (!r.is_object()) continue;
      BeyondQuantity q{text_of(r, "quantity"), text_of(r, "why"), texts(r.find("words")), texts(r.find("symbols")),
                       texts(r.find("nearest")), texts(r.find("given_by"))};
      add_phrases(BeyondRecords::Kind::Quantity, out.quantities.size(), q.words);
      // Evidence is kept as one flat list, without a link back to the quantity that listed it.
      for (std::string& e : texts(r.find("evidence"))) out.evidence.push_back(std::move(e));
      out.quantities.push_back(std::move(q));
    }
  if (const json::Value* list = beyond->find("conditions"); list && list->is_array())
    for (const json::Value& r : list->items()) {
      if (!r.is_object()) continue;
      BeyondCondition c{text_of(r, "capability"), text_of(r, "assumption"), texts(r.find("words")), {}};
      if (const json::Value* inputs = r.find("inputs"); inputs && inputs->is_array())
        for (const json::Value& b : inputs->items())
          if (b.is_object()) {
            // The values follow the order of InputBound's fields; the three empty ones are `said`,
            // `not_said` and `with_data`, filled below.
            InputBound bound{text_of(b, "input"), number_of(b, "above"), number_of(b, "below"), text_of(b, "unit"), text_of(b, "of"), {}, {}, {}};
            // Splits each phrase into lower-case words, numbers and marks left out, which is how
            // beyond_model_reply prepares the question's words before it searches them for these
            // lists.
            const auto word_lists = [&](const char* member) {
              std::vector<std::vector<std::string>> lists;
              for (const std::string& phrase : texts(b.find(member))) {
                std::vector<std::string> words;
                for (const Token& t : tokenize(uni::to_lower(phrase)))
                  if (t.kind == TokenKind::Word) words.push_back(t.text);
                // An empty list must not be kept: std::search finds an empty sequence at the start
                // of any question that has words, so the phrase would count as said.
                if (!words.empty()) lists.push_back(std::move(words));
              }
              return lists;
            };
            bound.said = word_lists("said");
            bound.not_said = word_lists("not_said");
            bound.with_data = texts(b.find("with_data"));
            c.bounds.push_back(std::move(bound));
          }
      // Empty phrases are kept here; beyond_model_reply passes over them when it compares.
      for (const std::string& u : texts(r.find("unless"))) c.unless.push_back(phrase_pieces(tokenize(u)));
      c.unless_given = texts(r.find("unless_given"));
      c.when_asked = texts(r.find("when_asked"));
      add_phrases(BeyondRecords::Kind::Condition, out.conditions.size(), c.words);
      out.conditions.push_back(std::move(c));
    }
  // A condition written once for every capability whose own assumptions hold its words
  // ("slowly cooled", "linear elastic"), the assumption then said as the capability writes
  // it, and for the capabilities it lists whose data does not write it.
  if (const json::Value* list = beyond->find("assumed_conditions"); list && list->is_array())
    for (const json::Value& r : list->items()) {
      if (!r.is_object()) continue;
      std::vector<PhrasePieces> assumed;
      for (const std::string& a : texts(r.find("assumed"))) assumed.push_back(phrase_pieces(tokenize(a)));
      const std::vector<std::string> words = texts(r.find("words"));
      // The first condition stored for a capability and assumption stands, and a repeat adds
      // neither a record nor its words. This is why the section comes after "conditions", whose
      // records may carry bounds and exceptions that these lack.
      auto add = [&](const std::string& key, std::string assumption) {
        for (const BeyondCondition& c : out.conditions)
          if (c.capability == key && c.assumption == assumption) return;
        // The same wordings are added again for each capability, each time pointing at that
        // capability's own condition: two wordings held by three capabilities make six phrases.
        add_phrases(BeyondRecords::Kind::Condition, out.conditions.size(), words);
        out.conditions.push_back({key, std::move(assumption), words, {}});
      };
      // An assumption matches where the pieces of one "assumed" phrase stand in it side by side
      // and in the same order; scattered words do not count.
      auto holds = [&](const std::string& text) {
        const PhrasePieces pieces = phrase_pieces(tokenize(text));
        return std::any_of(assumed.begin(), assumed.end(), [&](const PhrasePieces& a) {
          // The test for emptiness is needed because an empty phrase would be found in any
          // assumption that has pieces.
          return !a.empty() && std::search(pieces.begin(), pieces.end(), a.begin(), a.end()) != pieces.end();
        });
      };
      for (const eng::ProcedureSpec& spec : data.procedures)
        for (const std::string& a : spec.assumptions)
          if (holds(a)) add(spec.key, "it assumes " + a);
      for (const eng::RelationSpec& rel : data.relations)
        for (const std::string& a : rel.assumptions)
          if (holds(a)) add(rel.key, "it assumes " + a);
      // For listed capabilities the record's own assumption is stored as written, without "it
      // assumes " before it, so the data has to word it to follow "does not hold here: ".
      for (const std::string& key : texts(r.find("capabilities"))) add(key, text_of(r, "assumption"));
    }
  if (const json::Value* list = beyond->find("qualifiers"); list && list->is_array())
    for (const json::Value& r : list->items()) {
      if (!r.is_object()) continue;
      BeyondQualifier q{text_of(r, "means"), texts(r.find("words")), {}};
      if (const json::Value* against = r.find("against"); against && against->is_array())
        for (const json::Value& a : against->items())
          if (a.is_object()) q.against.push_back({text_of(a, "capability"), text_of(a, "input"), text_of(a, "takes")});
      for (const std::string& w : texts(r.find("not_after"))) q.not_after.push_back(phrase_pieces(tokenize(w)));
      q.symbols = texts(r.find("symbols"));
      q.of_an_ion = flag_of(r, "signed_label");
      // Every input the model writes as the quantity the qualified value is not ("true
      // stress"), whichever capability takes it; not one whose meaning holds the record's own
      // words ("matrix shear yield strength" takes a shear strength).
      const std::vector<PhrasePieces> taking = [&] {
        std::vector<PhrasePieces> out_pieces;
        for (const std::string& m : texts(r.find("against_inputs"))) out_pieces.push_back(phrase_pieces(tokenize(m)));
        return out_pieces;
      }();
      // The qualifier's own wordings as pieces, which rule out inputs that already are the
      // qualified quantity.
      std::vector<PhrasePieces> own;
      for (const std::string& w : q.words) own.push_back(phrase_pieces(tokenize(w)));
      const auto holds = [](const PhrasePieces& text, const std::vector<PhrasePieces>& phrases) {
        return std::any_of(phrases.begin(), phrases.end(), [&](const PhrasePieces& ph) {
          return !ph.empty() && std::search(text.begin(), text.end(), ph.begin(), ph.end()) != text.end();
        });
      };
      // Adds a use where the input's meaning holds an "against_inputs" phrase and none of the
      // qualifier's own. With "yield strength" against and "shear" as own word, "yield strength"
      // is added, but "matrix shear yield strength" is not.
      const auto against_input = [&](const std::string& key, const std::string& input, const std::string& meaning) {
        const PhrasePieces text = phrase_pieces(tokenize(meaning));
        if (!holds(text, taking) || holds(text, own)) return;
        // A use the record lists under "against" was stored earlier and wins, keeping its own
        // `takes` text for the reply.
        for (const QualifierUse& u : q.against)
          if (u.capability == key && u.input == input) return;
        q.against.push_back({key, input, meaning});
      };
      // Without "against_inputs" no meaning could match, so the walk over all procedures and
      // relations is spared.
      if (!taking.empty()) {
        for (const eng::ProcedureSpec& spec : data.procedures)
          for (const eng::InputSpec& in : spec.inputs) against_input(spec.key, in.symbol, in.meaning);
        for (const eng::RelationSpec& rel : data.relations)
          for (const eng::RelationSymbol& sym : rel.symbols) against_input(rel.key, sym.name, sym.desc);
      }
      add_phrases(BeyondRecords::Kind::Qualifier, out.qualifiers.size(), q.words);
      out.qualifiers.push_back(std::move(q));
    }
  if (const json::Value* list = beyond->find("asked_qualifiers"); list && list->is_array())
    for (const json::Value& r : list->items()) {
      if (!r.is_object()) continue;
      AskedQualifier q{text_of(r, "means"), texts(r.find("words")), texts(r.find("kin")), texts(r.find("capabilities")),
                       texts(r.find("except")), texts(r.find("units"))};
      add_phrases(BeyondRecords::Kind::AskedQualifier, out.asked_qualifiers.size(), q.words);
      // These phrases share the record index of their qualifier, but their word index counts
      // within "bounded_by", which is not stored: it must not be used on the qualifier's words.
      add_phrases(BeyondRecords::Kind::AskedBound, out.asked_qualifiers.size(), texts(r.find("bounded_by")));
      out.asked_qualifiers.push_back(std::move(q));
    }
  if (const json::Value* list = beyond->find("material_limits"); list && list->is_array())
    for (const json::Value& r : list->items())
      if (r.is_object()) {
        // The three flags are adjacent booleans matched to MaterialLimit's fields by position
        // alone, so a swap would still compile. A missing "fraction" becomes 1.0, which puts the
        // bound at the property itself.
        out.material_limits.push_back({text_of(r, "input"), text_of(r, "property"), text_of(r, "unit"),
                                       text_of(r, "named"), text_of(r, "assumption"), texts(r.find("capabilities")),
                                       flag_of(r, "stated"), flag_of(r, "below"), flag_of(r, "spans"),
                                       number_of(r, "fraction").value_or(1.0)});
        if (const json::Value* own = r.find("materials"); own && own->is_array())
          for (const json::Value& m : own->items()) {
            // The lowered name opens `written` but is not among `words`, which hold just the
            // listed wordings. "value" has to be a string in the data, since text_of gives an
            // empty text for a JSON number.
            MaterialLimit::Own o{text_of(m, "name"), {}, {uni::to_lower(text_of(m, "name"))},
                                 {text_of(r, "input"), text_of(m, "value"), text_of(m, "source")}};
            for (const std::string& w : texts(m.find("words"))) {
              o.words.push_back(phrase_pieces(tokenize(w)));
              o.written.push_back(uni::to_lower(w));
            }
            // back() is the limit pushed just above; nothing may be pushed to material_limits
            // between the two.
            out.material_limits.back().materials.push_back(std::move(o));
          }
      }
  if (const json::Value* t = beyond->find("stated_temperature"); t && t->is_object()) {
    out.stated_temperature = {texts(t->find("room")), number_of(*t, "room_low_K").value_or(0),
                              number_of(*t, "room_high_K").value_or(0), text_of(*t, "assumption")};
    // There is a single such record, so its index is always 0. The phrases are taken from the
    // stored copy, which must be assigned first.
    add_phrases(BeyondRecords::Kind::RoomTemperature, 0, out.stated_temperature.room);
  }
  // Stores each content word both whole and in its normalised pieces, so that a lookup by either
  // form succeeds.
  const auto add_words = [](std::unordered_set<std::string>& set, std::string_view text) {
    for (std::string& w : content_words(without_apostrophes(uni::to_lower(text)))) {
      for (std::string& piece : normalized_pieces(w))
        if (!piece.empty()) set.insert(std::move(piece));
      // The word is moved into the set only after its pieces have been read from it.
      set.insert(std::move(w));
    }
  };
  const auto add_head = [&](std::string_view text) {
    if (const std::optional<std::string> head = head_noun(text)) out.quantity_heads.insert(*head);
  };
  // Each phrase a result is written as serves twice: its words count as the capability's own, and
  // its head noun as a quantity the model names.
  each_result_phrase(data, [&](const std::string& key, const std::string&, const std::string& text) {
    add_words(out.result_words[key], text);
    add_head(text);
  });
  for (const eng::ProcedureSpec& p : data.procedures) {
    add_words(out.result_words[p.key], p.name);
    // Inputs give head nouns but no result words: a question asking for something the capability
    // merely takes can then be told from one asking for what it gives.
    for (const eng::InputSpec& in : p.inputs) {
      add_head(in.meaning);
      for (const std::string& w : in.words) add_head(w);
    }
  }
  for (const eng::RelationSpec& r : data.relations) add_words(out.result_words[r.key], r.name);
  // Relies on the quantities read at the start of the function.
  for (const BeyondQuantity& q : out.quantities)
    for (const std::string& w : q.words) add_head(w);
  return out;
}

// Tests each result phrase by itself, so a result written in several ways can appear once for each
// matching phrase.
std::vector<std::string> results_named_by(const eng::ModelData& data, std::string_view phrase, bool formulas) {
  std::vector<std::string> out;
  each_result_phrase(
      data,
      [&](const std::string& key, const std::string&, const std::string& text) {
        if (names_result(phrase, text)) out.push_back(key + ": " + text);
      },
      formulas);
  return out;
}

// Works in two passes: it first looks for a complete reading that nothing contradicts, then adds a
// doubt to the contradicted complete ones. If A is contradicted and B is not, A alone gets a
// doubt; if B is incomplete it does not count as standing, and A is left as it is.
void doubt_contradicted_readings(const BeyondRecords& records, std::span<const Token> tokens,
                                 std::vector<CandidateReading>& readings) {
  if (records.conditions.empty()) return;
  // Found once for both passes; the pointers that `contradicting` returns point into this vector,
  // so it must stay unchanged while they are used.
  const std::vector<Occurrence> found = occurrences(records, tokens);
  // The first phrase of a condition of the reading's capability that the question states.
  const auto contradicting = [&](const CandidateReading& r) -> const Occurrence* {
    // Only the words and whether they are denied count here. The condition's `unless`,
    // `when_asked` and bounds need an answer to look at and are weighed in beyond_model_reply.
    for (const Occurrence& o : found) {
      const BeyondRecords::Phrase& p = records.phrases[o.phrase];
      if (p.kind == BeyondRecords::Kind::Condition && !denied(tokens, o.first) && records.conditions[p.record].capability == r.key)
        return &o;
    }
    return nullptr;
  };
  const bool one_stands = std::any_of(readings.begin(), readings.end(), [&](const CandidateReading& r) {
    return r.complete() && !contradicting(r);
  });
  if (!one_stands) return;
  for (CandidateReading& r : readings)
    if (r.complete())
      if (const Occurrence* o = contradicting(r))
        r.doubts.push_back("the question says \"" + words_of(tokens, *o) + "\", against the assumption '" +
                           records.conditions[records.phrases[o->phrase].record].assumption + "' of this capability");
}

}  // namespace zy::ask
