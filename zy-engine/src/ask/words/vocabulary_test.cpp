#include "ask/words/vocabulary.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

namespace zy::ask {
namespace {

using Words = std::vector<std::string>;

struct PhraseCase {
  std::string question;
  Words head;
  Words of_words;
};

// The asked noun phrase each question's asking clause opens, its head and its of-words.
void expect_phrases(std::span<const PhraseCase> cases) {
  for (const PhraseCase& c : cases) {
    const std::vector<Token> tokens = tokenize(c.question);
    const auto [s, e] = find_asking_clause(tokens);
    const size_t a = s < tokens.size() && is_asking_word(tokens[s].text) ? 1 : 0;
    const NounPhrase np = read_noun_phrase(tokens, s + a, e);
    EXPECT_EQ(np.head, c.head) << c.question;
    EXPECT_EQ(np.of_words, c.of_words) << c.question;
  }
}

TEST(NounPhrase, HeadWordsAndOfWords) {
  const PhraseCase cases[] = {
      {"What is the density of copper?", {"density"}, {"copper"}},
      {"A 3 kg object moves at 4 m/s. What is its kinetic energy?", {"kinetic", "energy"}, {}},
      // "value" is a filler before the first head word; "of" is not.
      {"What is the value of the resistance?", {"of", "the", "resistance"}, {}},
      {"How many atoms are in the cell?", {"atoms"}, {}},
      // The last asking word ("which") opens the phrase, which stops at the number.
      {"Find the stress in a bar which carries 5 kN.", {"carries"}, {}},
      {"Density of copper, a = 0.36 nm", {"density"}, {"copper"}},
      // Numbers, "'" and "%" before the first head word are passed over.
      {"What is 5 kg water's weight?", {"kg", "waters", "weight"}, {}},
      {"What is (the energy)?", {}, {}},
      {"What is a b c d e f g h i j of k", {"b", "c", "d", "e", "f", "g", "h", "i"}, {}},
      {"What is a b c d e f g h of the k l m n o p q r", {"b", "c", "d", "e", "f", "g", "h"}, {"k", "l", "m", "n", "o", "p"}},
      // A symbol given its value is an input stated, not what the quantity is of.
      {"What is the Bragg angle for d = 0.2 nm?", {"bragg", "angle"}, {}},
      {"What is the modulus of glass, E: 70 GPa", {"modulus"}, {"glass"}},
      // A verb that says what the asked quantity does ends its phrase.
      {"What design stress gives a failure probability of 0.001?", {"design", "stress"}, {}},
      {"Which temperature produces a rate of 2 per second?", {"temperature"}, {}},
      // A verb that is the asked result stays in it.
      {"What stress remains after 500 s?", {"stress", "remains"}, {}},
      // Two qualifiers share the plural noun after them; a Latin plural is its singular.
      {"Calculate the longitudinal and transverse moduli of the composite.", {"longitudinal", "modulus"}, {"composite"}},
      {"Find the yield and tensile strengths of the bar", {"yield", "strengths"}, {"bar"}},
      {"What are the radii of the ions?", {"radius"}, {"ions"}},
      // Not shared: the noun after "and" is no plural, or more words follow it.
      {"What is the density and packing factor of iron?", {"density"}, {}},
      {"What is the density and atomic packing factor?", {"density"}, {}},
      // A participle after an of-word opens a clause about it; an adverb is read as its adjective.
      {"Find the critical radius of a nucleus formed homogeneously at 900 K", {"critical", "radius"},
       {"nucleus", "homogeneous"}},
      {"Find the critical radius of a nucleus grown heterogeneously", {"critical", "radius"},
       {"nucleus", "grown", "heterogeneous"}},
      {"What is the density of annealed copper?", {"density"}, {"annealed", "copper"}},
      {"What is the speed of a seed?", {"speed"}, {"seed"}},
      // A direction named after the phrase says which of the quantity's directions.
      {"What is the modulus of the composite in the longitudinal direction?", {"modulus"}, {"composite", "longitudinal"}},
      // "the modulus of elasticity" is the modulus, of nothing; another of-word stays.
      {"What is the modulus of elasticity of a laminate in the transverse direction?", {"modulus"},
       {"laminate", "transverse"}},
      {"What is the modulus of elasticity?", {"modulus"}, {}},
      {"What is the modulus of resilience of a steel?", {"modulus"}, {"resilience", "steel"}},
      {"What is the elasticity of copper?", {"elasticity"}, {"copper"}},
      // Right after the head, "in" links the of-words as before.
      {"What is the modulus in the transverse direction?", {"modulus"}, {"transverse", "direction"}},
      {"What is the strain of the rod in the direction of the load?", {"strain"}, {"rod"}},
      // The auxiliary of "how much does" is no word of the quantity.
      {"By how much does its volume increase?", {"volume", "increase"}, {}},
      {"How much did the bar lengthen?", {"bar", "lengthen"}, {}},
      {"What do the atoms weigh?", {"atoms", "weigh"}, {}},
      // A verb after the asked noun ends it; what follows it is not what the noun is of.
      {"What stress builds up in the rod?", {"stress"}, {}},
      {"What thermal stress develops when it is cooled?", {"thermal", "stress"}, {}},
      {"Which reflections appear in the pattern of FCC nickel?", {"reflections"}, {}},
      {"Which peaks occur for copper?", {"peaks"}, {}},
      {"What force acts on the bolt?", {"force"}, {}},
      // So does "required" or "needed" after it: the stress is asked, what it is for is not.
      {"Estimate the stress required for the crack to propagate.", {"stress"}, {}},
      {"What is the time needed for half the austenite to transform?", {"time"}, {}},
      // A thing's "containing", "having", ... says what it has, not what the quantity is of.
      {"Find the fracture stress of a specimen containing a surface flaw.", {"fracture", "stress"}, {"specimen"}},
      {"What is the stress of a plate having a 2 mm crack?", {"stress"}, {"plate"}},
      // A verb that opens the phrase is its head still.
      {"Find the stress in a bar which develops 5 kN.", {"develops"}, {}},
  };
  expect_phrases(cases);
}

// A unit set off by commas after the asked noun says how the answer is written: the phrase
// goes on after it, to what the quantity is of. Any other aside still ends the phrase.
TEST(NounPhrase, AUnitSetOffByCommasLeavesThePhraseWhole) {
  const PhraseCase cases[] = {
      {"What is the mass, in grams, of a single molecule?", {"mass"}, {"single", "molecule"}},
      {"Compute the length, in nanometres, of the chain.", {"length"}, {"chain"}},
      {"What is the stress, in MPa, of the bar?", {"stress"}, {"bar"}},
      // Not a unit: the aside ends the phrase as before.
      {"What is the mass, in short, of the chain?", {"mass"}, {}},
      // No closing comma: the unit is the question's last words.
      {"What is the mass of the chain, in grams?", {"mass"}, {"chain"}},
  };
  expect_phrases(cases);
}

TEST(NounPhrase, APluralHeadIsMarked) {
  const std::pair<const char*, bool> cases[] = {
      {"What are the composite's elastic moduli?", true},
      {"Find the longitudinal and transverse moduli of the composite.", true},
      {"What are the yield strengths of the steels?", true},
      {"What is the elastic modulus of the composite?", false},
      {"What is the stress?", false},
      {"What is the density and atomic packing factor?", false},
  };
  for (const auto& [question, plural] : cases) EXPECT_EQ(asked_phrase(tokenize(question)).plural, plural) << question;
}

TEST(AskingClause, FromTheLastAskingWordToTheClauseEnd) {
  struct Case {
    std::string question;
    size_t start, end;
  } cases[] = {
      {"What is the density of copper?", 0, 6},
      {"A 3 kg object moves at 4 m/s. What is its kinetic energy?", 11, 16},
      {"Density of copper", 0, 3},
      {"", 0, 0},
      {"Compute. Then stop.", 0, 1},
      // The "which" of a clause after a comma, and an asking word after an article, ask
      // nothing; a "which" without the comma still does.
      {"Find the density of aluminium, which is FCC.", 0, 9},
      {"Find the density of steel in the annealed state.", 0, 9},
      {"Find the stress in a bar which carries 5 kN.", 6, 10},
      // After a preposition "which" opens a relative clause, unless it opens the sentence.
      {"Find the angle of tin, for which a = 0.58 nm.", 0, 12},
      {"Find the angle of tin in which a = 0.58 nm.", 0, 11},
      {"Tin is tetragonal. At which temperature does it melt?", 5, 10},
      // After a short question's "?", a value with its unit glued on asks nothing.
      {"a? bcc R 0.1241nm", 0, 1},
      {"a? bcc, R 0.1241nm", 0, 1},
  };
  for (const Case& c : cases) {
    const std::vector<Token> tokens = tokenize(c.question);
    EXPECT_EQ(find_asking_clause(tokens), std::make_pair(c.start, c.end)) << c.question;
  }
}

TEST(AskedPhrase, WordsAndTerms) {
  struct Case {
    std::string question;
    Words words;
    Words terms;
  } cases[] = {
      {"What is the value of the resistance?", {"of", "the", "resistance"}, {"resistance"}},
      {"A 3 kg object moves at 4 m/s. What is its kinetic energy?", {"kinetic", "energy"}, {"kinetic", "energy"}},
      // Without an asking word, a check opener means no asked phrase.
      {"Is a 2 mm crack critical at 300 MPa?", {}, {}},
      {"Density of copper, a = 0.36 nm", {"density"}, {"density"}},
      {"What is the x-ray wavelength?", {"x-ray", "wavelength"}, {"x-ray", "x", "ray", "wavelength"}},
      {"What is the number of samples?", {"number"}, {}},
      {"5 kg", {}, {}},
      {"", {}, {}},
      // Converting asks for what the given thing becomes: after "into", else after "to".
      {"Convert the [110] direction into four-index notation.", {"four-index", "notation"},
       {"four-index", "four", "index", "notation"}},
      {"Convert a stress applied to a bar into true stress.", {"true", "stress"}, {"true", "stress"}},
      {"Convert 300 K to degrees Celsius", {"degrees", "celsius"}, {"degree", "celsius"}},
      {"Convert the stress.", {"convert", "the", "stress"}, {"convert", "stress"}},
      // A sentence opened by "convert" after the values asks as well, whatever opens the
      // question; "convert" inside a sentence does not.
      {"At 15 % strain the stress is 380 MPa. Convert to true values.", {"true", "values"}, {"true"}},
      {"A bar carries 250 MPa at a strain of 0.05. Convert it to true stress.", {"true", "stress"},
       {"true", "stress"}},
      {"The stress is 300 MPa at 10 % strain; convert to true strain.", {"true", "strain"}, {"true", "strain"}},
      {"A bar carries 250 MPa at a strain of 0.05. We convert it to true stress.", {}, {}},
      {"A bar carries 250 MPa. Convert.", {}, {}},
      // The verb of a question "what" or "which" asks, after its auxiliary, asks nothing new.
      {"What molar heat capacity does the Einstein model give at 300 K?", {"molar", "heat", "capacity"},
       {"molar", "heat", "capacity"}},
      {"Which coordination number would you predict for these radii?", {"coordination", "number"},
       {"coordination"}},
      {"What thermal conductivity does the law predict? Estimate the ratio.", {"ratio"}, {"ratio"}},
      {"Given what the data show, calculate the modulus.", {"modulus"}, {"modulus"}},
      // Where the quantity is, after "inside" as after "in", is no word of it.
      {"What is the magnetic flux density inside it?", {"magnetic", "flux", "density"},
       {"magnetic", "flux", "density"}},
  };
  for (const Case& c : cases) {
    const std::vector<Token> tokens = tokenize(c.question);
    const Words words = asked_phrase_words(tokens);
    EXPECT_EQ(words, c.words) << c.question;
    EXPECT_EQ(asked_terms(words), c.terms) << c.question;
  }
}

TEST(WordOperations, PiecesAndFilters) {
  EXPECT_EQ(phrase_words("face_centred-cubic"), (Words{"face", "centred", "cubic"}));
  EXPECT_EQ(phrase_words("Young's Modulus"), (Words{"youngs", "modulus"}));
  EXPECT_EQ(normalized_pieces("stress-strains"), (Words{"stress", "strain"}));
  EXPECT_EQ(normalized_pieces("x-"), (Words{"x", ""}));
  EXPECT_EQ(distinctive_words("Angle between two planes of a data set"), (WordSet{"angle", "two", "plane"}));
  WordSet set;
  insert_distinctive_word(set, "values");
  insert_distinctive_word(set, "points");
  insert_distinctive_word(set, "planes");
  EXPECT_EQ(set, (WordSet{"plane"}));
  EXPECT_EQ(keep_distinctive(Words{"ab", "the", "data", "plane", "angle", "cubic"}, WordSet{"cubic"}),
            (Words{"plane", "angle"}));
  EXPECT_EQ(count_common_words({}, {}), 0u);
  EXPECT_EQ(count_common_words({"a"}, {}), 0u);
  EXPECT_EQ(count_common_words({"a", "b", "c"}, {"b", "c", "d"}), 2u);
  EXPECT_EQ(question_word_pieces(tokenize("Don't turn counter-clockwise 5 times")),
            (Words{"dont", "turn", "counter", "clockwise", "times"}));
}

TEST(WordLists, Members) {
  EXPECT_TRUE(is_data_noun("measurement"));
  EXPECT_FALSE(is_data_noun("measurements"));
  EXPECT_TRUE(is_arithmetic_word("ratio"));
  EXPECT_TRUE(is_direction_word("counterclockwise"));
  EXPECT_FALSE(is_direction_word("nothing"));
  EXPECT_TRUE(is_asking_word("determine"));
  EXPECT_FALSE(is_asking_word("What"));
  EXPECT_TRUE(is_check_opener("three"));
  EXPECT_TRUE(is_clause_word("through"));
  EXPECT_TRUE(is_phrase_filler("corresponding"));
  EXPECT_TRUE(is_of_link("around"));
  EXPECT_TRUE(is_of_filler("each"));
  // An arithmetic word that names a thing with the noun after it.
  EXPECT_TRUE(names_a_thing("triple", "point"));
  EXPECT_TRUE(names_a_thing("half", "life"));
  EXPECT_FALSE(names_a_thing("triple", "the"));
  EXPECT_FALSE(names_a_thing("half", "point"));
  EXPECT_FALSE(names_a_thing("point", "triple"));
}

TEST(WordLists, ElementSymbolsAsWritten) {
  for (const char* w : {"Zn", "C", "Ni", "Sn", "Pb", "Al", "Fe", "W"}) EXPECT_TRUE(is_element_symbol(w)) << w;
  // Lower case, capitals, words and symbols outside the table are no element.
  for (const char* w : {"zn", "ZN", "At", "Xx", "Cuu", "", "In2", "alloy"}) EXPECT_FALSE(is_element_symbol(w)) << w;
}

TEST(WordLists, SubjectsAndAskingMeasures) {
  for (const char* w : {"steel", "aluminium", "aluminum", "copper", "tungsten", "carbon", "rod", "specimen", "fibre",
                        "semiconductor", "pvc", "alumina", "glass", "stainless", "diamond", "water", "crosslinked",
                        "vulcanised", "vulcanized", "annealed"})
    EXPECT_TRUE(is_subject_word(w)) << w;
  for (const char* w : {"density", "modulus", "stress", "angle", "creep", "fcc"}) EXPECT_FALSE(is_subject_word(w)) << w;
  // Compounds by name or formula; a formula needs a count and two symbols, so input
  // symbols and words that spell symbols stay apart.
  for (const char* w : {"chloride", "arsenide", "mgo", "nacl", "c8h8", "c3h6", "al2o3", "sio2", "h2o", "c2h3cl"})
    EXPECT_TRUE(is_subject_word(w)) << w;
  for (const char* w : {"c1", "u2", "k1", "t2", "tan", "sin", "x1", "2o", "o2x"}) EXPECT_FALSE(is_subject_word(w)) << w;
  const std::vector<Token> t = tokenize("How many vacancies, how long, and much more?");
  EXPECT_TRUE(is_asking_measure(t, 1));   // many
  EXPECT_TRUE(is_asking_measure(t, 5));   // long
  EXPECT_FALSE(is_asking_measure(t, 8));  // "much" after "and"
  EXPECT_FALSE(is_asking_measure(t, 0));
}

TEST(AskedPhrase, AShortQuestionAsksAfterItsArrowAndNeverByAValuesName) {
  struct Case {
    const char* question;
    std::vector<std::string> head;
  } cases[] = {
      {"σf = 3.5 GPa, d = 10 µm, τc = 20 MPa → lc", {"lc"}},
      {"sigma_f=3.5GPa d=10um tau_c=20MPa -> lc", {"lc"}},
      {"Nb BCC A=92.91 g/mol R=0.143 nm => ρ", {"ρ"}},
      {"lc? σf = 3.5 GPa, d = 10 µm", {"lc"}},
      {"lc σf = 3.5 GPa", {"lc"}},
      // Whose or where the pointed-at quantity is keeps it asked; its value is not the asked one's.
      {"Engineering strain 0.45 → true strain of the bar?", {"true", "strain"}},
      {"ε = 0.2 → true strain in the specimen?", {"true", "strain"}},
      // A time or condition told after the pointed-at name is stated, not asked.
      {"σ0 = 7.5 MPa, τ = 60 s → σ after 100 s?", {"σ"}},
      {"σ0 = 10 MPa, tau = 40 s -> stress after 60 s?", {"stress"}},
      // Values alone ask for nothing in words.
      {"σf = 3.5 GPa, d = 10 µm, τc = 20 MPa?", {}},
      // A change of structure, or an arrow before values, points at no asked result.
      {"Volume change BCC -> FCC", {"volume", "change", "bcc"}},
      {"Density -> A = 63.55 g/mol", {"density"}},
      // An element turned into its own ion or compound is a reaction written out, not asked.
      {"Time to dissolve 1.5 g at 2.0 A, Fe → Fe2+", {"time"}},
      {"Mass lost in 2 h at 3 A (Al -> Al3+)", {"mass", "lost"}},
      {"Weight gain after 10 h, Ni → NiO", {"weight", "gain"}},
  };
  for (const Case& c : cases) EXPECT_EQ(asked_phrase_words(tokenize(c.question)), c.head) << c.question;
}

TEST(AskedPhrase, APhraseSetOffAtTheEndAsksWhereverTheValuesStand) {
  struct Case {
    const char* question;
    std::vector<std::string> head;
  } cases[] = {
      {"K_IC = 55 MPa m^0.5, σ = 1000 MPa and Y = 1.12: critical crack length?", {"critical", "crack", "length"}},
      {"D0 = 2.3e-5 m^2/s, Q = 148 kJ/mol, T = 500 °C; diffusion coefficient?", {"diffusion", "coefficient"}},
      {"A turbine blade lasts 30 days at 1150 K. Larson-Miller parameter?", {"larson-miller", "parameter"}},
      {"Poisson's ratio 0.29, Young's modulus 45 GPa — shear modulus?", {"shear", "modulus"}},
      {"Q = 148 kJ/mol, D0 = 2.3e-5 m^2/s, T = 773 K, diffusivity?", {"diffusivity"}},
      {"t = 30 s, E = 100 MPa, sigma0 = 1 MPa: strain", {"strain"}},
      {"K_IC = 55 MPa m^0.5, σ = 1000 MPa; critical crack length =?", {"critical", "crack", "length"}},
      {"K_IC = 55 MPa m^0.5, σ = 1000 MPa; critical crack length = ?", {"critical", "crack", "length"}},
      // What follows the asked words says when or with what, and may hold values.
      {"A specimen ruptures after 2 h at 900 K. Larson-Miller parameter with C = 20?", {"larson-miller", "parameter"}},
      {"Inconel ruptures after 1000 h at 650 °C; Larson-Miller parameter (C = 20)?", {"larson-miller", "parameter"}},
      {"Maxwell model: σ0 = 8 MPa, E = 2 GPa. Stress after 30 min?", {"stress"}},
      {"Copper: theoretical density?", {"theoretical", "density"}},
      // An asking word earlier in the sentence asks; the phrase after a comma is about its subject.
      {"What is the density of copper, FCC with R = 0.128 nm?", {"density"}},
      {"What's the atom percent of carbon in a steel with 0.8 wt% C, the rest Fe?", {"atom", "percent"}},
      // After a comma, only where the question opens by no quantity of its own.
      {"Interplanar spacing of the (101) planes in titanium, hexagonal with a = 0.29 nm?", {"interplanar", "spacing"}},
      {"Copper, FCC, R = 0.128 nm, density?", {"density"}},
      // A value named at the end, a material or a structure alone, or an instruction, asks nothing.
      {"E = 200 GPa, yield strength of 300 MPa?", {}},
      {"Theoretical density: A = 63.55 g/mol, R = 0.128 nm, FCC?", {"theoretical", "density"}},
      {"K_IC = 55 MPa m^0.5, σ = 1000 MPa. Assume Y = 1.", {}},
      {"Find the density. Use FCC copper", {"density"}},
  };
  for (const Case& c : cases) EXPECT_EQ(asked_phrase_words(tokenize(c.question)), c.head) << c.question;
}

// "the (111) interplanar spacing": indices written between the article and the noun say which
// plane or direction; the asked words follow them. Indices that stand alone name no quantity.
TEST(AskedPhrase, IndicesBeforeTheNounAreSkipped) {
  struct Case {
    const char* question;
    std::vector<std::string> head;
  } cases[] = {
      {"What is the (111) interplanar spacing of silicon?", {"interplanar", "spacing"}},
      {"Find the (200) interplanar spacing in vanadium.", {"interplanar", "spacing"}},
      {"Compute the [110] linear density of FCC nickel.", {"linear", "density"}},
      {"What is the {111} planar density of copper?", {"planar", "density"}},
      {"What is the (2 1 1) spacing?", {"spacing"}},
      // No noun after the indices: nothing is asked in words.
      {"What is (111)?", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(asked_phrase_words(tokenize(c.question)), c.head) << c.question;
}

// "How long / big / deep can a crack be": the size asked of the subject closed by "be" or a
// verb of becoming; a treatment verb after "be" asks a time, and "big" or "large" of a
// quantity asks no size.
TEST(AskedPhrase, ASizeAskedOfWhatCanBeOrGrow) {
  struct Case {
    std::string question;
    std::vector<std::string> head;  // empty: no size is read
  } cases[] = {
      {"How big can a crack be before it fails?", {"size"}},
      {"How large can an internal flaw be in glass at 40 MPa?", {"size"}},
      {"How long can a surface crack be before it fails?", {"length"}},
      {"How long can a crack grow before it fractures?", {"length"}},
      {"How long can a crack get without failing?", {"length"}},
      {"How deep can a surface crack be under 500 MPa?", {"depth"}},
      {"How long must the steel be held at 900 C?", {"time"}},
      {"How long must the fibres be?", {"length"}},
      {"How big can the stress be on a plate with a 2 mm crack?", {}},
      {"How large is the change?", {}},
      // A thing that has a size, asked with "is": its size.
      {"If the melt is cooled to 1135 °C, how large is the critical nucleus?", {"size"}},
      {"How big are the nuclei that form at 100 K undercooling?", {"size"}},
      {"How large is the stress on the plate?", {}},
      // Sites and the atoms that fit them have a size as well.
      {"How big is the octahedral interstitial site in copper?", {"size"}},
      {"How large are the tetrahedral holes of BCC iron?", {"size"}},
      {"In the octahedral holes of austenite, how big is the largest atom that fits?", {"size"}},
      {"How large is the energy of the site?", {}},
      // "How long is it before ...": the pronoun runs on into a time.
      {"How long is it before the crack grows to 5 mm?", {}},
  };
  for (const Case& c : cases) {
    const std::vector<Token> tokens = tokenize(c.question);
    const NounPhrase phrase = asked_phrase(tokens);
    if (c.head.empty())
      EXPECT_TRUE(phrase.head.empty() || (phrase.head[0] != "size" && phrase.head[0] != "length")) << c.question;
    else
      EXPECT_EQ(phrase.head, c.head) << c.question;
  }
}

// "How large a temperature rise gives ...": with an article after the size adjective, the
// quantity that follows is asked as "what" would ask it; a thing that has a size of its own
// is left to the size reading.
TEST(AskedPhrase, ASizeAdjectiveWithAnArticleAsksTheQuantityAfterIt) {
  struct Case {
    std::string question;
    std::vector<std::string> head;  // empty: no amount is read
  } cases[] = {
      {"How large a temperature rise gives a stress of 150 MPa?", {"temperature", "rise"}},
      {"How big a load can the bar carry?", {"load"}},
      {"How great a concentration difference must be kept across the membrane?", {"concentration", "difference"}},
      {"How large a nucleus forms at 100 K undercooling?", {}},
      {"How large a crack can the plate tolerate?", {}},
      {"How large is the temperature rise?", {}},
      {"How long a time is needed?", {}},
  };
  for (const Case& c : cases) {
    const std::vector<Token> tokens = tokenize(c.question);
    const auto [s, e] = find_asking_clause(tokens);
    const std::optional<NounPhrase> amount = asked_amount(tokens, s, e);
    if (c.head.empty())
      EXPECT_FALSE(amount.has_value()) << c.question;
    else
      EXPECT_TRUE(amount && amount->head == c.head) << c.question;
  }
}

// "How long is the Burgers vector?": with no "be" to close the subject, a quantity that is a
// length by its name is itself what is asked; a thing that has a length is asked its length.
TEST(AskedPhrase, HowLongIsAQuantityAsksThatQuantity) {
  struct Case {
    std::string question;
    std::vector<std::string> head;
  } cases[] = {
      {"How long is the Burgers vector in nickel?", {"burgers", "vector"}},
      {"How long is the edge of its unit cell?", {"edge"}},
      {"How long is the cell edge?", {"cell", "edge"}},
      {"How long are the critical fibre lengths?", {"critical", "fibre", "lengths"}},
      {"How long is the crack?", {}},
      {"How long must the steel be held at 900 C?", {"time"}},
      // "it": the thing spoken of before, asked its length; running on, a time is asked.
      {"A copper wire has a resistance of 2.5 ohm. How long is it?", {"length"}},
      {"Two fibres carry the load. How long are they?", {"length"}},
      // "How far is" a level from another: the level named is asked, as a length's name is.
      {"How far is the Fermi level above the intrinsic level?",
       {"fermi", "level", "above", "the", "intrinsic", "level"}},
      {"GaN at 500 K: how far is the intrinsic level from midgap?", {"intrinsic", "level"}},
      {"How far must the atoms diffuse?", {}},
  };
  for (const Case& c : cases) {
    const std::vector<Token> tokens = tokenize(c.question);
    const NounPhrase phrase = asked_phrase(tokens);
    if (c.head.empty())
      EXPECT_TRUE(phrase.head.empty() || (phrase.head[0] != "crack" && phrase.head[0] != "atoms")) << c.question;
    else
      EXPECT_EQ(phrase.head, c.head) << c.question;
  }
}

TEST(MeasureBeforeNoun, AMeasureBetweenArticleAndObjectIsItsLengthOrVolume) {
  struct Case {
    const char* text;
    const char* value;
    const char* word;  // "" where the measure names nothing of the object
    const char* noun;
  };
  const Case cases[] = {
      {"How much does a 0.5 m aluminium bar lengthen?", "0.5", "long", "bar"},
      {"A 15-m steel rail warms by 40 K.", "15", "long", "rail"},
      {"a 250 mm brass rod", "250", "long", "rod"},
      {"a 40 m steel bridge girder", "40", "long", "bridge"},
      {"A 500 cm³ glass flask is heated.", "500", "initial", "flask"},
      {"a 2 L vessel", "2", "initial", "vessel"},
      // A small measure of a wire or a rod may be its diameter.
      {"a 5 mm titanium wire", "5", "", ""},
      {"a 12 mm rod", "12", "", ""},
      // Another thing's extent, another extent, a comparison, two measures, no article.
      {"a 2 mm crack in the bar", "2", "", ""},
      {"a 0.5 m long bar", "0.5", "", ""},
      {"a 10 mm diameter rod", "10", "", ""},
      {"half as long as a 1 m bar", "1", "", ""},
      {"a 2 m 10 mm steel rod", "2", "", ""},
      {"a 2 m 10 mm steel rod", "10", "", ""},
      {"the rod, 2 m bar", "2", "", ""},
      {"a 2 m sample", "2", "", ""},
      {"a 500 cm³ rod", "500", "", ""},
      {"a 2 m² plate", "2", "", ""},
  };
  for (const Case& c : cases) {
    const std::vector<Token> tokens = tokenize(c.text);
    size_t at = 0;
    while (at < tokens.size() && tokens[at].raw != c.value) ++at;
    ASSERT_LT(at, tokens.size()) << c.text;
    size_t after = at + 1;
    if (tokens[after].raw == "-") ++after;
    ++after;
    if (after < tokens.size() && tokens[after].raw == "^") after += 2;
    const MeasureBeforeNoun m = measure_before_noun(tokens, at, after);
    EXPECT_EQ(m.word, c.word) << c.text;
    if (!m.word.empty()) {
      EXPECT_EQ(tokens[m.noun].text, c.noun) << c.text;
    }
  }
  // The unit of such a measure is no word of the phrase it opens.
  EXPECT_EQ(asked_phrase(tokenize("How much does a 0.5 m aluminium bar lengthen?")).head,
            (Words{"aluminium", "bar", "lengthen"}));
}

}  // namespace
}  // namespace zy::ask
