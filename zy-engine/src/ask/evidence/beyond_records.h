// Where the model ends, as records of its data (the "beyond" term lists): quantities of the
// field that no capability or formula gives, the conditions a capability holds under that a
// question can contradict, and qualifiers that make a stated value another quantity than
// the input it would fill. The reader interprets each kind of record the same way whatever
// it names; the words are the model's.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "ask/question/reading.h"
#include "ask/words/tokens.h"
#include "engine/material_source.h"
#include "pack/model_data.h"
#include "platform/json.h"

namespace zy::ask {

struct NamedMaterials;

// A phrase as question words are compared with it: word pieces lower-cased and normalised,
// articles left out, a number or a bracketed group a break that no phrase spans.
using PhrasePieces = std::vector<std::string>;
PhrasePieces phrase_pieces(std::span<const Token> tokens);

struct BeyondQuantity {
  std::string quantity;
  std::string why;
  std::vector<std::string> words;    // as the data writes them; asked, the question is beyond the model
  std::vector<std::string> symbols;  // as written, asked only alone ("Ms?")
  std::vector<std::string> nearest;  // capability keys
  // Capabilities that compute it from values a question states (an activation energy from two
  // half times): their answer to a question that states those values stands.
  std::vector<std::string> given_by;
};

struct InputBound {
  std::string input;
  std::optional<double> above, below;  // in SI, as the answer's "si" holds the input
  std::string unit;
  // Where set, the bounds are shares of this other input's value, not values of their own: a
  // law that holds well below a temperature the question states ("T < 0.08 theta_D").
  std::string of;
  // The bound holds only where the question says one of these (lower case, word for word):
  // a stress stated as a size is out of range on heating, not where nothing says which way.
  std::vector<std::vector<std::string>> said;
  // Nor where it says one of these: a size that either sign could mean is out of range only
  // where nothing says which way.
  std::vector<std::vector<std::string>> not_said;
  // The bound holds only where one of these inputs was filled from the built-in data: a
  // tabulated value that holds only within the bound, where a stated one holds as stated.
  std::vector<std::string> with_data;
};

struct BeyondCondition {
  std::string capability;
  std::string assumption;
  std::vector<std::string> words;
  std::vector<InputBound> bounds;
  // Words that state the assumption itself, which outweigh these words where both are written
  // ("held at 850 °C and furnace-cooled" is cooled at equilibrium after all).
  std::vector<PhrasePieces> unless;
  // Inputs one of which the answer must have been given for `unless` to count: a k written
  // in min^-n states the time it is for, a k asked for in min^-n is still given in s^-n.
  std::vector<std::string> unless_given;
  // Results one of which the answer must be asked for the condition to hold at all: a size a
  // formula gives without its sign is wrong only where that size is the answer, not where
  // the value is stated and another quantity is computed from it.
  std::vector<std::string> when_asked;
};

struct QualifierUse {
  std::string capability, input, takes;
};

struct BeyondQualifier {
  std::string means;
  std::vector<std::string> words;
  std::vector<QualifierUse> against;
  // Words right before the qualifier that make it part of another thing's name ("the normal
  // to the slip plane makes 60°" is the normal's angle, not the plane's).
  std::vector<PhrasePieces> not_after;
  // The letters the qualified quantity is written as ("G" of a shear modulus, "r" of a
  // radius): a value stated for such a symbol, subscripted or not ("G_steel = 79 GPa"), is of it.
  std::vector<std::string> symbols;
  // A value its own clause writes beside an ion with its charge ("R(Fe2+) = 0.077 nm", "the
  // radius of the Fe2+ ion is 0.077 nm") is of the qualified quantity, as its words would say.
  bool of_an_ion = false;
};

// A qualifier asked with the quantity ("the maximum shear stress", "vacancies per atom", "the
// initial length"): where the answered result is not written with it, nor with one of its
// kin ("original" beside "initial"), the capability gives another quantity than the one asked.
// `capabilities` empty: every capability but those `except` names. A phrase of the record's
// "bounded_by" in the question sets the bound the extreme is asked at, which is then no
// other quantity ("the largest load if it may stretch no more than 1 mm").
struct AskedQualifier {
  std::string means;
  std::vector<std::string> words, kin;
  std::vector<std::string> capabilities, except;
  // Units a result per that basis is written per ("mol" of "J/(mol*K)"): the answer's own unit
  // then says it is the quantity asked, whatever words the result is written with.
  std::vector<std::string> units;
};

// A property of the one material a question names that a stated input may not reach where
// the capabilities assume it ("T" at or above "Tm": a solid is molten). The data's property
// is compared as written in `unit`, the unit the answer's "si" holds the input in.
struct MaterialLimit {
  std::string input, property, unit, named;  // named: the property in words
  std::string assumption;
  std::vector<std::string> capabilities;
  // Held to every value the question states in the unit's dimensions, not only to the input:
  // "heated from 20 °C to 700 °C" states a temperature that the change dT it fills does not.
  bool stated = false;
  // Broken by a value under the property, not at or over it: a rubber network below its
  // glass transition is a glass.
  bool below = false;
  // Broken only where the stated values lie on both sides of the property: a range heated
  // through a change of the solid's structure.
  bool spans = false;
  // The share of the property the bound is: a creep law holds from about a third of the
  // melting point (in kelvin) up, so its bound is a fraction of it.
  double fraction = 1.0;
  // Materials the data does not hold, named by their words, with the property's value
  // ("ice", 273.15 K): a question about one is held to it as to a material of the data.
  struct Own {
    std::string name;
    std::vector<PhrasePieces> words;
    std::vector<std::string> written;  // its name and words, lowered, as a mention writes them
    eng::MaterialValue value;
  };
  std::vector<Own> materials;
};

struct BeyondRecords {
  std::vector<BeyondQuantity> quantities;
  std::vector<BeyondCondition> conditions;
  std::vector<BeyondQualifier> qualifiers;
  std::vector<MaterialLimit> material_limits;
  std::vector<AskedQualifier> asked_qualifiers;
  // The phrases of the quantities that the reading checks take as evidence that a word means
  // something other than a capability's quantity, in the order the records write them: a
  // quantity no calculation gives, though a capability may take it or a formula relate it
  // ("hardness", "porosity"), so that asking it is not always beyond the model.
  std::vector<std::string> evidence;
  // Values stated at one temperature and a result asked at another, where the capability
  // takes no temperature: the words of room temperature, the temperatures they stand for (K)
  // and the assumption said.
  struct StatedTemperature {
    std::vector<std::string> room;
    double room_low = 0, room_high = 0;
    std::string assumption;
  } stated_temperature;

