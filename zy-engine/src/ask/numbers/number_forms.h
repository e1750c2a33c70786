// The ways people write a number and its unit, read whole before any value is placed.
//
// A number is placed only when everything written around it is understood: "15,000",
// "2 × 10^-3", "101°30′", "2 h 15 min", "480 ± 6 MPa", "150 kJ mol-1", "0.002 per hour",
// a unit in a header over the values ("Temperature (°C): 400, 500"), a unit on each
// element of a list. Digits that are part of a name ("60/40 brass", "1040 steel",
// "Ti-6Al-4V", "Eq. 4.2") are no values at all. Anything else glued to a number makes it
// unread: it is not placed, and the reading says which text it could not read.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ask/words/tokens.h"
#include "platform/json.h"

namespace zy::ask {

struct StatedForms {
  // The question's tokens with each form rewritten as the value readers read a plain
  // number: one Number token (its raw text the exact value's decimal) followed by its
  // unit, a unit read from words or spaced factors as one Word token of unit text.
  std::vector<Token> tokens;
  // For each written item left unread, its text, once.
  std::vector<std::string> unread;
  // Values stated relative to another quantity ("80 % of its characteristic strength",
  // "0.6 Tm"), as written: no value of any input.
  std::vector<std::string> relative;
  // Values written whole but not placed for a reason the phrase gives, naming what was
  // written: a value past the range of a number ("2.3 × 10^-400"), a list with such an
  // element once converted, the values under a header whose unit could not be read.
  std::vector<std::string> refused;
  // The part a named material plays beside another ("reduced", "oxidized": the roles of the
  // model's symbols) that a value is said of, by the index of its Number token: set where
  // the question names such a pair (parts_of_values), and no reading of the numbers.
  std::vector<std::pair<size_t, std::string>> parts;
  // The words of the materials the question names, folded (NamedMaterials::words): a
  // material's name inside the asked phrase is not a word of the asked quantity.
  std::vector<std::string> material_words;
};

// A noun counted in a fixed area, and that area's reciprocal as a unit ("X", "1/inch^2"):
// so many of them per that area is a number of them, not a density.
struct AreaCount {
  std::string noun, per;
};

// What the model's data says about the ways its field writes values, read once per model
// from its terms (`build_search_index`); the passes that read them hold only the English
// around the words. A reader given none reads every number as English alone writes it.
struct FormWords {
  // Phrases that make a share written before them where a point lies between two others
  // ("0.3 of the way"), as token texts.
  std::vector<std::vector<std::string>> relative_positions;
  // Symbols that write a fraction glued to a letter and are no number ("t1/2").
  std::vector<std::string> glued_symbols;
  // A word of a chance that is one less the chance its `other` word names ("survival",
  // "failure"); with `verb`, the words are verbs ("survive", "fail"), and a modal before
  // the first ("must survive") says what may happen instead ("may fail").
  struct Complement {
    std::string word, other;
    bool verb = false;
  };
  std::vector<Complement> complements;
  // A thing whose input is a part of the length a question states of it: an internal
  // crack is 2a long and its input is a. `where` words say the thing is of that kind
  // ("internal"), `things` name it ("crack"), `through` may stand between them ("a
  // central through crack", and the record's words of shape: "an internal elliptical
  // crack"), `half` words say a length is already the part ("semi",
  // "radius"; any word holding "half" says so too), and `symbol` written after `times`
  // ("2a") is the whole length. `asks` words beside such a thing with no length stated
  // ask its length ("the longest internal crack", "internal flaw size"): its whole length,
  // which no input or result of the model is.
  struct WholeLength {
    std::vector<std::string> where, things, through, half, asks;
    std::string symbol;
    int times = 2;
  };
  std::vector<WholeLength> whole_lengths;
  // A multiple written as a mark glued after its number ("100×", "250x" of a micrograph):
  // `marks` as the tokenizer reads them (a word's lower-case text, a mark's folded raw text),
  // `names` the words that name the value.
  struct Multiple {
    std::vector<std::string> marks, names;
  };
  std::vector<Multiple> multiples;
  // The nouns of the things the field counts ("atoms", "vacancies"), lower-case: a number of
  // them per a length, an area or a volume is a count per that measure ("atoms per cubic
  // metre", "vacancies/m3"). Each is listed as written, singular and plural apart.
  std::vector<std::string> counted;
  // Things counted in a fixed area rather than per area (X counted in one square inch of a
  // picture): a count of them per that area is a bare number, per another area a count per
  // area as any.
  std::vector<AreaCount> area_counts;
  // Words that say a question is about a crystal, so that three bare digits after the symbol
  // of a plane's or a direction's quantity are its indices ("F fcc 220"); they may also stand
  // between the symbol and the digits.
  struct BareIndices {
    std::vector<std::string> context;
  };
  BareIndices bare_indices;
  // Words that name a material after its designation ("1040 steel") and words written
  // before one ("AISI 4340", "Kevlar 49"): the designation's digits are no value.
  // `counted` are the nouns a small whole number hyphened before names a kind of a thing by
  // ("3-point bending" is three-point bending): the number is its word, no value.
  struct Designations {
    std::vector<std::string> after, before, counted;
  };
  Designations designations;
  // The properties of the field a share may be taken of ("80 % of its strength", "75 % of
  // the yield strengths"): such a share is relative to the property, never a count's share.
  std::vector<std::string> share_properties;
  // A change half done at a stated time ("50 % complete after 80 s"): `done` words name the
  // change's progress after or before the share, `reached` verbs stand right before it, and
  // `half` is the word the share is written as.
  struct Halfway {
    std::vector<std::string> done, reached;
    std::string half;
  };
  Halfway halfway;
  // A constant written with the unit of a time raised to minus a stated exponent ("k =
  // 2.6e-6 s^-2.5" beside "n = 2.5"): `value` symbols take such a unit, `exponent` symbols
  // state the power, `units` are the units it may be written in, and the constant is read
  // as a number in `base` (the first of `units` where none is named): "k = 0.02 min^-2.5"
  // is 0.02 × 60^-2.5 for the time in seconds. A bare constant whose unit the question
  // names in one of the `stated_in` phrases and a unit ("k = 0.05 for time in minutes") is
  // read the same way. With `factors` the unit is one of them times a unit raised to plus
  // the exponent ("B = 7.32e-6 eV·nm^8" beside "n = 8").
  struct ExponentUnit {
    std::vector<std::string> value, exponent, units, factors;
    std::string base;
    std::vector<std::vector<std::string>> stated_in;
  };
  std::vector<ExponentUnit> exponent_units;
};

// The form words of a model's terms (null or missing parts give none).
FormWords form_words_of(const json::Value& terms);

// `written` is the question the tokens were read from, to quote what is not read as the
// question wrote it; without it the tokens' own texts are quoted.
// `words` are the model's form words.
StatedForms read_stated_forms(const std::vector<Token>& tokens, std::string_view written = {},
                              const FormWords& words = {});

}  // namespace zy::ask
