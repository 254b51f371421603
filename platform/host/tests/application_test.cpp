/*
 * Checks the application host from the outside: add-ins started by class name, announcements,
 * picks and events raised from other threads. The fixture collects the text of message boxes, so
 * that a test can compare what was shown. A document of two views serves wherever one must be
 * active.
 */
#include "platform/host/ui/application.h"

#include <gmock/gmock.h>

#include <atomic>
#include <thread>

#include "platform/base/message_box.h"

namespace Host {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

std::shared_ptr<Document> twoViews() {
  return Document::parse(
      R"({"elements": [], "views": [{"id": 1, "name": "A"}, {"id": 2, "name": "B"}]})");
}

struct Handler : IExternalEventHandler {
  void Execute(UIApplication*) override {
    ++runs;
    if (action) action();
  }
  std::string GetName() const override { return "Handler"; }

  int runs = 0;
  std::function<void()> action;
  std::shared_ptr<ExternalEvent> event = ExternalEvent::Create(*this);
};

class ApplicationTest : public testing::Test {
 protected:
  ApplicationTest() {
    platform::setMessageBoxHook([this](auto&, auto& text) { messages.push_back(text); });
  }
  // The hook holds a pointer to this fixture and must not outlive it.
  ~ApplicationTest() override { platform::setMessageBoxHook(nullptr); }

  std::vector<std::string> messages;
};

TEST_F(ApplicationTest, DrivesAnAddInByItsClassNames) {
  Application host;
  ASSERT_EQ(host.startAddIn(SAMPLE_ADD_IN, "Sample.App"), Result::Succeeded);
  const PushButtonData button = host.ribbonTabs().at(0).panels.at(0)->buttons().at(0);
  std::vector<bool> shown;
  host.dockablePanes().at(0)->onShownChanged([&](bool now) { shown.push_back(now); });

  EXPECT_EQ(host.execute(button), Result::Failed) << "not available without a document";
  host.activateDocument(twoViews());
  EXPECT_EQ(host.execute(button), Result::Succeeded);
  EXPECT_THROW(host.CreateRibbonTab("Tab"), ArgumentException);
  EXPECT_THROW(host.GetDockablePane({}), ArgumentException);
  host.shutDownAddIns();
  EXPECT_THAT(shown, ElementsAre(true, false));
  EXPECT_THAT(messages, ElementsAre());
}

TEST_F(ApplicationTest, FailedStartIsShownAndLeavesNothing) {
  Application host("2022");
  EXPECT_EQ(host.startAddIn("/no/such.so", "Sample.App"), Result::Failed);
  EXPECT_EQ(host.startAddIn(SAMPLE_ADD_IN, "Sample.Toggle"), Result::Failed);
  // The same class starts under the default version in the test above. Here it fails with a
  // message of its own, which is shown as it is.
  EXPECT_EQ(host.startAddIn(SAMPLE_ADD_IN, "Sample.App"), Result::Failed);
  EXPECT_THAT(messages,
              ElementsAre(HasSubstr("/no/such.so"), HasSubstr("Sample.Toggle"), "Wrong version"));
  EXPECT_TRUE(host.ribbonTabs().empty());
  EXPECT_TRUE(host.dockablePanes().empty());
}

TEST_F(ApplicationTest, AnnouncesDocumentsAndViews) {
  Application host;
  std::vector<std::string> heard;
  host.SubscribeViewActivated(
      [&](auto*, auto& args) { heard.push_back(args.ActiveView->Title()); });
  host.SubscribeDocumentOpened([&](auto*, auto& args) { heard.push_back(args.Document->Title()); });
  host.activateDocument(twoViews());
  host.activateView(ElementId(2));
  // The document is announced before its view. The first view becomes active, as the text names no
  // other.
  EXPECT_THAT(heard, ElementsAre("Untitled", "A", "B"));
}

TEST_F(ApplicationTest, PicksComeFromThePluggedInSource) {
  Application host;
  host.activateDocument(twoViews());
  const Selection& selection = host.ActiveUIDocument()->Selection();
  // Without a source a pick ends as it does when the source gives nothing.
  EXPECT_THROW(selection.PickObject(ObjectType::PointOnModel, "go"), OperationCanceledException);
  host.setPickSource([](const std::string& prompt) {
    return prompt == "go" ? std::optional(Reference{ElementId(3)}) : std::nullopt;
  });
  EXPECT_EQ(selection.PickObject(ObjectType::PointOnModel, "go").ElementId, ElementId(3));
  EXPECT_THROW(selection.PickObject(ObjectType::PointOnModel, "stop"), OperationCanceledException);
}

TEST_F(ApplicationTest, EventsFromAnyThreadWaitForTheApiThread) {
  Application host;
  Handler handler;
  // The handler is gone at the end of this line, yet its raised event still causes a wake-up once
  // a callback is set.
  Handler().event->Raise();
  std::atomic<int> wakeUps = 0;
  host.setWakeUp([&] { ++wakeUps; });
  EXPECT_EQ(wakeUps, 1) << "for the event that was raised earlier";
  {
    // Leaving the block joins the threads, so all four raises are done before the counts are read.
    // Together they cause one wake-up and one run.
    std::vector<std::jthread> threads;
    for (int i = 0; i < 4; ++i) threads.emplace_back([&] { handler.event->Raise(); });
  }
  EXPECT_EQ(wakeUps, 2);
  EXPECT_EQ(handler.runs, 0);
  EXPECT_TRUE(host.runPendingEvents());
  EXPECT_EQ(handler.runs, 1);
}

TEST_F(ApplicationTest, HandlersNeverOverlapAndMayFail) {
  Application host;
  Handler handler;
  handler.action = [&] {
    // The second run stops here; otherwise the handler would raise itself without end.
    if (handler.runs > 1) return;
    handler.event->Raise();
    // The nested call does not run the handler again. The raise waits for the outer call, which
    // makes the second run.
    host.runPendingEvents();
    EXPECT_EQ(handler.runs, 1);
    // Refused while a handler runs. The failure ends up as a message and does not keep the second
    // run from happening.
    host.activateDocument(twoViews());
  };
  handler.event->Raise();
  EXPECT_FALSE(host.runPendingEvents());
  EXPECT_EQ(handler.runs, 2);
  EXPECT_THAT(messages, ElementsAre("The document is in use by an add-in"));
}

}  // namespace
}  // namespace Host
