/*
 * Taps on labels built from link markup and checks which addresses reach the engine's URL opener.
 * The fixture swaps in an opener that only records, so a test makes a label, runs a frame, taps it
 * and then reads the list. Web links are passed on, while other schemes and plain text open
 * nothing.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/system_actions.h"
#include "engine/ui/text.h"
#include "support/ui_fixture.h"
#include "toolkit/widgets/hyper_link_opener.h"

namespace fs_test {
namespace {

class HyperLinkOpenerTest : public UiTest {
 protected:
  HyperLinkOpenerTest() {
    previous_ = engine::SetUrlOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
    canvas_ = MakeCanvas();
  }
  // The recording opener captures `this`, so it must be replaced before the fixture is gone.
  ~HyperLinkOpenerTest() override { engine::SetUrlOpener(previous_); }

  // A one-line label filled by its only link, centred at `position`.
  void Label(const std::string& markup, glm::vec2 position) {
    engine::SceneObject* o = MakeElement(canvas_, "Link", position, {900, 120});
    auto* text = o->AddComponent<engine::ui::Text>();
    text->text = markup;
    text->raycastTarget = true;
    o->AddComponent<toolkit::HyperLinkOpener>();
  }

  std::vector<std::string> opened;

 private:
  engine::UrlOpener previous_;
  engine::SceneObject* canvas_ = nullptr;
};

TEST_F(HyperLinkOpenerTest, AClickOnAWebLinkOpensIt) {
  Label("<link=\"https://fortune-sprint.example/privacy\">PRIVACY POLICY</link>", {0, 0});
  engine.RunFrame();
  Tap({0, 0});
  EXPECT_EQ(opened, std::vector<std::string>{"https://fortune-sprint.example/privacy"});
}

TEST_F(HyperLinkOpenerTest, OtherSchemesAndMissesOpenNothing) {
  Label("<link=\"javascript:alert(1)\">TERMS OF USE</link>", {0, 400});
  Label("plain words, no link at all", {0, -400});
  engine.RunFrame();
  Tap({0, 400});
  Tap({0, -400});
  EXPECT_TRUE(opened.empty());
  // Two taps give one warning: the refused scheme is reported, while a tap on words without a link
  // stays silent.
  EXPECT_EQ(capture.CountLevel(engine::LogLevel::Warning), 1);  // the refused address
}

}  // namespace
}  // namespace fs_test
