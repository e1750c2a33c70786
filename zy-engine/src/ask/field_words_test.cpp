// The reader holds the machinery of English about quantities; the words of materials
// science are the model's data. Every word inside a quoted string of the reader's code
// (zy-engine/src/ask, its tests and test fixtures aside) is checked against a list of the
// field's words kept beside this test (testdata/field_words.txt). The field words the code
// still quotes are listed, file by file, in testdata/field_word_quotes.txt: a quote missing
// from that list fails (no new field word enters the code), and so does a listed quote the
// code no longer holds (the list only gets shorter, with the code).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kAsk = fs::path(QUORLEN_SOURCE_DIR) / "zy-engine/src/ask";

std::string read_text(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The lines of a data file with its comments ("#" to the end of the line) and blank lines dropped.
std::vector<std::string> data_lines(const fs::path& path) {
  std::vector<std::string> lines;
  std::istringstream in(read_text(path));
  for (std::string line; std::getline(in, line);) {
    if (const size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

std::set<std::string> field_words() {
  std::set<std::string> words;
  for (const std::string& line : data_lines(kAsk / "testdata/field_words.txt")) {
    std::istringstream in(line);
    for (std::string w; in >> w;) words.insert(w);
  }
  return words;
}

// The contents of the string literals of C++ source `text`, comments and character
// literals skipped; a raw string's contents whole.
std::vector<std::string> string_literals(std::string_view text) {
  std::vector<std::string> literals;
  size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
      i = text.find('\n', i);
      if (i == std::string_view::npos) break;
    } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
      i = text.find("*/", i + 2);
      if (i == std::string_view::npos) break;
      i += 2;
    } else if (c == 'R' && i + 1 < text.size() && text[i + 1] == '"' &&
               (i == 0 || !(std::isalnum(static_cast<unsigned char>(text[i - 1])) || text[i - 1] == '_'))) {
      const size_t open = text.find('(', i + 2);
      if (open == std::string_view::npos) break;
      const std::string close = ")" + std::string(text.substr(i + 2, open - i - 2)) + "\"";
      const size_t end = text.find(close, open + 1);
      if (end == std::string_view::npos) break;
      literals.emplace_back(text.substr(open + 1, end - open - 1));
      i = end + close.size();
    } else if (c == '\'') {
      // A character literal, or a digit separator (1'000), which is skipped as one character.
      if (i > 0 && std::isalnum(static_cast<unsigned char>(text[i - 1]))) {
        ++i;
        continue;
      }
      ++i;
      while (i < text.size() && text[i] != '\'') i += text[i] == '\\' ? 2 : 1;
      ++i;
    } else if (c == '"') {
      std::string literal;
      ++i;
      while (i < text.size() && text[i] != '"') {
        if (text[i] == '\\' && i + 1 < text.size()) {
          literal += ' ';  // an escape parts words, as its character would
          i += 2;
        } else {
          literal += text[i++];
        }
      }
      ++i;
      literals.push_back(std::move(literal));
    } else {
      ++i;
    }
  }
  return literals;
}

// The ASCII words of a literal, lower-cased: runs of letters.
std::vector<std::string> words_of(std::string_view literal) {
  std::vector<std::string> words;
  std::string word;
  for (const char c : literal) {
    if (std::isalpha(static_cast<unsigned char>(c)) && static_cast<unsigned char>(c) < 0x80) {
      word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    } else if (!word.empty()) {
      words.push_back(std::move(word));
      word.clear();
    }
  }
  if (!word.empty()) words.push_back(std::move(word));
  return words;
}

// The field word a quoted word is, itself or the singular of a plural in "s" or "es".
std::string field_word(const std::set<std::string>& field, const std::string& word) {
  if (field.contains(word)) return word;
  if (word.size() > 3 && word.back() == 's' && field.contains(word.substr(0, word.size() - 1)))
    return word.substr(0, word.size() - 1);
  if (word.size() > 4 && word.ends_with("es") && field.contains(word.substr(0, word.size() - 2)))
    return word.substr(0, word.size() - 2);
  return {};
}

bool is_reader_source(const fs::path& path) {
  const std::string name = path.filename().string();
  if (name.ends_with("_test.cpp")) return false;
  if (!(name.ends_with(".cpp") || name.ends_with(".h"))) return false;
  const std::string folder = path.parent_path().filename().string();
  return folder != "testing" && folder != "testdata";
}

// (file relative to zy-engine/src/ask, field word) for every field word quoted in the reader,
// each pair once; and the count of quoted field words, each occurrence counted.
struct Quotes {
  std::set<std::pair<std::string, std::string>> pairs;
  size_t occurrences = 0;
};

Quotes quoted_field_words() {
  const std::set<std::string> field = field_words();
  Quotes quotes;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(kAsk)) {
    if (!entry.is_regular_file() || !is_reader_source(entry.path())) continue;
    const std::string file = fs::relative(entry.path(), kAsk).generic_string();
    for (const std::string& literal : string_literals(read_text(entry.path())))
      for (const std::string& word : words_of(literal))
        if (const std::string f = field_word(field, word); !f.empty()) {
          quotes.pairs.emplace(file, f);
          ++quotes.occurrences;
        }
  }
  return quotes;
}

