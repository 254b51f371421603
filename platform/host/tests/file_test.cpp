/*
 * Checks reading and saving documents as JSON text. One long text is the base of many tests: it is
 * saved and read back, altered in one place to bring about a particular error, and damaged at
 * random. Other tests cover what lies around the text, such as the kind and size of a file, a
 * failing save and the schemas that outlive the document which brought them in. Errors are
 * compared by their message, which names the file and mostly the place in it.
 */
#include <gmock/gmock.h>
#include <sys/stat.h>

#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include <fstream>
#include <numbers>

#include "platform/base/files.h"
#include "platform/base/temporaries.h"
#include "platform/base/tests/support.h"
#include "platform/host/file/document_file.h"
#include "platform/host/tests/support.h"
#include "platform/host/ui/display.h"

namespace Host::test {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;
using namespace std::string_literals;

// Every key of the format, with the defaults that saving spells out.
constexpr const char* kEverything = R"({
  "title": "Hof \"Süd\"",
  "site": {"name": "Lima", "latitude": -12.05, "longitude": -77.0428},
  "highestId": 20,
  "activeView": 7,
  "schemas": [{"guid": "11111111-2222-3333-4444-555555555555", "name": "Notes", "vendor": "Us", "fields": [
    {"name": "B", "type": "bool"}, {"name": "I", "type": "int"}, {"name": "S", "type": "string"},
    {"name": "D", "type": "double", "spec": "custom"}]}],
  "materials": [{"id": 1, "name": "Glass", "color": [1, 2, 255], "transparency": 70}],
  "styles": [{"id": 2, "name": "Axis", "category": -2000051, "color": [9, 8, 7], "weight": 3}],
  "elements": [
    {"id": 9, "name": "Wall", "comments": "two\nlines", "solids": [{"faces": [
      {"material": 1, "loops": [[[0, 0, 0], [4, 0, 0], [4, 4, 0]], [[2, 1, 0], [3, 1, 0]]],
       "arcs": [{"loop": 1, "edge": 0, "through": [2.5, 1.5, 0]}]}]}]},
    {"id": 3, "name": "Marker", "pinned": true, "entities": [
      {"schema": "11111111-2222-3333-4444-555555555555", "fields": {"B": {"on": true},
       "I": {"z": -2147483648, "a": 1}, "S": {"": "\u0000"}, "D": {"x": 0.30000000000000004, "y": 1e-300}}}],
     "kind": "directShape", "category": -2000151, "solids": [], "geometry": [
      {"curve": {"style": 2, "start": [0, 0, 0], "end": [0, 0, 7]}},
      {"mesh": {"material": 1, "vertices": [[0, 0, 0], [1, 0, 0], [0, 1, 0]], "triangles": [[2, 0, 1]]}},
      {"curve": {"start": [1, 0, 0], "end": [-1, 0, 0], "through": [0, 1, 0]}},
      {"solid": {"faces": []}},
      {"instance": {"origin": [1, 2, 3], "x": [0, 1, 0], "y": [1, 0, 0], "z": [0, 0, 1], "solids": [],
                    "geometry": [{"face": {"loops": [[[0, 0, 0], [1, 0, 0], [0, 1, 0]]]}}]}}]},
    {"id": 4, "name": "Wall type", "kind": "type"},
    {"id": 5, "name": "Room"}],
  "views": [
    {"id": 6, "name": "Plan", "kind": "drawing"},
    {"id": 7, "name": "Overview", "kind": "3d", "hidden": [5], "overrides": [
      {"element": 9, "lineColor": [1, 1, 1], "lineWeight": 4, "surfaceColor": [2, 2, 2], "transparency": 10}]}]
})";

TEST(DocumentFile, SmallestFormOpensWithOne3dView) {
  // The id is the largest signed 32-bit number, so the view that is added cannot just take the
  // next one up. The file has angles in degrees and the site gives radians: 45 becomes pi / 4.
  const auto document = Document::parse(R"({
    "title": "One wall", "site": {"name": "Berlin", "latitude": 45, "longitude": -90},
    "materials": [{"id": 1, "name": "Brick", "color": [170, 90, 70], "transparency": 0}],
    "elements": [{"id": 2147483647, "name": "Wall", "solids": [
      {"faces": [{"material": 1, "loops": [[[0, 9, 0], [20, 9, 0], [20, 9, 10], [0, 9, 10]]]}]}]}]})");
  EXPECT_EQ(document->PathName(), "");
  const SiteLocation& site = *document->ActiveProjectLocation().GetSiteLocation();
  EXPECT_DOUBLE_EQ(site.Latitude(), std::numbers::pi / 4);
  EXPECT_DOUBLE_EQ(site.Longitude(), -std::numbers::pi / 2);
  const auto view = std::dynamic_pointer_cast<View3D>(document->ActiveView());
  ASSERT_TRUE(view);
  // The wall lies in the plane y = 9 and covers x 0 to 20 and z 0 to 10, so the nearest point
  // keeps x and z.
  EXPECT_EQ(pickNearestFace(*view, {5, 0, 5})->GlobalPoint, (XYZ{5, 9, 5}));
}

