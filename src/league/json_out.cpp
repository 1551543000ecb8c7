/*
 * Builds the JSON text in one string as the calls arrive. Begin, Key and the value writers pass
 * through BeforeValue, which sets comma, line end and indent from the stack of open containers,
 * while End pops that stack and so needs a matching Begin.
 */
#include "league/json_out.h"

#include <charconv>
#include <cmath>

#include "league/text_table.h"

namespace gibtal::league {

void JsonOut::BeforeValue() {
  // The value after a key stays on the key's line; Key has already placed the comma and indent.
  if (after_key_) {
    after_key_ = false;
    return;
  }
  if (open_.empty()) return;
  if (!open_.back().Empty) out_ += ',';
  open_.back().Empty = false;
  out_ += '\n';
  out_.append(2 * open_.size(), ' ');
}

void JsonOut::Begin(char bracket) {
  BeforeValue();
  out_ += bracket;
  open_.push_back({});
}

void JsonOut::End(char bracket) {
  // Read before the pop; an empty container closes at once, as in [], without a line end.
  const bool empty = open_.back().Empty;
  open_.pop_back();
  if (!empty) {
    out_ += '\n';
    out_.append(2 * open_.size(), ' ');
  }
  out_ += bracket;
}

void JsonOut::Key(std::string_view key) {
  BeforeValue();
  Quoted(key);
  out_ += ": ";
  after_key_ = true;
}

void JsonOut::String(std::string_view text) {
  BeforeValue();
  Quoted(text);
}

void JsonOut::Int(std::int64_t value) {
  BeforeValue();
  out_ += std::to_string(value);
}

void JsonOut::Double(double value) {
  BeforeValue();
  if (!std::isfinite(value)) {
    out_ += "null";
    return;
  }
  char text[64];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  out_.append(text, static_cast<std::size_t>(end - text));
}

void JsonOut::Quoted(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  out_ += '"';
  for (const char c : ValidUtf8(text)) {
    const auto b = static_cast<unsigned char>(c);
    switch (c) {
      case '"':
        out_ += "\\\"";
        break;
      case '\\':
        out_ += "\\\\";
        break;
      case '\b':
        out_ += "\\b";
        break;
      case '\f':
        out_ += "\\f";
        break;
      case '\n':
        out_ += "\\n";
        break;
      case '\r':
        out_ += "\\r";
        break;
      case '\t':
        out_ += "\\t";
        break;
      default:
        if (b < 0x20) {
          out_ += "\\u00";
          out_ += kHex[b >> 4];
          out_ += kHex[b & 15];
        } else {
          out_ += c;
        }
    }
  }
  out_ += '"';
}

}  // namespace gibtal::league
