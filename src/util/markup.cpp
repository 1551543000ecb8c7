/*
 * Writes markup to a TextWriter, with a stack of the open elements and a flag for a start tag that
 * still lacks its ">". Open leaves the tag unfinished so that Attribute can add to it; text, raw
 * markup, line ends, a nested Open and Close finish it through EndStartTag. MarkupReference serves
 * both escaping routes, which differ in the bytes it has no reference for: WriteMarkupBytes passes
 * them on, while MarkupWriter writes UTF-8 glyphs.
 */
#include "util/markup.h"

#include <charconv>

#include "util/check.h"
#include "util/cp437.h"
#include "util/text_writer.h"

namespace gibtal {

std::string_view MarkupReference(char c) {
  switch (c) {
    case '<':
      return "&lt;";
    case '>':
      return "&gt;";
    case '&':
      return "&amp;";
    case '"':
      return "&quot;";
    default:
      return {};
  }
}

void WriteMarkupBytes(TextWriter& out, std::string_view bytes) {
  for (char c : bytes) {
    const std::string_view reference = MarkupReference(c);
    if (reference.empty()) {
      out.Write(c);
    } else {
      out.Write(reference);
    }
  }
}

void MarkupWriter::Escaped(std::string_view bytes) {
  for (char c : bytes) {
    const std::string_view reference = MarkupReference(c);
    out_.Write(reference.empty() ? Cp437GlyphUtf8(static_cast<unsigned char>(c)) : reference);
  }
}

void MarkupWriter::EndStartTag() {
  if (!in_start_tag_) return;
  out_.Write('>');
  in_start_tag_ = false;
}

void MarkupWriter::Open(std::string_view tag) {
  GIBTAL_CHECK(!tag.empty());
  EndStartTag();
  out_.Write('<');
  out_.Write(tag);
  open_.push_back(tag);
  in_start_tag_ = true;
}

void MarkupWriter::Attribute(std::string_view name, std::string_view value) {
  GIBTAL_CHECK(in_start_tag_);
  out_.Write(' ');
  out_.Write(name);
  out_.Write("=\"");
  Escaped(value);
  out_.Write('"');
}

void MarkupWriter::Attribute(std::string_view name, std::int64_t value) {
  // The longest value, the lowest 64-bit integer, takes 20 characters with its sign, so to_chars
  // cannot run out of room.
  char digits[24];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  Attribute(name, std::string_view(digits, static_cast<std::size_t>(result.ptr - digits)));
}

void MarkupWriter::Text(std::string_view bytes) {
  EndStartTag();
  Escaped(bytes);
}

void MarkupWriter::Raw(std::string_view markup) {
  EndStartTag();
  out_.Write(markup);
}

void MarkupWriter::EndLine() {
  EndStartTag();
  out_.EndLine();
}

void MarkupWriter::RawLine(std::string_view markup) {
  Raw(markup);
  out_.EndLine();
}

void MarkupWriter::Close() {
  GIBTAL_CHECK(!open_.empty());
  // An element without content still gets both tags: Open("g") and then Close() give "<g></g>".
  EndStartTag();
  out_.Write("</");
  out_.Write(open_.back());
  out_.Write('>');
  open_.pop_back();
}

void MarkupWriter::Close(std::string_view tag) {
  GIBTAL_CHECK(!open_.empty() && open_.back() == tag);
  Close();
}

void MarkupWriter::CloseEmpty() {
  GIBTAL_CHECK(in_start_tag_ && !open_.empty());
  // EndStartTag would write a plain ">", so the ending is written here and the flag cleared by
  // hand.
  out_.Write("/>");
  in_start_tag_ = false;
  open_.pop_back();
}

void MarkupWriter::CloseVoid() {
  GIBTAL_CHECK(in_start_tag_ && !open_.empty());
  out_.Write('>');
  in_start_tag_ = false;
  // Popped without an end tag, so what is written next belongs to the parent element.
  open_.pop_back();
}

void MarkupWriter::Finish() {
  GIBTAL_CHECK(open_.empty() && !in_start_tag_);
}

}  // namespace gibtal
