// Hint records: the XML reader, the resource path and loading through the state object.

#include "content/hint_data.h"

#include "state/state_fixture.h"

namespace wr::test {
namespace {

// Tests hint records from the XML text up to the lookup by check point. The first half feeds
// strings straight to ParseHintData and looks at the records and the fault text; this helper does
// so for the plain cases and reports the fault if the result is not the expected one. The second
// half writes files into a language folder, starts CommonData in a locale and loads a stage
// through it. Two kinds of failure differ throughout: a document that is not well-formed gives no
// records, while a bad check point keeps those before it.
std::vector<HintData> Parse(const std::string& text, bool expectOk = true) {
  std::vector<HintData> out;
  std::string fault;
  EXPECT_EQ(ParseHintData(text, out, &fault), expectOk) << fault;
  return out;
}

TEST(HintResourcePath, WritesTheStageWithAtLeastTwoDigits) {
  EXPECT_EQ(HintResourcePath(1), "Text/HintStage01");
  EXPECT_EQ(HintResourcePath(6), "Text/HintStage06");
  EXPECT_EQ(HintResourcePath(12), "Text/HintStage12");
  EXPECT_EQ(HintResourcePath(0), "Text/HintStage00");
  // The minus sign does not count towards the two digits, so -1 becomes -01.
  EXPECT_EQ(HintResourcePath(-1), "Text/HintStage-01");
}

TEST(ParseHintData, ReadsRecordsInDocumentOrderNestedOrNot) {
  auto hints = Parse(R"(<Hints>
    <HintData><m_CheckPoint>3</m_CheckPoint><m_Hint1>Look under the mat.</m_Hint1><m_Hint2>The key.</m_Hint2></HintData>
    <Room><Shelf><HintData><m_CheckPoint>7</m_CheckPoint><m_Hint1>nested</m_Hint1></HintData></Shelf></Room>
    <HintData><m_CheckPoint>5</m_CheckPoint><m_Hint3>third</m_Hint3></HintData>
  </Hints>)");
  // The record inside Room and Shelf counts like the others and keeps its place between them, so
  // the search goes through the whole tree and not just the children of the root.
  ASSERT_EQ(hints.size(), 3u);
  EXPECT_EQ(hints[0].m_CheckPoint, 3);
  EXPECT_EQ(hints[0].m_Hint1, "Look under the mat.");
  EXPECT_EQ(hints[0].m_Hint2, "The key.");
  EXPECT_EQ(hints[0].m_Hint3, "");
  EXPECT_EQ(hints[1].m_CheckPoint, 7);
  EXPECT_EQ(hints[1].m_Hint1, "nested");
  EXPECT_EQ(hints[2].m_CheckPoint, 5);
  EXPECT_EQ(hints[2].m_Hint3, "third");
}

TEST(ParseHintData, MissingChildrenKeepDefaultsLaterDuplicatesWinOthersAreIgnored) {
  auto hints = Parse(R"(<r>
    <HintData><m_Hint1>no check point</m_Hint1><Note>ignored</Note></HintData>
    <HintData><m_CheckPoint>1</m_CheckPoint><m_CheckPoint>2</m_CheckPoint><m_Hint1>a</m_Hint1><m_Hint1>b</m_Hint1></HintData>
    <HintData/>
  </r>)");
  // The empty element still makes a record, with check point 0 and empty texts. Within a record
  // the last of two equal children wins: 2 over 1, and b over a.
  ASSERT_EQ(hints.size(), 3u);
  EXPECT_EQ(hints[0].m_CheckPoint, 0);
  EXPECT_EQ(hints[0].m_Hint1, "no check point");
  EXPECT_EQ(hints[1].m_CheckPoint, 2);
  EXPECT_EQ(hints[1].m_Hint1, "b");
  EXPECT_EQ(hints[2].m_CheckPoint, 0);
  EXPECT_EQ(hints[2].m_Hint2, "");
}

TEST(ParseHintData, TextsAreTakenWholeWithTheirLineBreaks) {
  // Hint texts keep their outer spaces and line breaks, unlike check points, where white space
  // around the number is dropped. CDATA lets a text hold a bare < sign.
  auto hints = Parse("<r><HintData><m_Hint1>first line\nsecond line</m_Hint1>"
                     "<m_Hint2>  spaced  </m_Hint2><m_Hint3><![CDATA[a < b]]></m_Hint3></HintData></r>");
  ASSERT_EQ(hints.size(), 1u);
  EXPECT_EQ(hints[0].m_Hint1, "first line\nsecond line");
  EXPECT_EQ(hints[0].m_Hint2, "  spaced  ");
  EXPECT_EQ(hints[0].m_Hint3, "a < b");
}

TEST(ParseHintData, CheckPointsAreSignedDecimalsWithWhiteSpaceAround) {
  struct Case {
    const char* text;
    bool ok;
    int value;
  };
  // 2147483647 is the largest 32-bit signed integer, and one more is refused instead of wrapping.
  // Leading zeros do not mean octal, hexadecimal is not read, and white space may stand around the
  // digits but not between them.
  const Case cases[] = {
      {"4", true, 4},          {" 12 ", true, 12},   {"\n\t7\r\n", true, 7}, {"+3", true, 3},
      {"-2", true, -2},        {"007", true, 7},     {"2147483647", true, 2147483647},
      {"abc", false, 0},       {"", false, 0},       {"3.5", false, 0},      {"1 2", false, 0},
      {"0x10", false, 0},      {"-", false, 0},      {"2147483648", false, 0}, {"99999999999999999999", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.text + "\"");
    std::vector<HintData> out;
    std::string fault;
    bool ok = ParseHintData(std::string("<r><HintData><m_CheckPoint>") + c.text + "</m_CheckPoint></HintData></r>",
                            out, &fault);
    EXPECT_EQ(ok, c.ok);
    if (c.ok) {
      ASSERT_EQ(out.size(), 1u);
      EXPECT_EQ(out[0].m_CheckPoint, c.value);
    } else {
      // The bad value sits in the first and only record, so nothing precedes it that could be
      // kept.
      EXPECT_TRUE(out.empty());
      EXPECT_NE(fault.find("is not an integer"), std::string::npos) << fault;
    }
  }
}

TEST(ParseHintData, StopsAtABadCheckPointKeepingTheRecordsBeforeIt) {
  std::vector<HintData> out;
  std::string fault;
  EXPECT_FALSE(ParseHintData(R"(<r>
    <HintData><m_CheckPoint>1</m_CheckPoint></HintData>
    <HintData><m_CheckPoint>2</m_CheckPoint></HintData>
    <HintData><m_CheckPoint>three</m_CheckPoint></HintData>
    <HintData><m_CheckPoint>4</m_CheckPoint></HintData>
  </r>)", out, &fault));
  // Records 1 and 2 stay, the faulty third is not added, and the valid fourth is never reached.
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[1].m_CheckPoint, 2);
  EXPECT_EQ(fault, "check point \"three\" is not an integer");
}

TEST(ParseHintData, ADocumentThatIsNotWellFormedGivesNoRecordsAndSaysWhere) {
  // The first text begins with a complete record and still yields none, so the whole document has
  // to be found well-formed before any record is taken from it.
  for (const char* text : {"<r><HintData><m_CheckPoint>1</m_CheckPoint></HintData>\n<HintData></r>", "", "just text",
                           "<r><HintData><m_Hint1>a</m_Hint2></HintData></r>"}) {
    SCOPED_TRACE(text);
    std::vector<HintData> out;
    std::string fault;
    EXPECT_FALSE(ParseHintData(text, out, &fault));
    EXPECT_TRUE(out.empty());
    EXPECT_NE(fault.find("not well-formed XML"), std::string::npos) << fault;
  }
}

// A hint file of a few hundred KB nested deeply is refused with its line, before anything walks it;
// nesting within the limit still reads.
TEST(ParseHintData, DeepNestingIsRefusedWithItsLineAndNestingWithinTheLimitReads) {
  auto nested = [](int levels) {
    std::string text = "<r>\n";
    for (int i = 0; i < levels; ++i) text += "<HintData>";
    text += "<m_CheckPoint>5</m_CheckPoint>";
    for (int i = 0; i < levels; ++i) text += "</HintData>";
    return text + "</r>";
  };
  std::vector<HintData> out;
  std::string fault;
  EXPECT_FALSE(ParseHintData(nested(30000), out, &fault));
  EXPECT_TRUE(out.empty());
  EXPECT_NE(fault.find("line 2: elements nested deeper than"), std::string::npos) << fault;

  // Cleared so that a failure below does not print the message of the refused document.
  fault.clear();
  ASSERT_TRUE(ParseHintData(nested(50), out, &fault)) << fault;
  // Every level is a record of its own, outermost first. The check point belongs to the innermost
  // element, so it appears in the last record.
  ASSERT_EQ(out.size(), 50u);
  EXPECT_EQ(out.back().m_CheckPoint, 5);
}

class LoadHintDataTest : public StateFixture {
 protected:
  // Pads the stage as HintResourcePath does, so stage 1 lands in HintStage01.xml. The two must
  // agree, or the loader would not find the file.
  void WriteHints(const std::string& folder, int stage, const std::string& text) {
    WriteFile("Resources/Language/" + folder + "/Text/HintStage" + (stage < 10 ? "0" : "") + std::to_string(stage) +
                  ".xml",
              text);
  }
  // The locale is set before CommonData is made, so its start-up already sees it. A region suffix
  // is allowed: en_GB reads the en folder.
  Ref<CommonData> LaunchIn(const std::string& locale) {
    Device::SetLanguageOverride(locale);
    Ref<CommonData> common = MakeCommon();
    RunFrames(1);
    return common;
  }
};

TEST_F(LoadHintDataTest, LoadsTheStageFileOfTheLanguageAndFindsTheFirstMatchingRecord) {
  WriteHints("en", 1, R"(<HintStage>
    <HintData><m_CheckPoint>3</m_CheckPoint><m_Hint1>first three</m_Hint1></HintData>
    <HintData><m_CheckPoint>5</m_CheckPoint><m_Hint1>five</m_Hint1></HintData>
    <HintData><m_CheckPoint>3</m_CheckPoint><m_Hint1>second three</m_Hint1></HintData>
  </HintStage>)");
  Ref<CommonData> common = LaunchIn("en_GB");
  // Capturing starts after the launch, so the lines checked are those of the load alone.
  LogCapture log;
  common->LoadHintData(1);
  EXPECT_TRUE(log.Lines().empty());
  ASSERT_EQ(common->m_HintList.size(), 3u);
  ASSERT_TRUE(common->GetHintData(5));
  EXPECT_EQ(common->GetHintData(5)->m_Hint1, "five");
  // Two records share check point 3 and the first is returned, the reverse of repeated children
  // inside one record, where the last wins.
  EXPECT_EQ(common->GetHintData(3)->m_Hint1, "first three");
  EXPECT_FALSE(common->GetHintData(4));
}

TEST_F(LoadHintDataTest, LoadingAnotherStageReplacesTheRecords) {
  WriteHints("ko", 1, "<r><HintData><m_CheckPoint>1</m_CheckPoint></HintData></r>");
  WriteHints("ko", 6, "<r><HintData><m_CheckPoint>9</m_CheckPoint></HintData></r>");
  Ref<CommonData> common = LaunchIn("ko_KR");
  common->LoadHintData(1);
  ASSERT_EQ(common->m_HintList.size(), 1u);
  common->LoadHintData(6);
  // Still one record, not two: a load replaces the list and does not append to it.
  ASSERT_EQ(common->m_HintList.size(), 1u);
  EXPECT_EQ(common->m_HintList[0].m_CheckPoint, 9);
  EXPECT_FALSE(common->GetHintData(1));
}

TEST_F(LoadHintDataTest, Utf8WithAByteOrderMarkKeepsJapaneseChineseAndKoreanUnchanged) {
  // The texts are spelled as bytes, so the comparison does not depend on the encoding the compiler
  // assumes for this source. All three scripts go through one file, to show that the reader treats
  // them alike whatever the language folder.
  const std::string ja = "\xE7\x8C\xAB\xE3\x81\xAE\xE4\xB8\x8B\xE3\x82\x92\xE8\xA6\x8B\xE3\x81\xA6";  // 猫の下を見て
  const std::string zh = "\xE7\x9C\x8B\xE7\x9C\x8B\xE7\xAE\xB1\xE5\xAD\x90";                          // 看看箱子
  const std::string ko = "\xEC\x83\x81\xEC\x9E\x90\xEB\xA5\xBC \xEB\xB3\xB4\xEC\x84\xB8\xEC\x9A\x94";   // 상자를 보세요
  WriteHints("ja", 2,
             "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<r><HintData><m_CheckPoint>1</m_CheckPoint><m_Hint1>" +
                 ja + "</m_Hint1><m_Hint2>" + zh + "</m_Hint2><m_Hint3>" + ko + "</m_Hint3></HintData></r>");
  Ref<CommonData> common = LaunchIn("ja_JP");
  LogCapture log;
  common->LoadHintData(2);
  EXPECT_TRUE(log.Lines().empty());
  ASSERT_TRUE(common->GetHintData(1));
  EXPECT_EQ(common->GetHintData(1)->m_Hint1, ja);
  EXPECT_EQ(common->GetHintData(1)->m_Hint2, zh);
  EXPECT_EQ(common->GetHintData(1)->m_Hint3, ko);
}

TEST_F(LoadHintDataTest, AFaultyOrMissingFileGivesOneWarningNamingFileAndFault) {
  struct Case {
    const char* name;
    const char* text;  // null: no file
    const char* fault;
    size_t kept;
  };
  const Case cases[] = {
      {"missing", nullptr, "not found", 0},
      {"not well-formed", "<r><HintData><m_CheckPoint>1</m_CheckPoint></r>", "not well-formed XML (line 1", 0},
      {"non-integer",
       "<r><HintData><m_CheckPoint>1</m_CheckPoint></HintData><HintData><m_CheckPoint>x2</m_CheckPoint></HintData></r>",
       "check point \"x2\" is not an integer", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    // Takes away a file an earlier case may have left; removing one that does not exist is no
    // error. The asset cache is emptied as well, so that the load sees the folder as it is now.
    std::filesystem::remove(m_Assets / "Resources/Language/en/Text/HintStage03.xml");
    Assets::ClearCache();
    if (c.text) WriteHints("en", 3, c.text);
    Ref<CommonData> common = LaunchIn("en");
    // A record from an imagined earlier stage. It must be gone even when the load fails, or the
    // player would get hints for another room.
    common->m_HintList.push_back(HintData{42, "stale", "", ""});
    LogCapture log;
    common->LoadHintData(3);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
    EXPECT_NE(log.Lines()[0].text.find("Language/en/Text/HintStage03"), std::string::npos) << log.Lines()[0].text;
    EXPECT_NE(log.Lines()[0].text.find(c.fault), std::string::npos) << log.Lines()[0].text;
    // Only the non-integer case keeps a record: check point 1 was read before x2 stopped the
    // parser.
    EXPECT_EQ(common->m_HintList.size(), c.kept);
    EXPECT_FALSE(common->GetHintData(42)) << "the previous stage's records are gone";
  }
}

}  // namespace
}  // namespace wr::test
