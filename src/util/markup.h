#pragma once
// Markup (HTML, and SVG within it) written element by element. Texts and
// attribute values are escaped on the way: the characters of markup as
// character references, every other byte as the character it shows as on a
// code page 437 screen, in UTF-8 (control bytes as their pictures, byte 0
// as U+2400), so that any bytes make valid text. A stack of the open
// elements checks, in the checked builds, that every element is closed in
// order and that attributes come only inside a start tag.

#include <cstdint>
#include <string_view>
#include <vector>

namespace gibtal {

class TextWriter;

// The character reference that markup text and attribute values need in
// place of `c`: "&lt;", "&gt;", "&amp;" or "&quot;"; empty for any other
// byte.
std::string_view MarkupReference(char c);

// Writes `bytes` as markup text for a document that names no character set:
// the characters of markup as references, every other byte as it is.
void WriteMarkupBytes(TextWriter& out, std::string_view bytes);

class MarkupWriter {
 public:
  explicit MarkupWriter(TextWriter& out) : out_(out) {}
  MarkupWriter(const MarkupWriter&) = delete;
  MarkupWriter& operator=(const MarkupWriter&) = delete;

  // Starts element `tag` ("<tag"); its start tag stays open for attributes
  // until anything else is written. `tag` must outlive the element.
  void Open(std::string_view tag);
  // ` name="value"` in the open start tag, the value escaped.
  void Attribute(std::string_view name, std::string_view value);
  void Attribute(std::string_view name, std::int64_t value);
  // `bytes` as escaped text.
  void Text(std::string_view bytes);
  // Markup written as it is: a doctype, a style sheet, a script.
  void Raw(std::string_view markup);
  // A line end (CR LF).
  void EndLine();
  // Raw(markup), then a line end.
  void RawLine(std::string_view markup);

  // Closes the innermost element with its end tag ("</tag>").
  void Close();
  // The same, where the innermost element must be `tag`.
  void Close(std::string_view tag);
  // Closes the innermost element, whose start tag is still open, as an
  // empty element of SVG ("/>").
  void CloseEmpty();
  // Closes the innermost element, whose start tag is still open, as an HTML
  // element that has no end tag (">", as <meta>).
  void CloseVoid();

  // The number of open elements.
  std::size_t Depth() const { return open_.size(); }
  // The end of the document: every element must be closed.
  void Finish();

 private:
  void EndStartTag();
  void Escaped(std::string_view bytes);

  TextWriter& out_;
  std::vector<std::string_view> open_;
  bool in_start_tag_ = false;
};

}  // namespace gibtal
