/*
 * Checks the question reader end to end and in its parts, against one shared kinematics model. The
 * AskQuestion tests send whole questions through ask_question and compare members of the JSON
 * reply as text. The Decide tests skip the reading of words: they hand decide ready-made readings
 * with chosen scores, so the limits between solved, ambiguous and incomplete can be pinned to
 * exact numbers. The remaining tests cover the ordering decide relies on and the debug lines.
 * Messages are compared in full in most places, so rewording a reply means changing the text here
 * too.
 */
#include "ask/reader.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "ask/testing/kinematics_model.h"

namespace zy::ask {
namespace {

using testing::kinematics_model;
using Texts = std::vector<std::string>;

// A string member comes back as its bare text and any other value as compact JSON, so lists and
// objects can be compared as literals. A member that is missing gives "(absent)", which keeps it
// apart from one that is present and holds null, written "null".
std::string field(const json::Value& reply, std::string_view key) {
  const json::Value* v = reply.find(key);
  return v ? (v->is_string() ? v->text() : json::write_compact(*v)) : "(absent)";
}

// The cases run from nothing to read, through too long, to words that match nothing. The 250
// letters with 1751 spaces make 2001 characters, so blanks count towards the length even at the
// end of the question.
TEST(AskQuestion, RefusalsBeforeAnyReading) {
  struct Case {
    std::string question;
    std::string outcome;
    std::string message;
  } cases[] = {
      {"", "UNRECOGNIZED_FORMAT", "Type a question, e.g. one of the documented examples."},
      {" \t\n ", "UNRECOGNIZED_FORMAT", "Type a question, e.g. one of the documented examples."},
      {std::string(2001, 'a'), "INVALID_INPUT", "The question is longer than 2000 characters."},
      {std::string(250, 'a') + std::string(1751, ' '), "INVALID_INPUT", "The question is longer than 2000 characters."},
      {[] {
         std::string s;
         // 400 words of two characters each are 800 characters, well under 2000, so only the limit
         // of 399 tokens can refuse this question.
         for (int i = 0; i < 400; ++i) s += "x ";
         return s;
       }(),
       "INVALID_INPUT", "The question is too long to read."},
      {"?", "UNRECOGNIZED_FORMAT",
       "No capability of this model matches these words. Search the capabilities or use one of the documented "
       "examples."},
      {"What is the value of these?", "UNRECOGNIZED_FORMAT",
       "No capability of this model matches these words. Search the capabilities or use one of the documented "
       "examples."},
  };
  for (const Case& c : cases) {
    const json::Value reply = ask_question(kinematics_model(), c.question);
    EXPECT_EQ(field(reply, "outcome"), c.outcome) << c.question.substr(0, 40);
    EXPECT_EQ(field(reply, "message"), c.message) << c.question.substr(0, 40);
    // A refusal has exactly five members; adding one to the refusal reply breaks this check on
    // purpose of its fixed shape.
    EXPECT_EQ(reply.size(), 5u);
  }
}

TEST(AskQuestion, CharactersNotBytesCount) {
  // 2000 Greek letters are 4000 bytes and one word: read, not refused.
  std::string greek;
  for (int i = 0; i < 2000; ++i) greek += "α";
  EXPECT_EQ(field(ask_question(kinematics_model(), greek), "message"),
            "No capability of this model matches these words. Search the capabilities or use one of the documented "
            "examples.");
  // One letter more makes 2001 characters, which is refused by length before the words are looked
  // up.
  EXPECT_EQ(field(ask_question(kinematics_model(), greek + "α"), "message"),
            "The question is longer than 2000 characters.");
  std::string words;
  for (int i = 0; i < 399; ++i) words += "x ";
  // 399 words are exactly the limit and must pass it. Only the refusal is ruled out here; what the
  // reader then makes of the words does not matter.
  EXPECT_NE(field(ask_question(kinematics_model(), words), "message"), "The question is too long to read.");
}

// "Starts from rest" fills u with 0.0 m/s although the question writes no such number.
TEST(AskQuestion, CartQuestionReadsAsTheRelation) {
  const json::Value reply =
      ask_question(kinematics_model(), "A cart starts from rest and accelerates at 2 m/s^2 for 5 s. What is its final speed?");
  EXPECT_EQ(field(reply, "capability"), "final_speed");
  EXPECT_EQ(field(reply, "kind"), "formula");
  EXPECT_EQ(field(reply, "target"), "v");
  EXPECT_EQ(field(reply, "inputs"), R"({"u":"0.0 m/s","a":"2 m/s^2","t":"5 s"})");
  EXPECT_EQ(field(reply, "request"), R"({"key":"final_speed","inputs":{"u":"0.0 m/s","a":"2 m/s^2","t":"5 s"},"target":"v"})");
  EXPECT_EQ(field(reply, "reading"), "reader");
  EXPECT_EQ(field(reply, "outcome"), "NEEDS_INPUT");
  // All three inputs are filled, so nothing is needed, yet the outcome is NEEDS_INPUT: a doubt
  // alone is enough to keep a reading from being solved.
  EXPECT_EQ(field(reply, "needs"), "[]");
  EXPECT_EQ(field(reply, "message"),
            "This looks like Speed under constant acceleration, but the question could not be read completely (the "
            "wording sets which state a stated quantity belongs to). Check the inputs and solve it from the form.");
}

TEST(AskQuestion, CompleteRelationReadingIsSolved) {
  const json::Value reply = ask_question(kinematics_model(), "What is the weight of a 2 kg mass?");
  EXPECT_EQ(field(reply, "capability"), "weight");
  EXPECT_EQ(field(reply, "outcome"), "SOLVED");
  EXPECT_EQ(field(reply, "message"), "Weight of a mass.");
  EXPECT_EQ(field(*reply.find("answer"), "solved_for"), "W");
  // 2 kg times the standard gravity of 9.80665 m/s^2 gives 19.6133.
  EXPECT_EQ(field(*reply.find("answer"), "value"), "19.6133");
}

// Both notes of the relation reader appear in one pair of brackets, joined by a semicolon. A
// capability that ranked well is still offered although no reading of it was made.
TEST(AskQuestion, NoReadingIsOutOfScopeWithTheNotes) {
  const json::Value reply = ask_question(kinematics_model(), "A cart decelerates. What is it?");
  EXPECT_EQ(field(reply, "outcome"), "OUT_OF_SCOPE");
  EXPECT_EQ(field(reply, "message"),
            "No capability of this model reads this question (the wording 'decelerat' is not read by this reader; the "
            "asked quantity is not named). Search the capabilities, or use a documented example.");
  EXPECT_EQ(field(reply, "alternatives"), R"([{"capability":"final_speed","name":"Speed under constant acceleration"}])");
}

// Whole words count, not letters within them: "Nothing notable" holds "not" twice and raises no
// doubt, while the hyphenated "counter-clockwise" is caught by its second piece. For the
// negations, negation_aside decides: "not 22" has no word after it to negate, and "dont" is not
// among its plain negations, so both stay doubts. In "if we do not round" the "if" before the
// negation sets it apart from what is asked.
TEST(AskQuestion, DirectionWordsDoubtEveryReading) {
  struct Case {
    std::string question;
    std::string doubt;
  } cases[] = {
      {"Double 21. What is the doubled number? Don't round.",
       "the word 'dont' changes the meaning in a way this reader does not read"},
      {"Double 21, not 22. What is the doubled number?",
       "the word 'not' changes the meaning in a way this reader does not read"},
      {"Double 21 counter-clockwise. What is the doubled number?",
       "the word 'clockwise' changes the meaning in a way this reader does not read"},
      {"Double 21. What is the doubled number? Nothing notable.", ""},
      // In the asking sentence itself a negation negates what is asked; after a condition
      // it only says what does not happen.
      {"Double 21. What doubled number is not rounded?",
       "the word 'not' changes the meaning in a way this reader does not read"},
      {"Double 21. What is the doubled number if we do not round?", ""},
  };
  for (const Case& c : cases) {
    const json::Value reply = ask_question(kinematics_model(), c.question);
    if (c.doubt.empty()) {
      EXPECT_EQ(field(reply, "outcome"), "SOLVED") << c.question << field(reply, "message");
    } else {
      EXPECT_EQ(field(reply, "outcome"), "NEEDS_INPUT") << c.question;
      // The doubt is searched for within the message, since the reply wraps it in a longer
      // sentence.
      EXPECT_NE(field(reply, "message").find(c.doubt), std::string::npos) << field(reply, "message");
    }
  }
}

TEST(AskQuestion, DocumentedFormsDecide) {
  struct Case {
    std::string question;
    std::string outcome;
    std::string message;
    std::string alternatives;
  } cases[] = {
      {"Double three.", "SOLVED", "Doubling a number.", "(absent)"},
      {"Please double nothing", "INVALID_INPUT",
       "This documented question is not answered by the package: see the capability's guide for what it computes.",
       "(absent)"},
      // Two forms of one capability read 2 and 2.0: the JSON texts differ.
      {"Double two", "AMBIGUOUS",
       "This question matches documented questions of different capabilities, or reads its values differently: "
       "choose one.",
       R"([{"capability":"twice","name":"Doubling a number"}])"},
  };
  for (const Case& c : cases) {
    const json::Value reply = ask_question(kinematics_model(), c.question);
    EXPECT_EQ(field(reply, "outcome"), c.outcome) << c.question;
    EXPECT_EQ(field(reply, "message"), c.message) << c.question;
    // "form" marks a reply decided by a documented question, where the cart question above gives
    // "reader". It holds for the refused and the ambiguous case as well.
    EXPECT_EQ(field(reply, "reading"), "form") << c.question;
    EXPECT_EQ(field(reply, "alternatives"), c.alternatives) << c.question;
  }
  const json::Value solved = ask_question(kinematics_model(), "Double three.");
  EXPECT_EQ(field(solved, "inputs"), R"({"x":3})");
  // The form names no asked quantity, so the target is present as null, yet the answer is still
  // computed.
  EXPECT_EQ(field(solved, "target"), "null");
  EXPECT_EQ(field(*solved.find("answer"), "value"), "6.0");
}

// Needs and doubts stay empty, which is what makes the reading complete; only the score varies
// between cases.
CandidateReading complete_twice(float score) {
  CandidateReading r;
  r.key = "twice";
  r.inputs = {{"x", eng::input_float(2.0)}};
  r.target = "y";
  r.score = score;
  return r;
}

CandidateReading complete_cart(float score) {
  CandidateReading r;
  r.key = "final_speed";
  r.inputs = {{"u", eng::input_str("3 m/s")}, {"a", eng::input_str("2 m/s^2")}, {"t", eng::input_str("5 s")}};
  r.target = "v";
  r.score = score;
  return r;
}

// With different targets a complete rival at 8.4 against 10.0 still makes the question ambiguous,
// and one at 8.3 no longer does. The best reading's own capability heads the reply, so only the
// other one is listed as an alternative.
TEST(Decide, Thresholds) {
  struct Case {
    std::vector<CandidateReading> readings;
    std::string outcome;
    std::string message;
    std::string alternatives;
  } cases[] = {
      {{complete_twice(10.0f), complete_cart(8.4f)},
       "AMBIGUOUS",
       "This question can be read by several capabilities (twice, final_speed): choose one.",
       R"([{"capability":"final_speed","name":"Speed under constant acceleration"}])"},
      {{complete_twice(10.0f), complete_cart(8.3f)}, "SOLVED", "Doubling a number.", "(absent)"},
      // The same asked quantity makes a rival within a factor of 2.
      {[] {
         // 5.0 is exactly half of 10.0 and would be far too low for a rival with another target;
         // sharing the target "y" is what lets it count, and the limit itself is included.
         CandidateReading cart = complete_cart(5.0f);
         cart.target = "y";
         return std::vector<CandidateReading>{complete_twice(10.0f), cart};
       }(),
       "AMBIGUOUS", "This question can be read by several capabilities (twice, final_speed): choose one.",
       R"([{"capability":"final_speed","name":"Speed under constant acceleration"}])"},
      {[] {
         // An incomplete reading ahead of a complete one blocks the answer from 1.5 times its
         // score: 15.0 against 10.0 is just enough.
         CandidateReading cart = complete_cart(15.0f);
         cart.needs = {"t"};
         return std::vector<CandidateReading>{cart, complete_twice(10.0f)};
       }(),
       "AMBIGUOUS", "This could be Speed under constant acceleration or Doubling a number: choose one.",
       R"([{"capability":"twice","name":"Doubling a number"}])"},
      {[] {
         // At 14.9 the lead is too small, so the incomplete reading is passed over and the
         // complete one is solved.
         CandidateReading cart = complete_cart(14.9f);
         cart.needs = {"t"};
         return std::vector<CandidateReading>{cart, complete_twice(10.0f)};
       }(),
       "SOLVED", "Doubling a number.", "(absent)"},
  };
  for (const Case& c : cases) {
    // The ranked keys and notes are empty, so alternatives can come from the readings alone.
    const json::Value reply = decide(kinematics_model(), c.readings, {}, {});
    EXPECT_EQ(field(reply, "outcome"), c.outcome);
    EXPECT_EQ(field(reply, "message"), c.message);
    EXPECT_EQ(field(reply, "alternatives"), c.alternatives);
    if (c.outcome == "AMBIGUOUS") {
      // An ambiguous reply must carry no answer, even where its best reading is complete and could
      // be solved.
      EXPECT_EQ(reply.find("answer"), nullptr);
    }
  }
}

// Seven readings hold five different keys. The best one's key is left out and the second "weight"
// dropped, which leaves four alternatives in reading order, exactly as many as kMostAlternatives
// allows.
TEST(Decide, IncompleteBestOffersTheOtherKeys) {
  std::vector<CandidateReading> readings;
  for (const char* key : {"twice", "twice", "weight", "final_speed", "free_fall_height", "probe", "weight"}) {
    CandidateReading r;
    r.key = key;
    r.needs = {"x"};
    readings.push_back(r);
  }
  const json::Value reply = decide(kinematics_model(), readings, {}, {});
  EXPECT_EQ(field(reply, "outcome"), "NEEDS_INPUT");
  EXPECT_EQ(field(reply, "capability"), "twice");
  EXPECT_EQ(field(reply, "needs"), R"(["x"])");
  EXPECT_EQ(field(reply, "alternatives"),
            R"([{"capability":"weight","name":"Weight of a mass"},{"capability":"final_speed","name":"Speed under constant acceleration"},{"capability":"free_fall_height","name":"Height of a free fall"},{"capability":"probe","name":"Probe of stated values"}])");
  // The could-be reply keeps the incomplete reading's needs.
  CandidateReading cart = complete_cart(15.0f);
  cart.needs = {"t"};
  const json::Value could_be = decide(kinematics_model(), {cart, complete_twice(10.0f)}, {}, {});
  EXPECT_EQ(field(could_be, "needs"), R"(["t"])");
}

// 25 readings go past the 20 up to which insertion is used, so the other way of sorting must keep
// ties in order too. Keys repeat every 5 and scores every 3, so readings 15 apart, such as 0 and
// 15, tie in both.
TEST(OrderReadings, ScoreThenKeyStableBeyondTwenty) {
  std::vector<CandidateReading> readings;
  for (int i = 0; i < 25; ++i) {
    CandidateReading r;
    r.key = std::string(1, static_cast<char>('a' + (i * 7) % 5));
    r.score = static_cast<float>(i % 3);
    // The starting position is stored here as a unique mark, so the comparison below can tell tied
    // readings apart.
    r.unplaced = static_cast<uint32_t>(i);
    readings.push_back(r);
  }
  std::vector<CandidateReading> by_insertion = readings;
  for (size_t i = 1; i < by_insertion.size(); ++i)
    for (size_t j = i; j > 0; --j) {
      const CandidateReading& a = by_insertion[j];
      const CandidateReading& b = by_insertion[j - 1];
      // Only a strictly better reading moves forward, so ties keep their starting order and this
      // plain sort can serve as the reference.
      if (a.score > b.score || (a.score == b.score && a.key < b.key)) std::swap(by_insertion[j], by_insertion[j - 1]);
      else break;
    }
  order_readings(readings);
  for (size_t i = 0; i < readings.size(); ++i) EXPECT_EQ(readings[i].unplaced, by_insertion[i].unplaced);
  EXPECT_EQ(readings.front().score, 2.0f);
  EXPECT_EQ(readings.front().key, "a");
}

TEST(DebugLines, TemplateAndSwitch) {
  CandidateReading r;
  r.key = "final_speed";
  r.score = 12.3456f;
  // The quote inside the second need and the backslash in the doubt below must each be printed
  // with a backslash before them.
  r.needs = {"t", "a\"b"};
  r.unplaced = 2;
  r.doubts = {"back\\slash"};
  r.target = "v";
  EXPECT_EQ(format_debug_line(r),
            "final_speed                              score  12.346 complete false needs [\"t\", \"a\\\"b\"] unread 2 "
            "doubt [\"back\\\\slash\"] target Some(\"v\")\n");
  // A reading with only a key shows the defaults: score zero, empty lists, complete, and None for
  // the target.
  CandidateReading bare;
  bare.key = "k";
  EXPECT_EQ(format_debug_line(bare),
            "k                                        score   0.000 complete true needs [] unread 0 doubt [] target None\n");

  std::vector<CandidateReading> many(10, bare);
  ::setenv("ZY_ASK_DEBUG", "1", 1);
  ::testing::internal::CaptureStderr();
  print_debug_lines(many);
  const std::string printed = ::testing::internal::GetCapturedStderr();
  // Each line ends in one line break, so counting them shows that ten readings are cut to eight.
  EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 8);
  ::setenv("ZY_ASK_DEBUG", "true", 1);
  ::testing::internal::CaptureStderr();
  // The variable is now "true", which does not switch printing on. The new value must take effect
  // within the same process, so it cannot be read once and kept.
  print_debug_lines(many);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  ::unsetenv("ZY_ASK_DEBUG");
}

}  // namespace
}  // namespace zy::ask
