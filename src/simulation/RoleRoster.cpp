/*
 * Keeps two views of the same characters in step: lists by kind, and one map per Index value from
 * a place uid to characters. Add and Remove change both views together with the character's
 * _roster pointer, which serves as the membership test, while Retarget moves a character within
 * one map. A lookup that finds nothing returns the shared empty vector, so callers get a reference
 * in either case.
 */
#include "simulation/RoleRoster.h"

#include <algorithm>

#include "engine/Log.h"
#include "simulation/Character.h"

namespace {
const std::vector<Character*> kNobody;
}  // namespace

RoleRoster::~RoleRoster() {
  // Characters can outlive the roster and must not keep a pointer to it.
  for (auto& [kind, characters] : _lists)
    for (Character* character : characters) character->_roster = nullptr;
}

void RoleRoster::Add(RoleID kind, Character* character) {
  if (!character) return;
  if (character->_roster) {
    engine::LogError("roster: {} is listed already", ToString(character->RoleId));
    return;
  }
  _lists[kind].push_back(character);
  character->_roster = this;
  // Remove searches under the uids the character has by then, so a change in between must pass
  // through Retarget or a stale pointer stays in the map.
  Reindex(character, Index::Target, character->TargetUid());
  Reindex(character, Index::Wish, character->WishTargetUid());
  Reindex(character, Index::Register, character->RegisterPointUid());
}

bool RoleRoster::Remove(Character* character) {
  if (!character || character->_roster != this) return false;
  for (auto& [kind, characters] : _lists) {
    // Searching the lists instead of trusting RoleId still finds a character whose RoleId changed
    // after Add.
    const auto it = std::find(characters.begin(), characters.end(), character);
    if (it != characters.end()) {
      characters.erase(it);
      break;
    }
  }
  Unindex(character, Index::Target, character->TargetUid());
  Unindex(character, Index::Wish, character->WishTargetUid());
  Unindex(character, Index::Register, character->RegisterPointUid());
  character->_roster = nullptr;
  return true;
}

bool RoleRoster::Contains(const Character* character) const { return character && character->_roster == this; }

const std::vector<Character*>& RoleRoster::Of(RoleID kind) const {
  const auto it = _lists.find(kind);
  return it == _lists.end() ? kNobody : it->second;
}

size_t RoleRoster::Count() const {
  size_t n = 0;
  for (const auto& [kind, characters] : _lists) n += characters.size();
  return n;
}

const std::vector<Character*>& RoleRoster::At(Index index, uint32_t uid) const {
  const auto& map = _index[static_cast<size_t>(index)];
  const auto it = map.find(uid);
  return it == map.end() ? kNobody : it->second;
}

void RoleRoster::Unindex(Character* character, Index index, uint32_t uid) {
  if (uid == 0) return;
  auto& map = _index[static_cast<size_t>(index)];
  const auto it = map.find(uid);
  if (it == map.end()) return;
  auto& characters = it->second;
  characters.erase(std::remove(characters.begin(), characters.end(), character), characters.end());
  // Dropping the emptied entry keeps the map to places in use, but ends the life of a reference At
  // gave for it.
  if (characters.empty()) map.erase(it);
}

void RoleRoster::Reindex(Character* character, Index index, uint32_t uid) {
  if (uid == 0) return;
  _index[static_cast<size_t>(index)][uid].push_back(character);
}

void RoleRoster::Retarget(Character* character, Index index, uint32_t oldUid, uint32_t newUid) {
  Unindex(character, index, oldUid);
  Reindex(character, index, newUid);
}