TEST(DocumentFile, SavingKeepsEverythingUnderAnyLocale) {
  // Parsed before the locale changes. The ordered kind also compares the order of keys, which
  // saving must therefore keep.
  const auto expected = nlohmann::ordered_json::parse(kEverything);
  const platform::TemporaryFolder folder;
  const auto path = folder / "house.json";
  {
    const platform::test::DecimalCommaLocale locale;
    Document::parse(kEverything)->save(path);
    // The second save writes what was read back, over the file it came from, so a loss in either
    // direction shows in the comparison.
    const auto reopened = Document::open(path);
    EXPECT_EQ(reopened->PathName(), path.string());
    reopened->save(path);
  }
  EXPECT_EQ(nlohmann::ordered_json::parse(*platform::readFile(path)), expected);
}

TEST(DocumentFile, DeletedElementsLeaveNoLinksAndKeepTheirIds) {
  const platform::TemporaryFolder folder;
  auto document = Document::parse(kEverything);
  ElementId lastId;
  commit(*document, [&] {
    // The text gives 20 as the highest id, so new ids lie above it. This one is deleted again, and
    // only a highest id kept in the file can stop it from being given out anew.
    lastId = Material::Create(*document, "Short-lived")->Id();
    // The remaining marker uses the material and the style, and a view hides 5 and overrides the
    // look of 9. A hidden id left behind, for one, would be refused on opening.
    document->Delete({lastId, ElementId(1), ElementId(2), ElementId(5), ElementId(9)});
    EXPECT_THROW(document->save(folder / "a.json"), InvalidOperationException);
  });
  EXPECT_THROW(document->save(folder / "missing" / "a.json"), std::runtime_error);
  EXPECT_EQ(document->PathName(), "");

  document->save(folder / "a.json");
  document = Document::open(folder / "a.json");
  commit(*document, [&] { EXPECT_GT(Material::Create(*document, "New")->Id(), lastId); });
}

// The text of the document takes more memory than is left, which the process itself needs little
// more of.
TEST(DocumentFile, ASaveWithoutMemoryNamesItsFile) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "The sanitizers reserve terabytes of address space";
#endif
  const platform::TemporaryFolder folder;
  const auto saveWithoutMemory = [&] {
    // Parsed before the limit is set, so that only the save runs short.
    const auto document =
        Document::parse(R"({"title": ")" + std::string(64 << 20, 'x') + R"(", "elements": []})");
    std::ifstream status("/proc/self/statm");
    size_t pages = 0;
    // The first number is the size of the address space in pages. The limit leaves 16 MiB above
    // it, less than the 64 MiB of the title alone.
    status >> pages;
    const rlim_t bound = pages * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + (16 << 20);
    const rlimit limit{bound, bound};
    setrlimit(RLIMIT_AS, &limit);
    // The exit code tells the outcomes apart: 0 for the expected message, 1 for another one, 2 for
    // a save that went through.
    try {
      document->save(folder / "a.json");
    } catch (const std::runtime_error& error) {
      std::_Exit(error.what() == "Cannot write " + (folder / "a.json").string() +
                                     ": There is not enough memory"
                     ? 0
                     : 1);
    }
    std::_Exit(2);
  };
  // Runs in a child process, so the limit does not touch the other tests.
  EXPECT_EXIT(saveWithoutMemory(), testing::ExitedWithCode(0), "");
  EXPECT_FALSE(std::filesystem::exists(folder / "a.json"));
}

// Replaces the first occurrence only, so what comes first in the text decides which place an error
// names. `old` must occur: otherwise find gives npos and replace throws.
std::string everythingWith(std::string_view old, std::string_view replacement) {
  std::string text = kEverything;
  return text.replace(text.find(old), old.size(), replacement);
}

