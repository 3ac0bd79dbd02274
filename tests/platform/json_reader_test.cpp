// The quick JSON reader builds the full parser's document (value types included) or leaves the
// text to it; through ParseJsonWithinLimits a file reads the same either way.

#include <gtest/gtest.h>

#include "platform/content_limits.h"
#include "platform/json_reader.h"

namespace wr {
namespace {

using nlohmann::json;

TEST(JsonReaderTest, BuildsTheFullParsersDocumentWithItsValueTypes) {
  struct Case {
    const char* text;
    json::value_t type;
  };
  const Case cases[] = {
      {"0", json::value_t::number_unsigned},
      {"18446744073709551615", json::value_t::number_unsigned},
      {"-0", json::value_t::number_integer},
      {"-9223372036854775808", json::value_t::number_integer},
      {"-0.0", json::value_t::number_float},
      {"1e2", json::value_t::number_float},
      {"-12.5E-3", json::value_t::number_float},
      {"1e-400", json::value_t::number_float},  // underflows to zero, as the full parser has it
      {"\"a\\\"b\\\\c\\/d\\b\\f\\n\\r\\t\xc3\xa9\xe3\x81\x82\xf0\x9f\x90\x88\x7f\"", json::value_t::string},
      {" [ true , false , null , [ ] , { } ] ", json::value_t::array},
      {"{\"b\": {\"x\": [1, 2.5]}, \"a\": 1, \"a\": \"last\"}", json::value_t::object},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    json quick;
    ASSERT_TRUE(ReadPlainJson(c.text, quick, kMaxJsonDepth));
    EXPECT_EQ(quick.type(), c.type);
    EXPECT_EQ(quick.dump(), json::parse(c.text).dump());
  }
  json doc;
  ASSERT_TRUE(ReadPlainJson("{\"a\": 1, \"a\": \"last\"}", doc, kMaxJsonDepth));
  EXPECT_EQ(doc["a"], "last") << "a key given twice keeps its last value";
}

TEST(JsonReaderTest, LeavesWhatItDoesNotTakeToTheFullParser) {
  struct Case {
    std::string text;
    bool valid;  // within the limits
  };
  const Case cases[] = {
      // Valid, but the full parser's: an escape the quick one does not decode, a byte order mark,
      // integers past 64 bits.
      {"\"\\u00e9\"", true}, {"\xef\xbb\xbf{}", true}, {"18446744073709551616", true}, {"-9223372036854775809", true},
      // Faults: the full parser names them.
      {"", false}, {"01", false}, {"1.", false}, {".5", false}, {"-", false}, {"[1,]", false}, {"{\"a\":1,}", false},
      {"{\"a\" 1}", false}, {"[1 2]", false}, {"\"abc", false}, {"tru", false}, {"[] x", false}, {"\"\x01\"", false},
      {"\"\\x\"", false}, {"\"\xc0\x80\"", false}, {"\"\xed\xa0\x80\"", false}, {"\"\xf4\x90\x80\x80\"", false},
      {"\"\xe3\x81\"", false}, {"1e400", false}, {"{1: 2}", false},
      {std::string(kMaxJsonDepth + 1, '[') + "1" + std::string(kMaxJsonDepth + 1, ']'), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 40));
    json doc = "stale";
    EXPECT_FALSE(ReadPlainJson(c.text, doc, kMaxJsonDepth));
    EXPECT_TRUE(doc.is_null());
    json viaLimits;
    std::string error;
    ASSERT_EQ(ParseJsonWithinLimits(c.text, viaLimits, error), c.valid) << error;
    if (c.valid) {
      EXPECT_EQ(viaLimits.dump(), json::parse(c.text).dump());
    }
  }
}

}  // namespace
}  // namespace wr
