/*
 * Starts the add-in inside a test host and checks what it leaves there: ribbon, dockable pane,
 * messages, files and translated texts. The tests share the fixture's host, folder and message
 * list, and put or remove files beside the add-in before starting it, since the start is what
 * reads them.
 */
#include <QLabel>
#include <QLineEdit>

#include "revit/addin/tests/running_add_in.h"

namespace Lumivar::test {
namespace {

using Host::Result;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class AddInStartup : public RunningAddIn {
 protected:
  const Host::RibbonPanel& ribbonPanel() { return *host.ribbonTabs().at(0).panels.at(0); }
};

TEST_F(AddInStartup, TheRibbonButtonTogglesThePanelInA3dView) {
  // The tab exists before the add-in starts, so the size of 1 below proves that the add-in joins
  // it rather than making a second one.
  host.CreateRibbonTab("Kestrin");
  ASSERT_EQ(start(), Result::Succeeded);
  ASSERT_EQ(host.ribbonTabs().size(), 1u);
  EXPECT_EQ(ribbonPanel().Name(), "Wendrel  1.00.40902");
  const Host::PushButtonData& button = ribbonPanel().buttons().at(0);
  EXPECT_EQ(button.Name, "WendrelCameraApp.PushButtonData.1");
  EXPECT_EQ(std::any_cast<QImage>(button.LargeImage).size(), QSize(32, 32));
  EXPECT_FALSE(host.isAvailable(button));

  open();
  const Host::DockablePane& pane = *host.dockablePanes().at(0);
  EXPECT_EQ(pane.title(), "Wendrel 1.00");
  // The pane starts hidden: the first pass finds false and shows it, the second finds true and
  // hides it again.
  for (const bool shownBefore : {false, true}) {
    EXPECT_EQ(pane.IsShown(), shownBefore);
    EXPECT_EQ(host.execute(button), Result::Succeeded);
  }
  EXPECT_FALSE(pane.IsShown());

  Host::Transaction transaction(document(), "Add a plan");
  transaction.Start();
  const Host::ElementId plan = document().add(std::make_shared<Host::View>())->Id();
  transaction.Commit();
  host.activateView(plan);
  EXPECT_FALSE(host.isAvailable(button));
}

TEST_F(AddInStartup, FailsOnAMissingPicture) {
  fs::remove(folder / "addin/Ico/photo-camera.png");
  EXPECT_EQ(start(), Result::Failed);
  EXPECT_THAT(messages, ElementsAre(HasSubstr("Ico/photo-camera.png")));
  EXPECT_TRUE(host.runPendingEvents());
}

TEST_F(AddInStartup, FailsOnBrokenSettings) {
  putBesideAddIn("cfg.txt", "{Common: ");
  EXPECT_EQ(start(), Result::Failed);
  EXPECT_THAT(host.ribbonTabs(), IsEmpty());
  EXPECT_TRUE(fs::exists(folder / "addin/cfg_errorLog.txt"));
}

TEST_F(AddInStartup, SpeaksTheLanguageOfTheFirstDictionary) {
  // Neither "Nie" may appear: the application name is looked up under another key, and the
  // substrate name stays English.
  putBesideAddIn("lang.text",
                 "de Deutsch\nSHOTPOINT_NAME_PREFIX Kamera\n"
                 "MANAGE_PANEL_SHOT_STATUS_LABEL_PREFIX Zustand\n"
                 "APPLICATION_NAME Nie\nMANAGE_PANEL_CAMERA_CREATE_SUBSTRATE_PROPERTY_NAME Nie\n");
  // Neither file becomes active, because the lang.text beside the add-in is read first. The tab
  // title it lacks falls back to English, not to these texts.
  putBesideAddIn("lang/lang.text", "fr Français\nRIBBON_TAB_TITLE Jamais\n");
  putBesideAddIn("lang/es.txt", "es Español\nRIBBON_TAB_TITLE Nunca\n");
  startInYard();
  pick("pickShotpoint", {{5, 5, 0}});

  EXPECT_EQ(host.ribbonTabs().at(0).name, "Kestrin");
  EXPECT_EQ(control<QLabel>("status").text(), "Zustand: ");
  EXPECT_EQ(find<QLineEdit>(control<QWidget>("cameraSection"), "Row2").text(), "Create substrate");
  EXPECT_THAT(shotpointNames(), ElementsAre("Kamera-1"));
  EXPECT_EQ(transactions.back(), "Halvane 1.00 - Shotpoints creation/updating");
}

struct AddInVersion : RunningAddIn, testing::WithParamInterface<int> {
  AddInVersion() : RunningAddIn(std::to_string(GetParam())) {}
};

TEST_P(AddInVersion, StartsOnlyInTheHostsItWasMadeFor) {
  if (GetParam() == 2025) {
    EXPECT_EQ(start(), Result::Succeeded);
    return;
  }
  EXPECT_EQ(start(), Result::Failed);
  EXPECT_THAT(messages, ElementsAre("Wendrel 1.00: LC101 The plugin is not designed for the "
                                    "current version of Revit."));
  EXPECT_THAT(host.ribbonTabs(), IsEmpty());
}

// 2022 and 2026 lie on either side of the accepted 2025, so a mere lower or upper bound would fail
// here.
INSTANTIATE_TEST_SUITE_P(, AddInVersion, testing::Values(2022, 2025, 2026));

}  // namespace
}  // namespace Lumivar::test
