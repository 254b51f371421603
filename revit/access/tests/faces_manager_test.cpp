/*
 * Tests the face properties on a document with one element, whose stored text can be read back raw
 * or planted by hand. Changes go through test::commit, and the cases cover the exact text,
 * tolerated and unreadable content, and references that must store nothing.
 */
#include "revit/access/storage/faces_manager.h"

#include <gmock/gmock.h>

#include "platform/base/temporaries.h"
#include "platform/host/tests/support.h"
#include "revit/access/storage/entity_schema_manager.h"

namespace Vantel::Revit::OmbrixAPI {
namespace {

using namespace Host;
using ExtensibleStorage::entitySchema;
using testing::ElementsAre;
using testing::Pair;

constexpr ElementId kWall(1);
const Reference kFront{kWall, ElementReferenceType::Surface, 0};
const Reference kBack{kWall, ElementReferenceType::Surface, 1};

class FacesManagerTest : public testing::Test {
 protected:
  void set(const Reference* face, const std::string& name, double value) {
    test::commit(*document, [&] { manager.SetFaceDoubleProperty(*document, face, name, value); });
  }
  FaceProperties get(const Reference* face) { return manager.GetFaceProperties(*document, face); }

  Entity entity() const { return document->GetElement(kWall)->GetEntity(entitySchema()); }
  FieldMap<std::string> storedTexts() const {
    return entity().Get<std::string>("StringProperties");
  }
  // Plants a text, readable or not, without the manager, next to a second key that a later write
  // must keep.
  void storeText(const std::string& text) {
    Entity fresh(entitySchema());
    fresh.Set("StringProperties",
              FieldMap<std::string>{{"FaceProperties", text}, {"other", "kept"}});
    test::commit(*document, [&] { document->GetElement(kWall)->SetEntity(fresh); });
  }

  std::shared_ptr<Document> document = Document::parse(R"({"elements": [{"id": 1}]})");
  const FacesManager& manager = FacesManager::Instance();
};

// The text shows two orders: faces stand as they were first written, back before front, and u
// keeps its place before v although it was set again last.
TEST_F(FacesManagerTest, WritesTheStoredTextAndReadsItFromASavedDocument) {
  set(&kBack, "u", 0.5);
  set(&kBack, "v", 2);
  set(&kFront, "w", 1e23);
  set(&kBack, "u", 0.1);
  const platform::TemporaryFolder folder;
  document->save(folder / "house.json");
  document = Document::open(folder / "house.json");

  EXPECT_THAT(storedTexts(),
              ElementsAre(Pair("FaceProperties",
                               "{\r\n  \"1:1:SURFACE\": [\r\n"
                               "    [\r\n      \"u\",\r\n      0.1\r\n    ],\r\n"
                               "    [\r\n      \"v\",\r\n      2.0\r\n    ]\r\n  ],\r\n"
                               "  \"1:0:SURFACE\": [\r\n"
                               "    [\r\n      \"w\",\r\n      1.0e+23\r\n    ]\r\n  ]\r\n}")));
  EXPECT_THAT(get(&kBack), ElementsAre(Pair("u", 0.1), Pair("v", 2)));
  EXPECT_EQ(manager.GetFacePropertyValue(*document, &kFront, "w"), 1e23);
  EXPECT_EQ(manager.GetFacePropertyValue(*document, &kFront, "u"), std::nullopt);
}

TEST_F(FacesManagerTest, SkipsWhatIsNoPairAndKeepsOtherKeys) {
  // For the front face, the second "a" comes too late, ["b"] and 7 are no pairs, and the name 5
  // becomes "5". The back face holds a 3 instead of an array, which reads as empty.
  storeText(R"({"1:0:SURFACE": [["a", 1], ["a", 2], ["b"], 7, [5, 6]], "1:1:SURFACE": 3})");
  EXPECT_THAT(get(&kFront), ElementsAre(Pair("a", 1), Pair("5", 6)));
  EXPECT_THAT(get(&kBack), ElementsAre());
  set(&kBack, "c", 3);
  EXPECT_THAT(get(&kFront), ElementsAre(Pair("a", 1), Pair("5", 6)));
  EXPECT_THAT(storedTexts(), testing::Contains(Pair("other", "kept")));
}

TEST_F(FacesManagerTest, UnreadableTextIsAnErrorAndIsNotOverwritten) {
  const std::string deep =
      R"({"x": )" + std::string(200'000, '[') + std::string(200'000, ']') + "}";
  // Four ways to fail: broken syntax, an array at the top, a string for a number, and nesting
  // beyond the parser's limit.
  for (const std::string& text :
       std::vector<std::string>{"{", "[]", R"({"1:0:SURFACE": [["a", "1"]]})", deep}) {
    storeText(text);
    EXPECT_THROW(get(&kFront), std::exception);
    EXPECT_THROW(set(&kFront, "b", 1), std::exception);
    // EXPECT_EQ would print both operands on failure, and the deep text has over 400,000
    // characters.
    EXPECT_TRUE(*storedTexts().Find("FaceProperties") == text);
  }
}

TEST_F(FacesManagerTest, StoresOnlyFiniteNumbersOnSurfaces) {
  const Reference edge{kWall, ElementReferenceType::Edge};
  const Reference ownerless{ElementId(99), ElementReferenceType::Surface};
  for (const Reference* reference : std::vector<const Reference*>{nullptr, &edge, &ownerless}) {
    set(reference, "a", 1);
    EXPECT_THAT(get(reference), ElementsAre());
  }
  EXPECT_THROW(set(&kFront, "a", NAN), ArgumentException);
  // Neither the ignored writes nor the throwing one got as far as SetEntity.
  EXPECT_FALSE(entity().IsValid());
}

}  // namespace
}  // namespace Vantel::Revit::OmbrixAPI
