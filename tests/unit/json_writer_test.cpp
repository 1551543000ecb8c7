/*
 * Checks the text that JsonWriter produces: layout, escapes and, in builds with GIBTAL_CHECKS, the
 * stops on misuse. Json runs a lambda against a fresh writer and returns the finished document.
 * The caller gives only keys, values and brackets, while commas, indents and line ends come from
 * the writer.
 */
#include "util/json_writer.h"

#include <gtest/gtest.h>

#include <string>

#include "util/text_writer.h"

namespace gibtal {
namespace {

using Layout = JsonWriter::Layout;

template <typename Write>
std::string Json(Write write) {
  std::string out;
  TextWriter writer(&out);
  JsonWriter json(writer);
  write(json);
  // Finish adds the closing line end, so even a lone string comes out followed by CR LF. It must
  // run before the flush for that to reach out.
  json.Finish();
  writer.Flush();
  return out;
}

TEST(JsonWriter, PlacesCommasAndLineEndsByLayout) {
  EXPECT_EQ(
      "{\r\n"
      "  \"a\": [],\r\n"
      "  \"b\": {},\r\n"
      "  \"c\": [\r\n"
      "    {\"x\": 1, \"y\": null,\r\n"
      "     \"z\": [true, false, -0.0]},\r\n"
      "    [-7]\r\n"
      "  ]\r\n"
      "}\r\n",
      Json([](JsonWriter& json) {
        // Layout::Lines puts each member on its own line, two blanks further in, and the default
        // layout keeps members on one line. An empty array stays [] even with Lines.
        json.BeginObject(Layout::Lines);
        json.Key("a");
        json.BeginArray(Layout::Lines);
        json.EndArray();
        json.Key("b");
        json.BeginObject();
        json.EndObject();
        json.Key("c");
        json.BeginArray(Layout::Lines);
        json.BeginObject();
        json.Key("x");
        json.Int(1);
        json.Key("y");
        json.Null();
        // Wrap breaks the line inside a one-line object: the comma stays at the end, and the next
        // key lines up under the first one, just after the brace.
        json.Wrap();
        json.Key("z");
        json.BeginArray();
        json.Bool(true);
        json.Bool(false);
        // Number takes its text as given, so the sign of -0.0 is kept.
        json.Number("-0.0");
        json.EndArray();
        json.EndObject();
        json.BeginArray();
        json.Int(-7);
        json.EndArray();
        json.EndArray();
        json.EndObject();
      }));
}

TEST(JsonWriter, StringsFromCodePage437Bytes) {
  struct Case {
    std::string bytes;
    const char* json;
  } cases[] = {
      {"Al", "\"Al\""},
      {"\"\\/", "\"\\\"\\\\/\""},
      {"\b\t\n\f\r", "\"\\b\\t\\n\\f\\r\""},
      {std::string("\0\x01\x1f\x7f", 4), "\"\\u0000\\u0001\\u001f\x7f\""},
      {"\x80\xe9\xff\xc9", "\"\xc3\x87\xce\x98\xc2\xa0\xe2\x95\x94\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    EXPECT_EQ(std::string(c.json) + "\r\n", Json([&](JsonWriter& json) { json.String(c.bytes); }));
  }
}

#if defined(GIBTAL_CHECKS)
// A death test runs its block in a child process, so the shared writer is untouched in the parent.
// The four misuses are a value without a key in an object, a key in an array, an array closed as
// an object, and Finish with an array still open.
TEST(JsonWriterDeathTest, MisplacedKeysAndValuesAreCaught) {
  std::string out;
  TextWriter writer(&out);
  EXPECT_DEATH(
      {
        JsonWriter json(writer);
        json.BeginObject();
        json.Int(1);
      },
      "check failed");
  EXPECT_DEATH(
      {
        JsonWriter json(writer);
        json.BeginArray();
        json.Key("a");
      },
      "check failed");
  EXPECT_DEATH(
      {
        JsonWriter json(writer);
        json.BeginArray();
        json.EndObject();
      },
      "check failed");
  EXPECT_DEATH(
      {
        JsonWriter json(writer);
        json.BeginArray();
        json.Finish();
      },
      "check failed");
}
#endif

}  // namespace
}  // namespace gibtal
