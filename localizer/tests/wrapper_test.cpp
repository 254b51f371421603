/*
 * Runs the wrapper classes against real dictionary files in a temporary folder and compares the
 * message boxes they raise. The dictionary files start with different ids and hold different texts
 * for the key K, so a look-up reveals which file was loaded last. Taking the boxes between steps
 * ties each message to the call that caused it.
 */
#include <stdexcept>

#include "localizer/dictionaries/value_dictionaries.h"
#include "localizer/tests/localizer_test.h"
#include "localizer/wrapper/double.h"
#include "localizer/wrapper/localizer.h"
#include "platform/base/tests/message_boxes.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using VantelLibs::Double;
using VantelLibs::Localizer;

auto box(const std::string& textStart) {
  return testing::Pair("App:Vantel_Localizer", testing::StartsWith(textStart));
}

class LocalizerWrapper : public LocalizerTest {
 protected:
  LocalizerWrapper() { Localizer::Init(L"App", dir_); }

  platform::test::MessageBoxes boxes_;
};

TEST_F(LocalizerWrapper, SearchesTheBaseFolderAndThenItsLanguageFolder) {
  write("both", "a\nK base");
  write("LANG/both", "b\nK nested");
  write("LANG/nested", "c\nK only nested");
  write("faulty", "d\nK 1\nK 2");
  write("LANG/faulty", "e\nK second try");
  EXPECT_TRUE(Localizer::Init(L"App", dir_ + L"/LANG"));

  EXPECT_TRUE(Localizer::InitDict(L"both"));
  EXPECT_EQ(Localizer::LANG(L"K"), L"base");
  EXPECT_TRUE(Localizer::InitDict(L"nested"));
  EXPECT_EQ(Localizer::stdLANG(L"K"), L"only nested");
  EXPECT_THAT(boxes_.take(), IsEmpty());

  // The repeated key in the base file leaves one message, so its load returns 1 and the search
  // goes on to "LANG". The second load also counts that older message, but any result from 0 up is
  // a success, and "e" is now current.
  EXPECT_TRUE(Localizer::InitDict(L"faulty"));
  EXPECT_THAT(Localizer::GetErrs(), IsEmpty());
  EXPECT_EQ(Localizer::LANG(L"K"), L"second try");
  EXPECT_THAT(boxes_.take(), ElementsAre(box("EL101.")));
}

TEST_F(LocalizerWrapper, FallsBackToTheDefaultDictionary) {
  EXPECT_FALSE(Localizer::InitDict(L"none"));
  EXPECT_THAT(boxes_.take(), ElementsAre(box("EL202. Failed to initialize any dictionary. The "
                                             "default dictionary is missing or corrupted.")));

  // Both a message from the default file and the notice about the fallback are expected, in that
  // order.
  write("LANG/lang.text", "en\nK default\nK again");
  EXPECT_TRUE(Localizer::InitDict(L"none"));
  EXPECT_EQ(Localizer::LANG(L"K"), L"default");
  EXPECT_THAT(
      boxes_.take(),
      ElementsAre(box("EL101."),
                  box("EL201. Failed to initialize dictionary. The default dictionary is used")));

  write("lang.text", "base\nK 1\nK 2");
  EXPECT_TRUE(Localizer::InitDict());
  EXPECT_THAT(boxes_.take(), IsEmpty());
  // This has to come before the look-up, because LANG clears the error list.
  EXPECT_EQ(Localizer::GetErrs().size(), 1);
  EXPECT_EQ(Localizer::LANG(L"K"), L"1");
}

TEST_F(LocalizerWrapper, ShowsOnlyFreshMessagesAndAtMostFive) {
  // Seven keys given twice make seven different messages, of which five are shown. Only A has a
  // text.
  const std::string keys = "A a\nB\nC\nD\nE\nF\nG\n";
  write("twice", "en\n" + keys + keys);
  EXPECT_TRUE(Localizer::InitDict(L"twice"));
  EXPECT_EQ(boxes_.take().size(), 5);

  EXPECT_EQ(Localizer::LANG(L"missing"), L"");
  Localizer::UseDict(L"de");
  // B is a known key with an empty text: LANG does try to show errors, but the list holds none.
  // The failed UseDict left "en" current.
  EXPECT_EQ(Localizer::LANG(L"B"), L"");
  Localizer::UseDict(L"en");
  EXPECT_THAT(boxes_.take(), ElementsAre(box("EL121. Key not found"), box("EL112.")));
}

TEST_F(LocalizerWrapper, PassesValuesAndTheirErrorsThrough) {
  write("lang-val.text", "en English");
  write("LANG/de-val.txt", "de Deutsch");
  EXPECT_EQ(Double::Init(dir_), 0);
  EXPECT_EQ(Double::Init(dir_, L"de"), 0);
  EXPECT_EQ(verbosk::valueDictionaries().byId.size(), 2);

  const Double meters(100, 1, 0, L"meter");
  const Double inches(1000, 1, 0, 10002);
  // 1000 in are 25.4 m, so the sum doubled is 250.8 and rounds to 251; the difference halved is
  // 37.3 and prints as 37.
  EXPECT_EQ(meters.op_Addition(inches).op_Multiply(2).Return(), 251);
  EXPECT_EQ(meters.op_Subtraction(inches).op_Division(2).ToString(), L"37");
  EXPECT_TRUE(meters.op_GreaterThan(inches) && inches.op_LessThan(meters));
  EXPECT_TRUE(meters.op_Equality(meters) && !meters.op_Equality(inches));
  EXPECT_THROW(meters.op_Addition(Double(1, 0, 0, L"K")), std::invalid_argument);
}

}  // namespace
