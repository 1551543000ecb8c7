#pragma once
// A JSON document (RFC 8259) written value by value: the writer places the
// commas, the colons and the line ends itself. A container is written either
// one member a line (Lines: each member on its own line, indented two blanks
// a level, the closing bracket on a line of its own; an empty one as {} or
// []) or on one line (Inline: members apart by ", ", wrapped onto a new line
// under the first member where Wrap asks). The checked builds check that
// keys stand only in objects, before each of their values, and that every
// container is closed in order.

#include <cstdint>
#include <string_view>
#include <vector>

namespace gibtal {

class TextWriter;

class JsonWriter {
 public:
  enum class Layout { Lines, Inline };

  explicit JsonWriter(TextWriter& out) : out_(out) {}
  JsonWriter(const JsonWriter&) = delete;
  JsonWriter& operator=(const JsonWriter&) = delete;

  void BeginObject(Layout layout = Layout::Inline);
  void EndObject();
  void BeginArray(Layout layout = Layout::Inline);
  void EndArray();
  // The key of the next member of the object being written.
  void Key(std::string_view key);
  // A string of code page 437 bytes: a byte below 128 as the character of
  // its code (the quote, the backslash and bytes below 32 escaped, with the
  // short forms where JSON has them, else as \u00XX), a byte from 128 up as
  // its code page 437 character in UTF-8.
  void String(std::string_view bytes);
  void Int(std::int64_t value);
  // A number already written as JSON text, such as "0.3" or "-0.0".
  void Number(std::string_view text);
  void Null();
  void Bool(bool value);
  // In an Inline container: the next member begins a new line, under the
  // container's first member.
  void Wrap();
  // Ends the document, which must be one whole value, with a line end.
  void Finish();

 private:
  struct Frame {
    bool Object;
    Layout Form;
    std::size_t Column;  // of the container's first member
    bool Empty = true;
    bool AfterKey = false;
    bool Wrap = false;
  };
  void BeforeValue();
  void Separate(Frame& frame);
  void Begin(bool object, Layout layout, char bracket);
  void End(bool object, char bracket);
  void Put(std::string_view text);
  void Put(char c);
  void NewLine(std::size_t indent);
  void Quoted(std::string_view bytes);

  TextWriter& out_;
  std::vector<Frame> open_;
  std::size_t column_ = 0;  // bytes written since the last line end
  bool done_ = false;       // the document's value is written
};

}  // namespace gibtal
