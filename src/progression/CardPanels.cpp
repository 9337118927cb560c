/*
 * Turns raw card values into what the card pop-ups display: parsed colours, tagged text, number
 * forms and sprite paths, and edits the objects that show them. The functions keep no state and
 * can be called in any order. Helpers that take a game object, text or parent accept null and then
 * do nothing, so callers can pass on a failed lookup unchecked. Sprite paths take their folders
 * from CardSystem.
 */
#include "progression/CardPanels.h"

#include <fmt/format.h>

#include <cmath>
#include <vector>

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/TextManager.h"
#include "progression/CardSystem.h"

namespace card_panels {

namespace {
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

engine::Color ParseColor(std::string_view hex) {
  if (hex.size() == 7 && hex[0] == '#') {
    int v[6];
    bool ok = true;
    // The first bad digit sets ok to false and ends further parsing, leaving later elements of v
    // unset, so v may be read only when ok holds. "#5155B3" gives 81, 85 and 179 before the
    // division by 255.
    for (size_t i = 0; i < 6; ++i) ok = ok && (v[i] = HexDigit(hex[i + 1])) >= 0;
    if (ok)
      return engine::Color(static_cast<float>(v[0] * 16 + v[1]) / 255.0f, static_cast<float>(v[2] * 16 + v[3]) / 255.0f,
                           static_cast<float>(v[4] * 16 + v[5]) / 255.0f, 1);
  }
  engine::LogWarning("\"{}\" is no colour; white is used", hex);
  return engine::Color();
}

std::string Colored(std::string_view colour, std::string_view text) {
  std::string out = "<color=";
  out += colour;
  out += ">";
  out += text;
  out += "</color>";
  return out;
}

std::string Display(const std::string& key) { return TextManager::instance().GetString(key); }

std::string General(float value) { return fmt::format("{}", value); }

std::string Percent(float value) {
  // Rounding matters because a float such as 0.29 is stored slightly low: times 100 it is about
  // 28.999999, which a plain cast would show as 28%.
  const double hundredths = std::round(static_cast<double>(value) * 100.0);
  return fmt::format("{}%", static_cast<long long>(hundredths));
}

std::string CardBgSprite(int32_t quality) { return fmt::format("{}/{}", CardSystem::CARD_BG_PATH, quality); }
std::string CardIconSprite(int32_t id) { return fmt::format("{}/{}", CardSystem::CARD_ICON_PATH, id); }
std::string AttributeIconSprite(const std::string& attributeIcon) {
  return fmt::format("{}/{}", CardSystem::CARD_ATTRIBUTE_ICON_PATH, attributeIcon);
}

void SetMaterialBelow(engine::GameObject* go, const std::string& material) {
  if (!go) return;
  for (engine::Image* image : go->GetComponentsInChildren<engine::Image>(true)) image->material = material;
}

void SetText(engine::Text* text, const std::string& value) {
  if (text) text->SetText(value);
}

void DestroyChildren(engine::Transform* parent) {
  if (!parent) return;
  // The children are collected first because detaching one changes childCount and the indices the
  // loop runs over.
  std::vector<engine::GameObject*> children;
  for (int i = 0; i < parent->childCount(); ++i) children.push_back(parent->GetChild(i)->gameObject());
  for (engine::GameObject* child : children) {
    // Switched off before it is detached, since without a parent it would otherwise stay active
    // until the destruction takes effect.
    child->SetActive(false);
    child->transform()->SetParent(nullptr, false);
    engine::Destroy(child);
  }
}

}  // namespace card_panels
