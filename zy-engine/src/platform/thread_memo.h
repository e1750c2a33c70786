// What a pure function gave for a text, kept per thread in a bounded table: the question
// reader asks the same things of the model's texts and of a question's words many times a
// question, and each answer costs a tokenizing or a parse. One memo per thread and
// function, declared `thread_local` where the function is:
//
//   thread_local ThreadMemo<std::vector<std::string>, 4096> memo;
//   return memo.get(text, [&] { return read_words(text); });
//
// A full table is emptied whole, so question text cannot grow it without end. A reference
// `get` hands out holds until the next lookup that adds an entry; with `KeepPrevious`, the
// full table is kept one generation longer, so a reference handed out while reading one
// question outlives the lookups that question makes. With `BringBack`, a text asked again
// that the previous generation holds is moved into the present one rather than computed:
// the model's own texts, asked by every question, stay while one-off question texts fill
// and empty the table around them.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace zy {

template <class Value, size_t Most, bool KeepPrevious = false, bool BringBack = false>
class ThreadMemo {
 public:
  // The answer for `key`, computed on the first asking. A compute that throws leaves
  // nothing behind; one that asks this memo again is allowed.
  template <class Compute>
  const Value& get(std::string_view key, Compute&& compute) {
    if (auto it = now_.find(key); it != now_.end()) return it->second;
    if constexpr (BringBack)
      if (auto it = before_.empty() ? before_.end() : before_.find(key); it != before_.end()) {
        // The entry itself moves, so a reference handed out before still holds.
        auto node = before_.extract(it);
        make_room();
        return now_.insert(std::move(node)).position->second;
      }
    Value value = compute();
    make_room();
    return now_.emplace(std::string(key), std::move(value)).first->second;
  }

  size_t size() const { return now_.size(); }

 private:
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using Table = std::unordered_map<std::string, Value, Hash, std::equal_to<>>;

  void make_room() {
    if (now_.size() < Most) return;
    if constexpr (KeepPrevious || BringBack) before_ = std::move(now_);
    now_.clear();
  }

  Table now_;
  Table before_;  // the previous generation, alive only for the references it handed out
};

}  // namespace zy
