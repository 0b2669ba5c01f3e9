/*
 * Checks the JSON helpers on top of the library: parsing that reports failure by its result,
 * printing that keeps member order and indents by four spaces, and exact 64-bit integers. Most
 * cases parse a text, print it again and compare the strings, so a change in either direction
 * shows up.
 */
#include "engine/json/Json.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace engine {
namespace {

TEST(Json, Int64ExtremesRoundTripExactly) {
  // A double has 53 bits of precision and would round these, so a pass means they stayed integers
  // throughout.
  for (const char* text : {"9223372036854775807", "-9223372036854775807", "-9223372036854775808"}) {
    auto parsed = ParseJson(std::string("{\"fileTime\": ") + text + "}");
    ASSERT_TRUE(parsed) << text;
    EXPECT_EQ(std::to_string((*parsed)["fileTime"].get<int64_t>()), text);
    EXPECT_EQ(parsed->dump(), std::string("{\"fileTime\":") + text + "}");
  }
  Json record;
  record["max"] = INT64_MAX;
  record["min"] = -INT64_MAX;
  auto back = ParseJson(ToPrettyJson(record));
  ASSERT_TRUE(back);
  EXPECT_EQ((*back)["max"].get<int64_t>(), INT64_MAX);
  EXPECT_EQ((*back)["min"].get<int64_t>(), -INT64_MAX);
}

TEST(Json, MembersKeepTheirOrder) {
  auto parsed = ParseJson(R"({"zeta": 1, "alpha": 2, "mid": {"b": 1, "a": 2}})");
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->dump(), R"({"zeta":1,"alpha":2,"mid":{"b":1,"a":2}})");

  Json built;
  built["weapons"] = Json::array();
  built["coins"] = 5;
  built["applesCount"] = 0;
  EXPECT_EQ(built.dump(), R"({"weapons":[],"coins":5,"applesCount":0})");
}

TEST(Json, PrettyPrintPutsOneMemberPerLine) {
  auto value = ParseJson(R"({"name": "knife", "ids": [1, 2], "empty": {}, "none": [], "nested": {"on": true, "x": 0.5}})");
  ASSERT_TRUE(value);
  EXPECT_EQ(ToPrettyJson(*value),
            "{\n"
            "    \"name\": \"knife\",\n"
            "    \"ids\": [\n"
            "        1,\n"
            "        2\n"
            "    ],\n"
            "    \"empty\": {},\n"
            "    \"none\": [],\n"
            "    \"nested\": {\n"
            "        \"on\": true,\n"
            "        \"x\": 0.5\n"
            "    }\n"
            "}");
}

TEST(Json, BadTextGivesAReasonInsteadOfThrowing) {
  // The error pointer is optional, so each text is parsed with and without it. Complete JSON
  // followed by more text counts as bad too.
  for (const char* text : {"", "{", "[1,]", "{\"a\": 1} trailing", "nul", "{'a': 1}", "{\"a\" 1}"}) {
    std::string error;
    EXPECT_FALSE(ParseJson(text, &error)) << text;
    EXPECT_FALSE(error.empty()) << text;
    EXPECT_FALSE(ParseJson(text)) << text;
  }
}

TEST(Json, InvalidUtf8IsReplacedWhenPrinting) {
  // The literal is split because b is a hex digit and would otherwise join the escape. The stray
  // byte prints as U+FFFD, EF BF BD in UTF-8.
  Json value = std::string("a\xff" "b");
  EXPECT_EQ(ToPrettyJson(value), "\"a\xEF\xBF\xBD" "b\"");
}

}  // namespace
}  // namespace engine
