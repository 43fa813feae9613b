// The instruction popup: opened from a page button, one page per tap, closed after the last.
#include <gtest/gtest.h>

#include <string>

#include "../level/level_fixture.h"
#include "economy/InstructionPanel.h"
#include "platform/ui/ui_button.h"

namespace snack::test {
namespace {

class InstructionPanelTest : public LevelFixture {
 protected:
  InstructionPanelTest() {
    popup = engine.createObject("InstructionPopup", canvas);
    popup->setActive(false);  // kept inactive until opened, so not yet created
    panel = popup->addComponent<InstructionPanel>();
    for (const char* name : {"Page1", "Page2", "Page3"})
      panel->arrayOfInstruction.push_back(engine.createObject(name, popup));
    tap = popup->addComponent<Button>();
    tap->onClick.push_back(binding("ShowInstructionTo"));
    open = engine.createObject("HelpButton", startingPage)->addComponent<Button>();
    open->onClick.push_back(binding("OpenInstructions"));
  }

  ButtonBinding binding(const char* operation) {
    ButtonBinding b;
    b.target = popup;
    b.component = "InstructionPanel";
    b.operation = operation;
    return b;
  }
  // The index of the page shown, -1 for none, -2 for more than one.
  int shownPage() const {
    int shown = -1;
    for (size_t i = 0; i < panel->arrayOfInstruction.size(); ++i)
      if (panel->arrayOfInstruction[i]->activeSelf()) shown = shown == -1 ? int(i) : -2;
    return shown;
  }

  GameObject* popup = nullptr;
  InstructionPanel* panel = nullptr;
  Button* tap = nullptr;
  Button* open = nullptr;
};

TEST_F(InstructionPanelTest, EachTapShowsTheNextPageAndTheLastCloses) {
  startLevel();
  EXPECT_FALSE(InstructionPanel::instructionPanel(engine));

  open->click();
  EXPECT_TRUE(popup->activeSelf());
  EXPECT_EQ(InstructionPanel::instructionPanel(engine).get(), popup);
  for (int page = 0; page < 3; ++page) {
    EXPECT_EQ(shownPage(), page);
    EXPECT_EQ(panel->touchCount, page);
    tap->click();
  }
  EXPECT_FALSE(popup->activeSelf());
  EXPECT_EQ(panel->touchCount, 3);

  // Opened again (from the pause page, time scale 0): from the first page.
  ui->GameStartButton();
  runFor(0.6f);
  ui->ShowPauseMenu();
  runFor(0.5f);
  open->click();
  EXPECT_EQ(shownPage(), 0);
  tap->click();
  EXPECT_EQ(shownPage(), 1);
}

}  // namespace
}  // namespace snack::test
