#pragma once
// The roster of live characters: by kind, each kind's list in order of arrival (a kind's list is made
// at its first arrival and kept), and an index from a packed place uid to the characters heading for
// it, wishing for it next, or registered at it. The characters keep the index current themselves:
// every write of a character's target, wish or registration point goes through the roster that lists
// it, so the registry's "is anyone at this point" questions are a lookup.
//
// The roster does not own the characters (their scene does); one that is destroyed takes itself out.
#include <cstddef>
#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

#include "types/Enums.h"

class Character;

class RoleRoster {
 public:
  enum class Index : int32_t { Target = 0, Wish = 1, Register = 2 };

  RoleRoster() = default;
  ~RoleRoster();
  RoleRoster(const RoleRoster&) = delete;
  RoleRoster& operator=(const RoleRoster&) = delete;

  // Lists the character at the end of its kind's list (made at the kind's first arrival) and indexes its
  // places. A character is listed in one roster at a time, once.
  void Add(RoleID kind, Character* character);
  // Takes the character out of its kind's list and the index; false when it was not listed.
  bool Remove(Character* character);
  bool Contains(const Character* character) const;

  // Whether a list was ever made for the kind.
  bool HasList(RoleID kind) const { return _lists.count(kind) > 0; }
  // The kind's live characters in order of arrival; empty for a kind without a list.
  const std::vector<Character*>& Of(RoleID kind) const;
  // Every kind's list, in kind order.
  const std::map<RoleID, std::vector<Character*>>& Lists() const { return _lists; }
  size_t Count() const;

  // The listed characters whose target, wish or registration point is the uid.
  const std::vector<Character*>& At(Index index, uint32_t uid) const;

  // Called by a listed character when one of its places changes.
  void Retarget(Character* character, Index index, uint32_t oldUid, uint32_t newUid);
  // Called by a character going away.
  void Forget(Character* character) { Remove(character); }

 private:
  void Unindex(Character* character, Index index, uint32_t uid);
  void Reindex(Character* character, Index index, uint32_t uid);

  std::map<RoleID, std::vector<Character*>> _lists;
  std::unordered_map<uint32_t, std::vector<Character*>> _index[3];
};
