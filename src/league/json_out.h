#pragma once
// The JSON answers of the queries, written value by value: one member or
// element a line, indented two blanks a level, lines ended by LF. The
// writer places the commas; strings are UTF-8, escaped as JSON needs.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace gibtal::league {

class JsonOut {
 public:
  void BeginObject() { Begin('{'); }
  void EndObject() { End('}'); }
  void BeginArray() { Begin('['); }
  void EndArray() { End(']'); }
  // The key of the next member of the object being written.
  void Key(std::string_view key);
  // A string of UTF-8: the quote, the backslash and the control characters
  // escaped; a byte that is no part of UTF-8 written as U+FFFD.
  void String(std::string_view text);
  void Int(std::int64_t value);
  // The shortest text that reads back as `value` ("25" for 25.0); null
  // where it is no finite number.
  void Double(double value);
  // Key, then the value.
  void Member(std::string_view key, std::string_view text) {
    Key(key);
    String(text);
  }
  void Member(std::string_view key, std::int64_t value) {
    Key(key);
    Int(value);
  }
  void Member(std::string_view key, double value) {
    Key(key);
    Double(value);
  }
  // The document, ended by a line end; every container must be closed.
  std::string Text() const { return out_ + "\n"; }

 private:
  void Begin(char bracket);
  void End(char bracket);
  void BeforeValue();
  void Quoted(std::string_view text);

  std::string out_;
  struct Level {
    bool Empty = true;
  };
  std::vector<Level> open_;
  bool after_key_ = false;
};

}  // namespace gibtal::league
