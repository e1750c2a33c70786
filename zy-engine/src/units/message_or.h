// The data layer (units, expression nodes, package reader) reports a failure as one
// short lower-case text. MessageOr<T> carries either the value or that text, and
// works with the TRY(...) macro of py/error.h.
#pragma once

#include <string>
#include <utility>
#include <variant>

namespace zy::eng {

struct Message {
  std::string text;
  bool operator==(const Message&) const = default;
};

template <class T>
class [[nodiscard]] MessageOr {
 public:
  MessageOr(const T& v) : v_(std::in_place_index<0>, v) {}
  MessageOr(T&& v) : v_(std::in_place_index<0>, std::move(v)) {}
  MessageOr(Message m) : v_(std::in_place_index<1>, std::move(m)) {}

  bool ok() const { return v_.index() == 0; }
  explicit operator bool() const { return ok(); }
  T& value() & { return std::get<0>(v_); }
  const T& value() const& { return std::get<0>(v_); }
  T&& value() && { return std::get<0>(std::move(v_)); }
  T& operator*() & { return value(); }
  const T& operator*() const& { return value(); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }
  // The failure itself (for TRY) and its text.
  const Message& error() const& { return std::get<1>(v_); }
  Message&& error() && { return std::get<1>(std::move(v_)); }
  const std::string& message() const { return std::get<1>(v_).text; }

 private:
  std::variant<T, Message> v_;
};

}  // namespace zy::eng
