/*
 * Checks the text and the unit dictionaries by loading small files and comparing return codes,
 * texts and messages. Text dictionaries are reached through calls such as LoadDict, UseLang and
 * LANG, unit dictionaries through Init0, Init and LoadValueDict. takeErrors also empties the error
 * list, so later checks start from zero.
 */
#include "localizer/dictionaries/value_dictionaries.h"
#include "localizer/tests/localizer_test.h"
#include "platform/base/tests/support.h"

namespace {

using testing::ElementsAre;
using testing::FieldsAre;
using testing::IsEmpty;
using testing::Pair;
using verbosk::valueDictionaries;

class Dictionaries : public LocalizerTest {
 protected:
  // Reuses one file name, so a problem repeated in a later load gives the same message and is
  // listed once.
  int load(const std::string& text) {
    write("words", text);
    return LoadDict(dir_.c_str(), L"words");
  }

  std::wstring inFile(const std::wstring& name) { return L"\nDictionary: " + dir_ + L"/" + name; }
};

TEST_F(Dictionaries, SplitLinesIntoKeyAndText) {
  EXPECT_EQ(load("ru Русский\r\nA \t Привет,  мир // ! \t\r\n\r\n\nBARE\r\n\tno key\nLAST\tend"),
            0);
  EXPECT_EQ(UseLang(L"ru"), 0);
  // Blanks inside the text stay, and so does "//", which starts a comment only in the unit
  // dictionaries.
  EXPECT_STREQ(LANG(L"A"), L"Привет,  мир // !");
  EXPECT_STREQ(LANG(L"BARE"), L"");
  // The line starts with a tab, so its key is empty.
  EXPECT_STREQ(LANG(L""), L"no key");
  EXPECT_STREQ(LANG(L"LAST"), L"end");
  EXPECT_THAT(takeErrors(), IsEmpty());
}

TEST_F(Dictionaries, MergeByIdAndKeepTheFirstText) {
  EXPECT_EQ(load("ru\r\nA first\nA second"), 1);
  const wchar_t* first = LANG(L"A");
  // This file has no problem of its own; the 1 is the message left from the load before.
  EXPECT_EQ(load("en\nA english"), 1);
  // An empty file has no heading, so "en" stays current for the next lookup.
  EXPECT_EQ(load(""), 1);
  EXPECT_STREQ(LANG(L"A"), L"english");
  // The second rejection of A repeats the stored message word for word, and the count stays at 1.
  EXPECT_EQ(load("ru\nA third\nB new"), 1);
  EXPECT_STREQ(LANG(L"B"), L"new");
  // Compares addresses, not characters: a text handed out earlier must survive later loads.
  EXPECT_EQ(LANG(L"A"), first);
  EXPECT_STREQ(first, L"first");
  EXPECT_THAT(takeErrors(),
              ElementsAre(L"EL101. Key already declared.\nKey: A" + inFile(L"words")));
}

TEST_F(Dictionaries, ReportEachProblemOnce) {
  EXPECT_STREQ(GetErr(0), L"");
  EXPECT_STREQ(LANG(L"A"), L"");
  const wchar_t* first = GetErr(0);
  EXPECT_EQ(LoadDict(dir_.c_str(), L"none"), -2);
  // The byte order mark becomes part of the id here. "ru" is therefore unknown to UseLang, whose
  // failure leaves the marked dictionary current for the lookups of B.
  load("\uFEFFru\nA text");
  EXPECT_EQ(UseLang(L"ru"), -1);
  EXPECT_STREQ(LANG(L"B"), L"");
  EXPECT_STREQ(LANG(L"B"), L"");

  // The first message must keep its address while others are added.
  EXPECT_EQ(GetErr(0), first);
  // There are four messages, so -1, 4 and 1000 lie outside and give the last one.
  for (const int outside : {-1, 4, 1000}) EXPECT_EQ(GetErr(outside), GetErr(3));
  EXPECT_THAT(takeErrors(),
              ElementsAre(L"EL121. Dictionary not found\nDictionary id: ",
                          L"EL111. Dictionary file not found" + inFile(L"none"),
                          L"EL112. Dictionary not found\nDictionary id: ru",
                          L"EL121. Key not found in dictionary\nKey: B\nDictionary id: \uFEFFru"));
  // The same problem was reported before, but counts as new once the list has been emptied.
  LANG(L"B");
  EXPECT_EQ(GetErrsCount(), 1);
}

TEST_F(Dictionaries, AFailureWhileLoadingBecomesAMessage) {
  verbosk::MessageList messages;
  const auto exhaust = [](const auto&) -> int { throw std::bad_alloc(); };
  // No file "big" is written, yet the loader is still called, and its exception becomes the
  // message.
  EXPECT_EQ(verbosk::loadDictionaryFile(dir_, L"big", messages, exhaust), -1);
  EXPECT_EQ(messages.at(0), L"EL111. Dictionary loading error" + inFile(L"big"));
}

TEST_F(Dictionaries, StartUpLoadsUnitNamesAndKeepsTheirMessagesApart) {
  // SplitFields treats the byte order mark as a blank, so the id is plain "ru". "10002 in" lacks
  // its third field and is reported, while the second 10001 is ignored without a message.
  write("lang-val.text", "\uFEFFru Русский\r\n10001 м метр\r\n\r\n10002 in\r\n10001 x later\r\n");
  write("LANG/ru-val.txt", "ru Russian\n20001x\tм2 кв. метр// area");
  // The heading has no language name, so the file is rejected as a whole and "de" does not appear
  // in the store, though Init still returns 0.
  write("LANG/de-val.txt", "de\n10001 m Meter");
  EXPECT_EQ(Init0(dir_.c_str()), 0);
  EXPECT_EQ(Init(dir_.c_str(), L"ru"), 0);
  EXPECT_EQ(Init(dir_.c_str(), L"de"), 0);
  EXPECT_EQ(verbosk::LoadValueDict(dir_, L"none"), -2);
  EXPECT_THAT(takeErrors(), IsEmpty());

  EXPECT_THAT(valueDictionaries().byId,
              ElementsAre(Pair(L"ru", ElementsAre(Pair(10001, FieldsAre(L"м", L"метр")),
                                                  Pair(20001, FieldsAre(L"м2", L"кв. метр"))))));
  const verbosk::MessageList& messages = valueDictionaries().messages;
  // One for the incomplete line, one for the German file and one for the file "none".
  EXPECT_EQ(messages.count(), 3);
  EXPECT_EQ(messages.at(0),
            L"EV101. Error parse string.\nString: 10002 in" + inFile(L"lang-val.text"));
  EXPECT_EQ(messages.at(1),
            L"EV111. Dictionary file not found or corrupted" + inFile(L"LANG/de-val.txt"));
}

// One text serves as both kinds of dictionary.
TEST_F(Dictionaries, SurviveMutatedFiles) {
  // The long number exceeds the range of int, and the last line has a character outside the Basic
  // Multilingual Plane.
  const std::string valid =
      "ru Русский\r\n10001 м метр // длина\r\n\n99999999999999999999\tx y\nKEY \U0001F600";
  // The fixed seed makes a failing round repeatable.
  std::mt19937 random(3);
  for (int i = 0; i < 2000; ++i) {
    const int messageCount = load(platform::test::mutate(valid, random));
    // The two agree only because takeErrors empties the list in each round.
    ASSERT_EQ(messageCount, std::ssize(takeErrors()));
    // A mutation may spoil the heading, which gives -2, but -1 would mean that an exception was
    // thrown.
    ASSERT_THAT(verbosk::LoadValueDict(dir_, L"words"), testing::AnyOf(0, -2));
  }
}

}  // namespace