// Several cases rest on details of the base text. Materials and elements share their ids, so 1 is
// taken. The hole has two points and thus only the edges 0 and 1. With z as [1, 1, 0], the sum of
// x and y, the axes lie in one plane. A y axis of length 2e9 leaves the axes usable but carries
// the third point of the face too far out.
TEST(DocumentFile, ErrorsNameTheFileAndThePlace) {
  // Each text comes with the start of its error, whose place is a line and column or a path of
  // keys and indices. Columns count from 1: the second line `"elements": [` has 13 characters, so
  // its end is column 14. Where an entry is put before an equal one, the later one is reported,
  // hence the index 1. Texts with a NUL byte carry the suffix s, since a plain literal would end
  // there.
  const std::pair<std::string, std::string> cases[] = {
      {"", "the file is empty"},
      {"{\n\"elements\": [", "line 2, column 14: syntax error"},
      {"[1e999]", "line 1, column 6: number overflow"},
      {"\0"s, "line 1, column 1: unexpected NUL byte"},
      {"{\n\"elements\": [\0]}"s, "line 2, column 14: unexpected NUL byte"},
      {"{\"elements\": [1\0]}"s, "line 1, column 16: unexpected NUL byte"},
      {"{\"elements\": []}\n\0{}"s, "line 2, column 1: unexpected NUL byte"},
      {"[\"a\0\"]"s,
       "line 1, column 4: syntax error while parsing value - invalid string: "
       "control character U+0000 (NUL) must be escaped"},
      {"[]", "top level: expected an object"},
      {"{}", R"(top level: "elements" is missing)"},
      {R"({"a": 1, "b": )" + std::string(1'000'000, '['), "b[0][0]"},
      {everythingWith("-12.05", "91"), "site.latitude: expected at most 90"},
      {everythingWith("-77.0428", "181"), "site.longitude: expected at most 180"},
      {everythingWith(R"("id": 5)", R"("id": 5, "id": 15)"), "elements[3].id: the key is repeated"},
      {everythingWith(R"("entities": [)", R"("entities": [
         {"schema": "11111111-2222-3333-4444-555555555555", "fields": {}},)"),
       "elements[1].entities[1]: the schema is repeated"},
      {everythingWith(R"("B": {)", R"("B": {}, "B": {)"),
       "elements[1].entities[0].fields.B: the key is repeated"},
      {everythingWith(R"({"element": 9)", R"({"element": 9}, {"element": 9)"),
       "views[1].overrides[1]: the element is repeated"},
      {everythingWith(R"({"mesh")", R"({"solid": {"faces": []}, "mesh")"),
       "elements[1].geometry[1]: expected one kind"},
      {everythingWith("255", "256"), "materials[0].color: expected values from 0 to 255"},
      {everythingWith(": 70", ": 101"), "materials[0].transparency: A transparency lies between"},
      {everythingWith(R"("id": 5)", R"("id": 1)"), "elements[3].id: The id 1 is taken"},
      {everythingWith(R"("id": 5)", R"("id": 0)"), "elements[3].id: An id must be positive"},
      {everythingWith(R"("id": 5)", R"("id": 5.5)"), "elements[3].id: expected a whole number"},
      {everythingWith("[4, 4, 0]", "[4, 4]"),
       "elements[0].solids[0].faces[0].loops[0][2]: expected three"},
      {everythingWith(R"("material": 1)", R"("material": 2)"),
       "elements[0].solids[0].faces[0].material: no material"},
      {everythingWith(R"("edge": 0)", R"("edge": 2)"),
       "elements[0].solids[0].faces[0].arcs[0].edge: "},
      {everythingWith(R"("arcs": [)",
                      R"("arcs": [{"loop": 1, "edge": 0, "through": [2.6, 1.4, 0]}, )"),
       "elements[0].solids[0].faces[0].arcs[1]: the edge is repeated"},
      {everythingWith("[0, 0, 7]", "[0, 0, 0]"), "elements[1].geometry[0].curve: A line needs"},
      {everythingWith("[2, 0, 1]", "[2, 0, 3]"), "elements[1].geometry[1].mesh.triangles[0][2]: "},
      {everythingWith(R"("z": [0, 0, 1])", R"("z": [1, 1, 0])"),
       "elements[1].geometry[4].instance: the axes"},
      {everythingWith(R"("y": [1, 0, 0])", R"("y": [2e9, 0, 0])"),
       "elements[1].geometry[4].instance.geometry[0].face.loops[0][2]: the point lies more"},
      {everythingWith(R"("on": true)", R"("on": 1)"),
       "elements[1].entities[0].fields.B.on: expected true"},
      {everythingWith(R"("drawing")", R"("plan")"),
       R"(views[0].kind: expected one of "3d" "drawing")"},
      {everythingWith("[5]", "[1]"), "views[1].hidden: No model element has the id 1"},
      {everythingWith(R"("activeView": 7)", R"("activeView": 9)"), "activeView: No view"},
  };
  for (const auto& example : cases) {
    EXPECT_THAT([&] { Document::parse(example.first, "a.json"); },
                ThrowsMessage<FileException>(testing::StartsWith("a.json: " + example.second)));
  }
}

