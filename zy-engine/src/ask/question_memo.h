// Answers to pure questions about the model, kept while one question is read. Reading a
// question reads a dozen capabilities, and each asks the same things of the model's texts
// and symbols again; within one question the model data cannot change or move, so an
// answer found by a spec's address holds until the question is read. Outside any question
// nothing is kept, so a caller reading capabilities on its own sees no stale answer.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>

namespace zy::ask {

// The question being read on this thread; 0 outside any.
uint64_t question_in_reading();
// The outermost of the questions being read on this thread; 0 outside any. The calls of a
// plan and the turned capabilities of a backwards reading are questions of their own
// inside it.
uint64_t outermost_question_in_reading();

// While one is alive on a thread, that thread reads one question. Scopes nest; each is a
// question of its own.
class QuestionScope {
 public:
  QuestionScope();
  ~QuestionScope();
  QuestionScope(const QuestionScope&) = delete;
  QuestionScope& operator=(const QuestionScope&) = delete;

 private:
  uint64_t outer_;
};

// One per thread and question asked: `get` computes a key's answer once per question read.
// With `Outermost`, once per outermost question: for answers that depend on the model's
// data alone, never on the capability read, whose address a question inside may reuse.
template <class Key, class Value, class Hash = std::hash<Key>, class Equal = std::equal_to<Key>, bool Outermost = false>
class QuestionMemo {
 public:
  template <class Compute>
  Value get(const Key& key, Compute&& compute) {
    const uint64_t question = Outermost ? outermost_question_in_reading() : question_in_reading();
    if (question == 0) return compute();
    if (question != question_) {
      known_.clear();
      question_ = question;
    }
    if (auto it = known_.find(key); it != known_.end()) return it->second;
    Value value = compute();
    known_.emplace(key, value);
    return value;
  }

 private:
  uint64_t question_ = 0;
  std::unordered_map<Key, Value, Hash, Equal> known_;
};

// A key of a spec's address and some text of the question.
struct AddressAndText {
  const void* address = nullptr;
  std::string text;
  bool operator==(const AddressAndText&) const = default;
};
struct AddressAndTextHash {
  size_t operator()(const AddressAndText& k) const {
    return std::hash<const void*>{}(k.address) * 31 + std::hash<std::string>{}(k.text);
  }
};

}  // namespace zy::ask
