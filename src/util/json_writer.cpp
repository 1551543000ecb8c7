/*
 * Streams JSON to a TextWriter, with a stack of frames, one for each open container, deciding the
 * punctuation. A value first passes through BeforeValue, which uses up the key just written or, in
 * an array, has Separate place the comma and the break. In an object Key calls Separate instead,
 * so the value follows its colon directly. Finish comes last, once the single top-level value is
 * closed.
 */
#include "util/json_writer.h"

#include <charconv>

#include "util/check.h"
#include "util/cp437.h"
#include "util/text_writer.h"

namespace gibtal {

void JsonWriter::Put(std::string_view text) {
  out_.Write(text);
  column_ += text.size();
}

void JsonWriter::Put(char c) {
  out_.Write(c);
  ++column_;
}

void JsonWriter::NewLine(std::size_t indent) {
  out_.EndLine();
  column_ = 0;
  for (std::size_t i = 0; i < indent; ++i) Put(' ');
}

void JsonWriter::Separate(Frame& frame) {
  if (!frame.Empty) Put(',');
  if (frame.Form == Layout::Lines) {
    // The depth counts the container itself: members of the outermost one get 2 blanks, those one
    // level down 4.
    NewLine(2 * open_.size());
  } else if (frame.Wrap) {
    NewLine(frame.Column);
  } else if (!frame.Empty) {
    Put(' ');
  }
  frame.Empty = false;
  frame.Wrap = false;
}

void JsonWriter::BeforeValue() {
  if (open_.empty()) {
    GIBTAL_CHECK(!done_);
    // Set as soon as the top-level value starts, not when it ends, which is why Finish also checks
    // that no container is open.
    done_ = true;
    return;
  }
  Frame& frame = open_.back();
  if (frame.Object) {
    GIBTAL_CHECK(frame.AfterKey);
    frame.AfterKey = false;
  } else {
    Separate(frame);
  }
}

void JsonWriter::Begin(bool object, Layout layout, char bracket) {
  BeforeValue();
  Put(bracket);
  // Taken after the bracket is written: an array opened by "a": [ at indent 2 has its first member
  // at column 8, and wrapped members get 8 blanks.
  open_.push_back(Frame{object, layout, column_});
}

void JsonWriter::End(bool object, char bracket) {
  GIBTAL_CHECK(!open_.empty() && open_.back().Object == object && !open_.back().AfterKey);
  const Frame frame = open_.back();
  open_.pop_back();
  // The frame is already popped, so the bracket is indented by the outer depth; an empty container
  // stays on one line.
  if (frame.Form == Layout::Lines && !frame.Empty) NewLine(2 * open_.size());
  Put(bracket);
}

void JsonWriter::BeginObject(Layout layout) {
  Begin(true, layout, '{');
}
void JsonWriter::EndObject() {
  End(true, '}');
}
void JsonWriter::BeginArray(Layout layout) {
  Begin(false, layout, '[');
}
void JsonWriter::EndArray() {
  End(false, ']');
}

void JsonWriter::Key(std::string_view key) {
  GIBTAL_CHECK(!open_.empty() && open_.back().Object && !open_.back().AfterKey);
  Frame& frame = open_.back();
  Separate(frame);
  Quoted(key);
  Put(": ");
  frame.AfterKey = true;
}

void JsonWriter::Quoted(std::string_view bytes) {
  static constexpr char kHex[] = "0123456789abcdef";
  Put('"');
  for (char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '"':
        Put("\\\"");
        break;
      case '\\':
        Put("\\\\");
        break;
      case '\b':
        Put("\\b");
        break;
      case '\t':
        Put("\\t");
        break;
      case '\n':
        Put("\\n");
        break;
      case '\f':
        Put("\\f");
        break;
      case '\r':
        Put("\\r");
        break;
      default:
        if (byte < 32) {
          Put("\\u00");
          Put(kHex[byte >> 4]);
          Put(kHex[byte & 15]);
        } else {
          Put(Cp437CharacterUtf8(byte));
        }
    }
  }
  Put('"');
}

void JsonWriter::String(std::string_view bytes) {
  BeforeValue();
  Quoted(bytes);
}

void JsonWriter::Int(std::int64_t value) {
  // The longest value, -9223372036854775808, takes 20 characters, so to_chars always has room.
  char digits[24];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  Number(std::string_view(digits, static_cast<std::size_t>(result.ptr - digits)));
}

void JsonWriter::Number(std::string_view text) {
  GIBTAL_CHECK(!text.empty());
  BeforeValue();
  Put(text);
}

void JsonWriter::Null() {
  BeforeValue();
  Put("null");
}

void JsonWriter::Bool(bool value) {
  BeforeValue();
  Put(value ? "true" : "false");
}

void JsonWriter::Wrap() {
  GIBTAL_CHECK(!open_.empty() && open_.back().Form == Layout::Inline);
  open_.back().Wrap = true;
}

void JsonWriter::Finish() {
  GIBTAL_CHECK(done_ && open_.empty());
  out_.EndLine();
  column_ = 0;
}

}  // namespace gibtal