TEST(DocumentFile, AFileIsJudgedByItsKindAndSizeBeforeItIsRead) {
  const platform::TemporaryFolder folder;
  // Opening a FIFO that nobody writes to would wait without end, and /dev/zero has no end, so the
  // kind must be known before reading.
  ASSERT_EQ(mkfifo((folder / "fifo").c_str(), 0600), 0);
  const std::uintmax_t bound = kLargestDocumentMebibytes << 20;
  // An empty file that is grown reads as NUL bytes. The first has just the allowed size, so it is
  // read and fails at its first byte. One byte more is refused, with the size rounded up to 513
  // MiB.
  const std::pair<std::filesystem::path, std::uintmax_t> sparse[] = {
      {folder / "at.json", bound},
      {folder / "over.json", bound + 1},
      {folder / "5g.json", 5ull << 30}};
  for (const auto& [path, size] : sparse) {
    platform::writeFile(path, "");
    std::filesystem::resize_file(path, size);
  }
  const std::pair<std::filesystem::path, std::string> cases[] = {
      {"/no/such.json", "/no/such.json: there is no such file"},
      {folder.path(), folder.path().string() + ": Is a directory"},
      {folder / "fifo", "fifo: it is a FIFO, not a regular file"},
      {"/dev/zero", "/dev/zero: it is a device, not a regular file"},
      {folder / "at.json", "at.json: line 1, column 1: unexpected NUL byte"},
      {folder / "over.json",
       "over.json: it has 513 MiB, more than the 512 MiB that a document may have"},
      {folder / "5g.json", "5g.json: it has 5120 MiB, more than the 512 MiB"},
  };
  for (const auto& [path, error] : cases) {
    EXPECT_THAT([&] { Document::open(path); }, ThrowsMessage<FileException>(HasSubstr(error)));
  }
}

TEST(DocumentFile, OnlyASoundFileBringsInASchemaAndNoneRedefinesIt) {
  const auto open = [](const std::string& fields, const std::string& elements) {
    // The document is dropped at once, but the schema it brought in stays known.
    Document::parse(R"({"schemas": [{"guid": "AAAAAAAA-2222-3333-4444-555555555555", "fields": )" +
                    fields + R"(}], "elements": )" + elements + "}");
  };
  const std::string oneField = R"([{"name": "I", "type": "int"}])";
  // The elements are not a list, so the file is refused. Had its schema without fields been kept
  // all the same, the next line would fail.
  EXPECT_THROW(open("[]", "7"), FileException);
  open(oneField, "[]");
  open(oneField, "[]");
  EXPECT_THAT([&] { open("[]", "[]"); }, ThrowsMessage<FileException>(HasSubstr("other fields")));
}

TEST(DocumentFile, DamagedFilesAreRefusedOrUsable) {
  std::mt19937 random(6);
  int opened = 0;
  for (int i = 0; i < 5000; ++i) {
    // Damage may end in a FileException alone; any other exception leaves the loop and fails the
    // test.
    try {
      const auto document = Document::parse(platform::test::mutate(kEverything, random));
      // Some damage still gives a document that opens, so its faces are triangulated and searched
      // as well.
      walkView(*document->ActiveView(), {.face = [](auto& face, auto&) { face.Triangulate(); }});
      pickNearestFace(*document->ActiveView(), {1, 2, 3});
      ++opened;
    } catch (const FileException&) {
    }
  }
  // Without this the test would also pass if hardly any text got beyond parsing.
  EXPECT_GT(opened, 20);
}

}  // namespace
}  // namespace Host::test
