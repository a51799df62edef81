/*
 * Fixes the exact behaviour of the JSON code: the printed form of values, the text and position of
 * faults, and how records are filled. The `JsonText` tests go through `parse_json` and the
 * printers, while the `JsonRecord` tests read straight into `Sample` through its `read_json`. Most
 * cases are tables of input and expected text, so a changed message or column shows up here.
 */
#include <limits>

#include "json/reader.h"
#include "json/record.h"
#include "json/writer.h"
#include "sandbox.h"

namespace tarnwick {
namespace {

using TextPairs = std::vector<std::pair<std::string, std::string>>;

// Floats take an exponent below 0.00001 and from 1e16 on. 18446744073709551615 is the largest
// 64-bit integer, and one more turns into a float. Keys come out in byte order, `B` before `b`
// before `é`, and the later of two equal keys wins. A nesting of 128 is still accepted.
TEST(JsonText, WhatIsReadPrintsInOneForm) {
  const TextPairs cases = {
      {"[1.0, 250e0, 0.00001, 0.000009, 2.5e-7]", "[1.0,250.0,0.00001,9e-6,2.5e-7]"},
      {"[1e15, 1e16, 1.2345e20, 1e100]", "[1000000000000000.0,1e+16,1.2345e+20,1e+100]"},
      {"[0, -0, -1, 1e-999, 0.1]", "[0,-0.0,-1,0.0,0.1]"},
      {"[18446744073709551615, 18446744073709551616]",
       "[18446744073709551615,1.8446744073709552e+19]"},
      {R"("\"\\\/\b\f\n\r\t\u0001\u001F\u00e9\ud83c\udfee")", R"("\"\\/\b\f\n\r\t\u0001\u001fé🏮")"},
      {R"( {"é":1, "b":true, "B":null, "b":false} )", R"({"B":null,"b":false,"é":1})"},
      {repeat("[", 128) + repeat("]", 128), repeat("[", 128) + repeat("]", 128)},
  };
  for (const auto& [text, printed] : cases) {
    EXPECT_EQ(parse_json(text).map(to_compact_json), printed);
  }
  // JSON has no way to write infinity.
  EXPECT_EQ(to_compact_json(std::numeric_limits<double>::infinity()), "null");
}

TEST(JsonText, PrettyFormIndentsByTwo) {
  EXPECT_EQ(to_pretty_json(*parse_json(R"({"a":[1,{}],"b":[]})")),
            "{\n  \"a\": [\n    1,\n    {}\n  ],\n  \"b\": []\n}");
}

// Columns count bytes, not characters: an opening quote and `é` make 1 + 2 = 3. A line feed starts
// the next line at column 0. The 100000 brackets must stop at the 129th, before the nesting can
// exhaust the stack.
TEST(JsonText, FaultsTellWhatAndWhere) {
  const TextPairs cases = {
      {"", "EOF while parsing a value at line 1 column 0"},
      {"{", "EOF while parsing an object at line 1 column 1"},
      {"[1\n", "EOF while parsing a list at line 2 column 0"},
      {"[1,", "EOF while parsing a value at line 1 column 3"},
      {"\"é", "EOF while parsing a string at line 1 column 3"},
      {"{\n \"a\" 1}", "expected `:` at line 2 column 6"},
      {"[1 2]", "expected `,` or `]` at line 1 column 4"},
      {R"({"a":1])", "expected `,` or `}` at line 1 column 7"},
      {"nulx", "expected ident at line 1 column 4"},
      {"[,]", "expected value at line 1 column 2"},
      {R"("\x")", "invalid escape at line 1 column 3"},
      {R"("\u12x4")", "invalid escape at line 1 column 7"},
      {"01", "invalid number at line 1 column 2"},
      {"1.e3", "invalid number at line 1 column 3"},
      {"1e999", "number out of range at line 1 column 5"},
      {"\"\xff\"", "invalid unicode code point at line 1 column 3"},
      {"{1:2}", "key must be a string at line 1 column 2"},
      {R"("\udc00")", "lone leading surrogate in hex escape at line 1 column 7"},
      {R"("\ud800x")", "unexpected end of hex escape at line 1 column 8"},
      {"[1,]", "trailing comma at line 1 column 4"},
      {"{} x", "trailing characters at line 1 column 4"},
      {"\"\t\"",
       R"(control character (\u0000-\u001F) found while parsing a string at line 1 column 2)"},
      {repeat("[", 100000), "recursion limit exceeded at line 1 column 129"},
  };
  for (const auto& [text, message] : cases) EXPECT_EQ(error_of(parse_json(text)), message);
}

// Has one field of each kind: `id` is required, `count` may be null, and `tags` may be missing but
// not null.
struct Sample {
  std::string id;
  std::optional<std::uint32_t> count;
  std::vector<std::string> tags;
};

// The order of this list is also the order of the array form, so `["a",2]` gives `id` "a" and
// `count` 2 and leaves `tags` at its default.
Result<void> read_json(JsonReader& reader, Sample& sample) {
  return read_record(
      reader, "Sample",
      {required("id", sample.id), nullable("count", sample.count), defaulted("tags", sample.tags)});
}

// The unknown field `other` is skipped under milder rules: it holds half a surrogate pair and
// 1e999, both of which `parse_json` refuses. Its syntax still counts, as the trailing comma in the
// next test shows.
TEST(JsonRecord, ReadsObjectAndArrayForms) {
  for (const char* text : {R"({"count":2,"other":["\ud800",1e999,{"a":null}],"id":"a"})",
                           R"(["a",2])", R"(["a",2,[]])"}) {
    const auto sample = parse_json_as<Sample>(text);
    ASSERT_TRUE(sample) << sample.error();
    EXPECT_EQ(sample->id, "a");
    EXPECT_EQ(sample->count, 2U);
  }
}

// A wrong scalar is reported at its end, but a wrong sequence before its bracket: `5` at column 7,
// `[]` at column 6. A missing field is noticed at the closing brace. 4294967296 is 2^32, one more
// than a u32 holds.
TEST(JsonRecord, RefusesWhatDoesNotFit) {
  const TextPairs cases = {
      {R"({"count":null })", "missing field `id` at line 1 column 15"},
      {R"({"id":"a","id":"b"})", "duplicate field `id` at line 1 column 14"},
      {R"({"id":5})", "invalid type: integer `5`, expected a string at line 1 column 7"},
      {R"({"id":[]})", "invalid type: sequence, expected a string at line 1 column 6"},
      {R"({"tags":null})", "invalid type: null, expected a sequence at line 1 column 12"},
      {R"({"count":2.5})", "invalid type: floating point `2.5`, expected u32 at line 1 column 12"},
      {R"({"count":-1})", "invalid value: integer `-1`, expected u32 at line 1 column 11"},
      {R"(["a",4294967296])",
       "invalid value: integer `4294967296`, expected u32 at line 1 column 15"},
      {R"("x")", R"(invalid type: string "x", expected struct Sample at line 1 column 3)"},
      {R"(["a"])", "invalid length 1, expected struct Sample with 3 elements at line 1 column 5"},
      {R"(["a",1,[],4])", "trailing characters at line 1 column 11"},
      {R"({"other":[1,]})", "trailing comma at line 1 column 13"},
  };
  for (const auto& [text, message] : cases) {
    EXPECT_EQ(error_of(parse_json_as<Sample>(text)), message);
  }
}

}  // namespace
}  // namespace tarnwick
