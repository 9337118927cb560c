/*
 * Checks that a LocalizationLabel in a prefab replaces the text of the Text component beside it on
 * the object's first frame. The fixture swaps in a two-row text table, drops the TextManager
 * instance so that it is built again from those rows, and registers the components so that the
 * prefab can name them by type. The test then builds one prefab and compares the texts before and
 * after a single tick.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/WorldHooksInstall.h"
#include "data/GameConfigManager.h"
#include "engine/ComponentRegistry.h"
#include "engine/Json.h"
#include "engine/PrefabAsset.h"
#include "engine/Resources.h"
#include "engine/SceneBuilder.h"
#include "engine/World.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIComponents.h"
#include "framework/FrameworkComponents.h"
#include "framework/Global.h"
#include "framework/LocalizationLabel.h"
#include "framework/TextManager.h"

namespace {

// Deriving from TextManager gives access to its instance pointer. Without Forget, a manager built
// by an earlier test would go on serving the old rows.
struct TextManagerAccess : TextManager {
  static void Forget() { _instance.reset(); }
};

// A small text table in place of the configuration's, put back afterwards.
class LocalizationLabelTest : public ::testing::Test {
 protected:
  LocalizationLabelTest() {
    GameConfigManager& config = GameConfigManager::instance();
    // This must be copied before the next line overwrites the table, as the destructor restores
    // from it.
    savedRows_ = config.TextConfigs;
    config.TextConfigs = {{10, "小时", "h"}, {11, "分钟", "min"}};
    InstallLayerHooks();  // the text table reads the tables through the program's hooks
    Global::Reset();
    TextManagerAccess::Forget();
    engine::RegisterUIComponents();
    RegisterFrameworkComponents();
  }
  ~LocalizationLabelTest() override {
    // The real rows go back before the manager is forgotten, so its next use reads them and not
    // the test's rows.
    GameConfigManager::instance().TextConfigs = savedRows_;
    Global::Reset();
    TextManagerAccess::Forget();
  }

  engine::World world;

 private:
  std::vector<TextConfig> savedRows_;
};

// Four children cover a key with a row, a literal text, a key without a row, and a label with no
// Text component.
TEST_F(LocalizationLabelTest, SceneLabelsShowTheirKeyedTextFromTheFirstFrame) {
  engine::PrefabAsset prefab{"Prefabs/UI/Labels", "Labels", nlohmann::ordered_json::parse(R"({
    "name": "Labels",
    "children": [
      {"name": "Hour", "components": [{"type": "Text", "fields": {"text": "placeholder"}},
                                      {"type": "LocalizationLabel", "fields": {"Key": "text_10"}}]},
      {"name": "Literal", "components": [{"type": "Text"},
                                         {"type": "LocalizationLabel", "fields": {"Key": "升级"}}]},
      {"name": "Missing", "components": [{"type": "Text"},
                                         {"type": "LocalizationLabel", "fields": {"Key": "text_999"}}]},
      {"name": "Bare", "components": [{"type": "LocalizationLabel", "fields": {"Key": "text_11"}}]}
    ]})")};
  engine::GameObject* root = engine::Instantiate(prefab);
  ASSERT_NE(root, nullptr);
  // The result of Find is used unchecked, so the path must name an existing child; a child without
  // a Text component gives null.
  auto text = [&](const char* path) {
    return root->transform()->Find(path)->gameObject()->GetComponent<engine::Text>();
  };
  ASSERT_NE(text("Hour"), nullptr);
  EXPECT_EQ(root->transform()->Find("Bare")->gameObject()->GetComponent<LocalizationLabel>()->Key, "text_11");

  // Nothing changes before the object's first frame.
  EXPECT_EQ(text("Hour")->text, "placeholder");
  world.Tick(0.016f);
  EXPECT_EQ(text("Hour")->text, "小时");
  EXPECT_EQ(text("Literal")->text, "升级");      // a literal text shows as itself
  EXPECT_EQ(text("Missing")->text, "text_999");  // a key without a row shows the key
  EXPECT_EQ(text("Bare"), nullptr);              // no text element: nothing to set, nothing added
}

}  // namespace
