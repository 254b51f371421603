// What cannot be reached, or not at will, through the panel.

#include <gmock/gmock.h>

#include "platform/base/files.h"
#include "platform/base/listing.h"
#include "platform/base/temporaries.h"
#include "revit/addin/requests/camera_frame.h"
#include "revit/addin/support/folders.h"
#include "revit/addin/support/output_names.h"
#include "revit/addin/support/pictures.h"
#include "revit/addin/support/string_utils.h"
#include "revit/addin/texts/localizer.h"
#include "revit/addin/texts/string_constants.h"

namespace Lumivar {
namespace {

using testing::ElementsAre;
using testing::Pair;
using VantelPlugins::LocaleUtils::LanguageDict;
using VantelPlugins::LocaleUtils::Localizer;

LanguageDict readDictionary(std::string_view bytes) {
  // Gone on return, so the dictionary must have taken in the whole file by the end of `Read`.
  const platform::TemporaryFolder folder;
  platform::writeFile(folder / "lang.text", bytes);
  LanguageDict dictionary;
  EXPECT_TRUE(dictionary.Read(folder / "lang.text"));
  return dictionary;
}

TEST(AddInDictionary, ReadsKeysAndTextsLineByLine) {
  // Lines end in CR, LF or both. Blanks before the code or a key are skipped, and the name is one
  // word, so "und mehr" is dropped. A text loses its outer blanks but keeps the inner ones. A key
  // without a text is dropped, and of two lines for "A" the first holds.
  const LanguageDict dictionary =
      readDictionary(" de Deutsch und mehr\r\n\r\n  A   eins  zwei  \rB\tdrei\nALONE\nA again");
  EXPECT_EQ(dictionary.getCode(), "de");
  EXPECT_EQ(dictionary.getName(), "Deutsch");
  EXPECT_THAT(dictionary.getDict(), ElementsAre(Pair("A", "eins  zwei"), Pair("B", "drei")));
  EXPECT_FALSE(LanguageDict().Read("/no/such/file"));
}

TEST(AddInDictionary, ReadsTheFirstLineInEachEncoding) {
  using namespace std::string_view_literals;
  // A code without a name after it is not taken. Two blanks between them give an empty name. The
  // last three cases start with the byte order marks of UTF-8 and of both orders of UTF-16, and
  // the `sv` suffix keeps the NULs at which a plain literal would end.
  const std::array<std::string_view, 3> cases[] = {{"", "", ""},
                                                   {"ru\nA b", "", ""},
                                                   {"ru  Russian", "ru", ""},
                                                   {"\xEF\xBB\xBFru Я", "ru", "Я"},
                                                   {"\xFF\xFEr\0u\0 \0\x2F\x04"sv, "ru", "Я"},
                                                   {"\xFE\xFF\0r\0u\0 \x04\x2F"sv, "ru", "Я"}};
  for (const auto& [bytes, code, name] : cases) {
    const LanguageDict dictionary = readDictionary(bytes);
    EXPECT_EQ(dictionary.getCode(), code) << bytes;
    EXPECT_EQ(dictionary.getName(), name) << bytes;
  }
}

TEST(AddInDictionary, SwitchesBetweenThoseOfTheLanguageFolder) {
  const platform::TemporaryFolder folder;
  EXPECT_FALSE(Localizer::Init(folder.path()));
  // Without a dictionary the key itself comes back.
  EXPECT_EQ(Localizer::LOC("EAST_LABEL"), "EAST_LABEL");

  std::filesystem::create_directory(folder / "lang");
  // "a.md" is passed over for its extension, while "b.TXT" is read in spite of its capitals.
  // "c.txt" repeats the code "ru" and is ignored.
  platform::writeFile(folder / "lang/a.md", "en English\nEAST_LABEL never");
  platform::writeFile(folder / "lang/b.TXT", "ru Русский\nEAST_LABEL В");
  platform::writeFile(folder / "lang/c.txt", "ru Again\nEAST_LABEL never");
  platform::writeFile(folder / "lang/d.txt", "de Deutsch\nEAST_LABEL O");
  platform::writeFile(folder / "lang/e.txt", "es Español");
  ASSERT_TRUE(Localizer::Init(folder.path()));
  EXPECT_EQ(Localizer::LOC("EAST_LABEL"), "В");

  // The order matters, since an unknown language leaves the last one in force: "Again" and "en"
  // belong to the files passed over and keep the German "O". A language is found by name or by
  // code. Spanish lacks the label, which then falls back to the built-in "E" and not to the text
  // before it.
  const std::pair<const char*, const char*> steps[] = {
      {"Deutsch", "O"}, {"Again", "O"}, {"en", "O"}, {"ru", "В"}, {"es", "E"}};
  for (const auto& [language, east] : steps) {
    StringConstants::Localize(language);
    EXPECT_EQ(StringConstants::EAST_LABEL, east) << language;
  }
}

TEST(AddInOutputNames, FitAnyNameIntoAFileName) {
  EXPECT_EQ(toFileName("Двор & сад (1)"), "Двор & сад (1)");
  // The NUL is added as a character, since a literal would end at it. It becomes an underscore
  // like the rest.
  EXPECT_EQ(toFileName(std::string("/a\\b:<>|?*\"\n") + '\0'), "_a_b_________");

  // After the one-byte "x" each letter takes two bytes, 401 in all, so a cut made without regard
  // to characters could split a letter.
  std::string longName = "x";
  for (int letter = 0; letter < 200; ++letter) longName += "я";
  const std::string cut = toFileName(longName);
  EXPECT_THAT(cut, testing::EndsWith("я"));
  // A file name may have 255 bytes. The longest ending here takes 23, which leaves 232 for the
  // name.
  EXPECT_LE((cut + "_240303_140509(999).svg").size(), 255u);
  // A page must still be matched to its point by the full name, though its file holds just the
  // start of it.
  EXPECT_TRUE(namesPoint(cut + "_240303_140509.svg", longName));
  // The search must go on past "Camera-10", where the digit after the match rules it out.
  EXPECT_TRUE(namesPoint("Camera-10 and Camera-1.svg", "Camera-1"));
}

TEST(AddInOutputNames, SkipWhatExistsOrIsClaimedAndLeaveNothingBehind) {
  const platform::TemporaryFolder folder;
  platform::writeFile(folder / "a.b.pdf", "old");
  platform::writeFile(folder / "a.b(1).ico", "old");
  {
    const BaseNameClaim written(folder.path(), "a.b");
    // Made while the first claim is alive and has written nothing, so the claim alone must keep
    // "a.b(2)" taken.
    const BaseNameClaim failed(folder.path(), "a.b");
    EXPECT_EQ(written.name(), "a.b(2)");
    EXPECT_EQ(failed.name(), "a.b(3)");
    // A claim must not show up as an icon that is not yet there.
    EXPECT_FALSE(std::filesystem::exists(folder / "a.b(2).ico"));
    platform::writeFile(folder / "a.b(2).ico", "new");
  }
  // Both claims have ended: the file written under the first stays, and the second leaves no
  // trace.
  EXPECT_THAT(listFiles(folder.path()),
              ElementsAre(folder / "a.b(1).ico", folder / "a.b(2).ico", folder / "a.b.pdf"));
  EXPECT_THROW(BaseNameClaim(folder / "gone", "a"), std::system_error);
  // A folder whose name is longer than the system reads is given by its start.
  std::string deep = folder.path();
  while (deep.size() < 5000) deep += "/d";
  EXPECT_THAT([&] { BaseNameClaim(deep, "a"); },
              testing::ThrowsMessage<std::system_error>(testing::AllOf(
                  testing::HasSubstr("…: File name too long"), testing::SizeIs(testing::Lt(200)))));
}

TEST(AddInPictures, ARefusalHoldsUntilTheFileChanges) {
  const platform::TemporaryFolder folder;
  RefusedPictures refused;
  int loads = 0;
  const auto check = [&](const std::string& name, std::optional<std::string> outcome) {
    // Counts the calls of the loader, so that an answer from memory can be told from a fresh try.
    return refused.check(folder / name, [&] {
      ++loads;
      return outcome;
    });
  };
  platform::writeFile(folder / "slow.svg", "<svg>");
  platform::writeFile(folder / "whole.png", "png");
  EXPECT_EQ(check("slow.svg", "too slow"), "too slow");
  // The loader would now accept the picture, but the remembered refusal answers in its place.
  EXPECT_EQ(check("slow.svg", std::nullopt), "too slow");
  EXPECT_EQ(loads, 1);
  // A picture that is not refused, one that is missing and one that is changed are tried again.
  EXPECT_EQ(check("whole.png", std::nullopt), std::nullopt);
  EXPECT_EQ(check("whole.png", "damaged"), "damaged");
  EXPECT_EQ(check("missing.png", "gone"), "gone");
  EXPECT_EQ(check("missing.png", "gone"), "gone");
  platform::writeFile(folder / "slow.svg", "<svg/>");
  EXPECT_EQ(check("slow.svg", std::nullopt), std::nullopt);
  platform::writeFile(folder / "slow.svg", "<svg>");
  // An explicit time makes the file differ from the one first refused, whose content and size it
  // has again, even where the clock is too coarse to tell the two writes apart.
  std::filesystem::last_write_time(folder / "slow.svg", {});
  EXPECT_EQ(check("slow.svg", "still slow"), "still slow");
  // Three loads for slow.svg, two for whole.png and two for missing.png.
  EXPECT_EQ(loads, 7);
}

TEST(AddInStringUtils, NumbersAFileNameThatIsTaken) {
  const platform::TemporaryFolder folder;
  for (const char* expected : {"a.svg", "a(1).svg", "a(2).svg"}) {
    const std::string path = VantelPlugins::Utils::StringUtils::GetUniqueFilename(folder / "a.svg");
    EXPECT_EQ(path, folder / expected);
    // Takes the name just given, so that the next pass has to count one further.
    platform::writeFile(path, "");
  }
}

TEST(AddInCameraFrame, StandsUprightOrSnapsToTheVertical) {
  struct Case {
    Host::XYZ normal;
    double faceAngle;
    CameraFrame expected;
  };
  // The normal {0.6, 0, 0.8} is 0.6435 radians from the vertical: within a `faceAngle` of 0.7 it
  // snaps to it, at 0.6 it stays. Its `viewUp` is then the vertical less its part along the
  // normal, {0, 0, 1} - 0.8 * {0.6, 0, 0.8} = {-0.48, 0, 0.36}, which is not of unit length.
  const Case cases[] = {{{1, 0, 0}, 0, {{1, 0, 0}, {0, 0, 1}}},
                        {{0, 0, -1}, 0, {{0, 0, -1}, {0, -1, 0}}},
                        {{0.6, 0, 0.8}, 0.7, {{0, 0, 1}, {0, 1, 0}}},
                        {{0.6, 0, 0.8}, 0.6, {{0.6, 0, 0.8}, {-0.48, 0, 0.36}}}};
  for (const auto& [normal, faceAngle, expected] : cases) {
    const CameraFrame frame = cameraFrameAlong(normal, faceAngle);
    EXPECT_TRUE(frame.direction.IsAlmostEqualTo(expected.direction)) << normal.Z << faceAngle;
    EXPECT_TRUE(frame.viewUp.IsAlmostEqualTo(expected.viewUp)) << normal.Z << faceAngle;
  }
}

}  // namespace
}  // namespace Lumivar