TEST(FieldWords, TheListHoldsTheFieldsWordsOnce) {
  std::multiset<std::string> all;
  for (const std::string& line : data_lines(kAsk / "testdata/field_words.txt")) {
    std::istringstream in(line);
    for (std::string w; in >> w;) {
      all.insert(w);
      EXPECT_TRUE(std::all_of(w.begin(), w.end(), [](char c) { return c >= 'a' && c <= 'z'; }))
          << "a field word is one lower-case word: " << w;
    }
  }
  const std::set<std::string> unique(all.begin(), all.end());
  EXPECT_EQ(unique.size(), all.size()) << "a word listed twice";
  EXPECT_GE(unique.size(), 300u);
  for (const char* w : {"crack", "fibre", "vacancy", "austenite", "pearlite", "carbon", "polymer"})
    EXPECT_TRUE(unique.contains(w)) << w;
}

TEST(FieldWords, TheLiteralReaderSeesOnlyQuotedText) {
  const std::vector<std::string> literals = string_literals(
      "// a \"crack\" in a comment\n"
      "/* \"austenite\" */ f(\"fibre\", 'x', '\"', 1'000, R\"(raw \"pearlite\")\", \"a \\\"carbon\\\" b\");");
  EXPECT_EQ(literals, (std::vector<std::string>{"fibre", "raw \"pearlite\"", "a  carbon  b"}));
  EXPECT_EQ(words_of("through-crack, 2a"), (std::vector<std::string>{"through", "crack", "a"}));
  const std::set<std::string> field = {"crack", "alloy", "glass"};
  EXPECT_EQ(field_word(field, "cracks"), "crack");
  EXPECT_EQ(field_word(field, "glasses"), "glass");
  EXPECT_EQ(field_word(field, "alloys"), "alloy");
  EXPECT_EQ(field_word(field, "crackle"), "");
}

TEST(FieldWords, NoNewFieldWordIsQuotedInTheReader) {
  const Quotes quotes = quoted_field_words();
  std::set<std::pair<std::string, std::string>> listed;
  for (const std::string& line : data_lines(kAsk / "testdata/field_word_quotes.txt")) {
    std::istringstream in(line);
    std::string file, word;
    in >> file >> word;
    EXPECT_TRUE(listed.emplace(file, word).second) << "listed twice: " << line;
  }
  std::printf("quoted field words in the reader: %zu occurrences, %zu (file, word) pairs in %zu listed\n",
              quotes.occurrences, quotes.pairs.size(), listed.size());
  for (const auto& [file, word] : quotes.pairs)
    EXPECT_TRUE(listed.contains({file, word}))
        << file << " quotes the field word \"" << word << "\": make it the model's data";
  for (const auto& [file, word] : listed)
    EXPECT_TRUE(quotes.pairs.contains({file, word}))
        << file << " no longer quotes \"" << word << "\": drop the line from testdata/field_word_quotes.txt";
}


// The check finds a field word however it is quoted, and the files whose words the model's
// field lexicon now holds (field_lexicon.h) quote none, whatever the list above allows.
TEST(FieldWords, ANewlyQuotedFieldWordIsFound) {
  const std::set<std::string> field = field_words();
  std::vector<std::string> found;
  for (const std::string& literal : string_literals(
           "bool f(std::string_view w) { return w == \"pearlite\" || w == \"ratio\"; }  // \"crack\"\n"
           "constexpr std::string_view kWords[] = {\"the\", \"Fibres\", \"of\"};"))
    for (const std::string& word : words_of(literal))
      if (const std::string f = field_word(field, word); !f.empty()) found.push_back(f);
  EXPECT_EQ(found, (std::vector<std::string>{"pearlite", "fibres"}));
  const Quotes quotes = quoted_field_words();
  for (const char* file : {"words/subject_words.cpp", "words/field_lexicon.cpp", "words/asking_clause.cpp",
                           "question/asked_symbols.cpp", "evidence/reading_checks_assumptions.cpp",
                           "evidence/reading_checks_foreign.cpp", "placement/material_fill.cpp",
                           "question/step_plan.cpp", "question/step_calls.cpp", "question/step_runs.cpp",
                           "question/step_words.cpp", "values/roles.cpp", "values/free_numbers.cpp",
                           "values/by_unit.cpp", "values/shares.cpp", "values/part_words.cpp"})
    for (const auto& [quoted_in, word] : quotes.pairs)
      EXPECT_NE(quoted_in, file) << file << " quotes \"" << word << "\": the model's field lexicon holds its words";
}

}  // namespace
