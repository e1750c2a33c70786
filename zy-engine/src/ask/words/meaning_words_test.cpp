#include "ask/words/meaning_words.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "ask/question/asked_output.h"
#include "ask/placement/placement.h"
#include "ask/question/procedure_reading.h"
#include "ask/search/search_index.h"
#include "ask/words/tokens.h"

namespace zy::ask {
namespace {

using Words = std::vector<std::string>;

TEST(MeaningWords, TheMeaningThenEachPhraseAsContentWords) {
  eng::InputSpec in;
  in.meaning = "molar mass";
  in.words = {"atomic weight", "Atomic weights", "at which"};
  // Normalised like the meaning's own words; stop words give nothing, repeats stay.
  EXPECT_EQ(meaning_words(in), (Words{"molar", "mass", "atomic", "weight", "atomic", "weight"}));

  eng::OutputSpec out;
  out.meaning = "interplanar spacing";
  out.words = {"d-spacing", "how long"};
  EXPECT_EQ(meaning_words(out), (Words{"interplanar", "spacing", "d-spacing", "d", "spacing", "long"}));
}

TEST(MeaningWords, WithoutPhrasesTheMeaningAlone) {
  eng::OutputSpec out;
  out.meaning = "Bragg angle theta in degrees";
  EXPECT_EQ(meaning_words(out), content_words(out.meaning));
  EXPECT_TRUE(meaning_words(eng::InputSpec{}).empty());
}

// The readers take an input's and a result's words from here: a value is scored against
// them, and a question that names a result only in textbook words finds it.
TEST(MeaningWords, PlacementAndTheAskedResultSeeThePhrases) {
  eng::InputSpec l0;
  l0.symbol = "l0";
  l0.meaning = "length before loading";
  l0.words = {"gauge length", "long"};
  const auto set = input_words(l0);
  for (const char* w : {"length", "loading", "gauge", "long", "l0"}) EXPECT_TRUE(set.contains(w)) << w;

  eng::ProcedureSpec p;
  p.name = "Linear thermal expansion";
  p.primary = "dL";
  eng::OutputSpec dl;
  dl.symbol = "dL";
  dl.kind = "length";
  dl.meaning = "length change";
  eng::OutputSpec strain;
  strain.symbol = "strain";
  strain.kind = "number";
  strain.meaning = "thermal strain";
  p.outputs = {dl, strain};
  const std::vector<Token> asked = tokenize("What is the elongation of the rod?");
  EXPECT_EQ(find_asked_output(p, asked), std::nullopt);  // no output's meaning says it
  p.outputs[0].words = {"expansion", "elongation"};
  EXPECT_EQ(find_asked_output(p, asked), "dL");
}

// The reading check that asks which of several similar results a question wants: a
// question that writes one of the result's own phrases has said it.
TEST(MeaningWords, APhraseOfTheResultSaysWhichResult) {
  auto loaded = eng::load_model_data(R"({"relations": [],
    "kinds": {"length": {"unit": "m", "dim": ["0", "1", "0", "0", "0", "0", "0", "0"]}},
    "procedures": [{"key": "bragg_wavelength", "name": "Wavelength from Bragg's law", "primary": "lam",
      "inputs": [{"symbol": "d", "kind": "length", "type": "number", "meaning": "interplanar spacing"}],
      "outputs": [{"symbol": "lam", "kind": "length", "meaning": "X-ray wavelength"}]}]})");
  ASSERT_TRUE(loaded.ok()) << loaded.message();
  eng::ModelData data = std::move(*loaded);
  const SearchIndex index = build_search_index(data);
  const std::string doubt = "the result is the 'ray' one, which the question does not say";
  auto doubts = [&](const eng::ModelData& d) {
    return read_procedure_capability(d, index, d.procedures[0], tokenize("What is the wavelength for d = 0.2 nm?"))
        .doubts;
  };
  const std::vector<std::string> without = doubts(data);
  EXPECT_NE(std::find(without.begin(), without.end(), doubt), without.end());
  data.procedures[0].outputs[0].words = {"wavelength of the radiation", "wavelength"};
  const std::vector<std::string> with = doubts(data);
  EXPECT_EQ(std::find(with.begin(), with.end(), doubt), with.end());
  // A phrase counts only when the question has every word of it.
  data.procedures[0].outputs[0].words = {"wavelength of the radiation"};
  const std::vector<std::string> part = doubts(data);
  EXPECT_NE(std::find(part.begin(), part.end(), doubt), part.end());
}

}  // namespace
}  // namespace zy::ask
