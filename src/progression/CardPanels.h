#pragma once
// What the card pop-ups share: finding their elements by child path, the colours and number forms
// of their texts, the card pictures and the grey look of what is not owned.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/GameObject.h"
#include "engine/Math.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace card_panels {

// The component of type T on the object at the child path under root (inactive objects included);
// null when either is missing.
template <typename T>
T* Find(engine::Transform* root, std::string_view path) {
  if (!root) return nullptr;
  engine::Transform* t = path.empty() ? root : root->Find(path);
  if (!t) return nullptr;
  if constexpr (std::is_same_v<T, engine::GameObject>)
    return t->gameObject();
  else
    return t->gameObject()->GetComponent<T>();
}

// A colour written "#" and six hex digits, at full opacity; white, logged, for a text that is none.
engine::Color ParseColor(std::string_view hex);
// "<color=" colour ">" text "</color>".
std::string Colored(std::string_view colour, std::string_view text);
// The display text under a text key.
std::string Display(const std::string& key);
// A value in its general form (single precision, up to 7 significant digits: 0.7, 5, 12.5).
std::string General(float value);
// A value in its percent form: the value × 100 rounded to a whole number, and "%" (0.05 gives 5%).
std::string Percent(float value);

// The pictures: a card face's background by quality, a card's or hero's picture by id, an effect icon
// by its name.
std::string CardBgSprite(int32_t quality);
std::string CardIconSprite(int32_t id);
std::string AttributeIconSprite(const std::string& attributeIcon);

// Sets (or with an empty text takes off) the material of every image of the object and below it.
void SetMaterialBelow(engine::GameObject* go, const std::string& material);
// Sets one text, when it is there.
void SetText(engine::Text* text, const std::string& value);
// Destroys every child of the object at the end of the frame, taking them out of its children at once
// (so the children made next count from 0).
void DestroyChildren(engine::Transform* parent);

}  // namespace card_panels