  // Every phrase of every record by its first piece: a question is looked up word by word.
  enum class Kind { Quantity, Condition, Qualifier, AskedQualifier, AskedBound, RoomTemperature };
  struct Phrase {
    Kind kind;
    size_t record;
    size_t word;  // index into the record's words
    PhrasePieces pieces;
    // Each piece's stem, read once with the records: every question compares its words with them.
    PhrasePieces stems;
  };
  std::vector<Phrase> phrases;
  // Each qualifier record's phrases, in the order of `phrases`: a stated value's words are
  // compared with one record's phrases at a time, for every value of every reading.
  std::vector<std::vector<size_t>> qualifier_phrases;
  // Looked up by a question's words as they stand, without a copy of each.
  struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using PhrasesBy = std::unordered_map<std::string, std::vector<size_t>, TextHash, std::equal_to<>>;
  PhrasesBy by_first;
  // The conditions of several words also by their first word's stem: "quickly cooled" is
  // stated "cooled quickly", "quick cooling" and "cooled very quickly" alike.
  PhrasesBy conditions_by_stem;
  // The conditions of an adverb and one more word, which may be stated the other way round,
  // by the stem of their second word, which such a question writes first.
  PhrasesBy reversible_by_second_stem;

  // The words of every phrase a capability's results are written as and of its name,
  // normalised, by capability key; and the head nouns of the quantities the model names (its
  // results, its inputs, the quantities above). An asked noun that heads such a quantity
  // but is no word of the answering capability's asks for another quantity than it gives.
  std::unordered_map<std::string, std::unordered_set<std::string>> result_words;
  std::unordered_set<std::string> quantity_heads;
};

// The records of the model's term lists; empty where it has none.
BeyondRecords read_beyond_records(const eng::ModelData& data);

// The reply that replaces `reply` where a record says the question is beyond the model or
// beyond the capability that read it: the asked quantity is one no capability gives, a
// condition the capability assumes is contradicted, or a stated value's qualifier names
// another quantity than the input it filled. Nothing where no record applies.
// `named`, the materials the question names, lets a stated input be held to a property of
// the material the data records. `read_tokens`, the tokens with their numbers read whole
// ("57 × 10^-6" one number), find the stated value an input took among its words.
std::optional<json::Value> beyond_model_reply(const eng::ModelData& data, const BeyondRecords& records,
                                              std::span<const Token> tokens, const json::Value& reply,
                                              const NamedMaterials* named = nullptr,
                                              std::span<const Token> read_tokens = {});

// Among complete readings, one whose capability assumes a condition the question's words
// contradict gives way to one whose assumptions the question leaves standing: "doped silicon"
// is read by the doped semiconductor's formula, not by a metal's nor an intrinsic one's. It is
// told in a doubt; where every complete reading is contradicted none is, and the answer's own
// check says why the capability does not hold.
void doubt_contradicted_readings(const BeyondRecords& records, std::span<const Token> tokens,
                                 std::vector<CandidateReading>& readings);

// The results of the model's capabilities (a procedure's outputs, a formula's symbols) that
// the phrase names as one quantity: the same head, perhaps more specific ("hardness" names
// the Brinell hardness), of the same thing but a material ("the thermal conductivity of
// glass" names a thermal conductivity). As "key: phrase". What keeps a list of quantities
// no capability gives true as capabilities arrive.
// `formulas` false leaves a formula's symbols out: what no calculation gives, though a
// formula may relate it.
std::vector<std::string> results_named_by(const eng::ModelData& data, std::string_view phrase, bool formulas = true);

}  // namespace zy::ask
