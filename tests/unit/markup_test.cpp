/*
 * Checks the markup that MarkupWriter produces, as exact text: escapes, the forms in which
 * elements close, and the count of open elements. A helper runs a piece of writing code against a
 * fresh writer and hands back the result. WriteMarkupBytes is tested apart because it escapes
 * markup but leaves other bytes as they are. Where checks are built in, wrong nesting must end the
 * program.
 */
#include "util/markup.h"

#include <gtest/gtest.h>

#include <string>

#include "util/text_writer.h"

namespace gibtal {
namespace {

// Runs write on a new MarkupWriter. Finish comes after it and expects no element left open; Flush
// has to come before out is returned, or text still held by the writer could be absent.
template <typename Write>
std::string Markup(Write write) {
  std::string out;
  TextWriter writer(&out);
  MarkupWriter markup(writer);
  write(markup);
  markup.Finish();
  writer.Flush();
  return out;
}

// Control bytes, CR and LF included, come out as visible characters and not as themselves. High
// bytes are read as code page 437, so 0x81 becomes u with two dots. The apostrophe stays, as
// attribute values stand in double quotes.
TEST(MarkupWriter, TextAndAttributeValuesAreEscapedWithTheirPictures) {
  struct Case {
    std::string bytes;
    const char* shown;
  } cases[] = {
      {"Al", "Al"},
      {"<b>&\"x\"'", "&lt;b&gt;&amp;&quot;x&quot;'"},
      {std::string("\x01\x02\t\x7f", 4), "\u263a\u263b\u25cb\u2302"},
      {std::string("\0", 1), "\u2400"},
      {"\x81\xe1\xff\xc9", "\u00fc\u00df\u00a0\u2554"},
      {"\r\n", "\u266a\u25d9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    EXPECT_EQ(std::string("<p title=\"") + c.shown + "\">" + c.shown + "</p>",
              Markup([&](MarkupWriter& m) {
                m.Open("p");
                m.Attribute("title", c.bytes);
                m.Text(c.bytes);
                m.Close("p");
              }));
  }
}

TEST(MarkupWriter, ElementsCloseInOrderWithTheirOwnForms) {
  EXPECT_EQ(
      "<!DOCTYPE html>\r\n<head><meta charset=\"utf-8\">\r\n</head>"
      "<svg width=\"-3\"><rect x=\"1\"/><text>a</text></svg><th></th>",
      Markup([](MarkupWriter& m) {
        m.RawLine("<!DOCTYPE html>");
        m.Open("head");
        m.Open("meta");
        m.Attribute("charset", "utf-8");
        // Ends the tag with a plain ">" and takes meta off the open elements, so that the next
        // Close meets head.
        m.CloseVoid();
        m.EndLine();
        m.Close("head");
        m.Open("svg");
        m.Attribute("width", std::int64_t{-3});
        m.Open("rect");
        m.Attribute("x", std::int64_t{1});
        // svg and rect are open here; CloseEmpty then ends rect with "/>".
        EXPECT_EQ(2u, m.Depth());
        m.CloseEmpty();
        m.Open("text");
        m.Text("a");
        m.Close();
        m.Close();
        // An element without content still gets a full end tag from Close.
        m.Open("th");
        m.Close();
        EXPECT_EQ(0u, m.Depth());
      }));
}

TEST(WriteMarkupBytes, OnlyTheCharactersOfMarkupChange) {
  std::string out;
  TextWriter writer(&out);
  // The length is given because the text holds a NUL. The four markup characters grow to 4, 5, 6
  // and 4 bytes; with the other four bytes that makes 23.
  WriteMarkupBytes(writer, std::string("<a&\"\x01\xe9\0>", 8));
  writer.Flush();
  EXPECT_EQ(std::string("&lt;a&amp;&quot;\x01\xe9\0&gt;", 23), out);
}

#if defined(GIBTAL_CHECKS)
// Each block runs in a child process, so the writer shared by the blocks is not changed in this
// one.
TEST(MarkupWriterDeathTest, UnbalancedOrMisplacedMarkupIsCaught) {
  std::string out;
  TextWriter writer(&out);
  EXPECT_DEATH(
      {
        MarkupWriter m(writer);
        m.Open("tr");
        m.Close("td");
      },
      "check failed");
  EXPECT_DEATH(
      {
        MarkupWriter m(writer);
        m.Close();
      },
      "check failed");
  // The text has already ended the start tag, so there is no place left for an attribute.
  EXPECT_DEATH(
      {
        MarkupWriter m(writer);
        m.Open("p");
        m.Text("x");
        m.Attribute("id", "late");
      },
      "check failed");
  EXPECT_DEATH(
      {
        MarkupWriter m(writer);
        m.Open("p");
        m.Finish();
      },
      "check failed");
}
#endif

}  // namespace
}  // namespace gibtal
