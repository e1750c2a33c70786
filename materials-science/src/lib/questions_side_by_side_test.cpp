// A question's candidate capabilities are read on several threads at once. Every reply must
// be the one a single thread gives, also while other threads read other questions.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "ask/reader.h"
#include "ask/reading_pool.h"
#include "lib/model.h"
#include "lib/testing/student_rows.h"
#include "platform/json.h"

namespace zy {
namespace {

namespace fs = std::filesystem;

// The longest student questions: they bring the most candidates to read.
std::vector<std::string> longest_student_questions(size_t how_many) {
  std::vector<std::string> questions = ms::testing::student_question_texts(
      fs::path(QUORLEN_SOURCE_DIR) / "materials-science" / "src" / "lib" / "testdata" / "student_questions");
  std::stable_sort(questions.begin(), questions.end(),
                   [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
  questions.resize(std::min(questions.size(), how_many));
  return questions;
}

// Asked from inside a batch, a question is read on its caller alone.
std::string read_on_one_thread(const eng::Model& model, const std::string& question) {
  std::string reply;
  ask::read_side_by_side(1, 0, [&](bool, const ask::NextIndex& next) {
    while (next() < 1) reply = json::write_compact(ask::ask_question(model, question));
  });
  return reply;
}

TEST(QuestionsSideBySide, EveryReplyIsTheOneThreadsReply) {
  const eng::Model& model = ms::builtin_model();
  const std::vector<std::string> questions = longest_student_questions(120);
  ASSERT_EQ(questions.size(), 120u);
  std::vector<std::string> alone;
  for (const std::string& q : questions) alone.push_back(read_on_one_thread(model, q));

  constexpr size_t kReaders = 3;
  std::vector<std::vector<std::string>> side_by_side(kReaders, std::vector<std::string>(questions.size()));
  std::vector<std::thread> readers;
  for (size_t r = 0; r < kReaders; ++r)
    readers.emplace_back([&, r] {
      // Each reader starts elsewhere in the list, so different questions meet.
      for (size_t k = 0; k < questions.size(); ++k) {
        const size_t i = (k + r * questions.size() / kReaders) % questions.size();
        side_by_side[r][i] = json::write_compact(ask::ask_question(model, questions[i]));
      }
    });
  for (std::thread& t : readers) t.join();
  for (size_t r = 0; r < kReaders; ++r)
    for (size_t i = 0; i < questions.size(); ++i) EXPECT_EQ(side_by_side[r][i], alone[i]) << questions[i];
}

}  // namespace
}  // namespace zy
