#pragma once
// The roster of live characters: by kind, each kind's list in order of arrival (a kind's list is made
// at its first arrival and kept), and an index from a packed place uid to the characters heading for
// it, wishing for it next, or registered at it. The roles keep the index current themselves: every
// write of a role's target, wish or registration point goes through the roster that lists it, so the
// registry's "is anyone at this point" questions are a lookup.
//
// The roster does not own the roles (their scene does); a role that is destroyed takes itself out.
#include <cstddef>
#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

#include "types/Enums.h"

class Role;

class RoleRoster {
 public:
  enum class Index : int32_t { Target = 0, Wish = 1, Register = 2 };

  RoleRoster() = default;
  ~RoleRoster();
  RoleRoster(const RoleRoster&) = delete;
  RoleRoster& operator=(const RoleRoster&) = delete;

  // Lists the role at the end of its kind's list (made at the kind's first arrival) and indexes its
  // places. A role is listed in one roster at a time, once.
  void Add(RoleID kind, Role* role);
  // Takes the role out of its kind's list and the index; false when it was not listed.
  bool Remove(Role* role);
  bool Contains(const Role* role) const;

  // Whether a list was ever made for the kind.
  bool HasList(RoleID kind) const { return _lists.count(kind) > 0; }
  // The kind's live characters in order of arrival; empty for a kind without a list.
  const std::vector<Role*>& Of(RoleID kind) const;
  // Every kind's list, in kind order.
  const std::map<RoleID, std::vector<Role*>>& Lists() const { return _lists; }
  size_t Count() const;

  // The listed characters whose target, wish or registration point is the uid.
  const std::vector<Role*>& At(Index index, uint32_t uid) const;

  // Called by a listed role when one of its places changes.
  void Retarget(Role* role, Index index, uint32_t oldUid, uint32_t newUid);
  // Called by a role going away.
  void Forget(Role* role) { Remove(role); }

 private:
  void Unindex(Role* role, Index index, uint32_t uid);
  void Reindex(Role* role, Index index, uint32_t uid);

  std::map<RoleID, std::vector<Role*>> _lists;
  std::unordered_map<uint32_t, std::vector<Role*>> _index[3];
};
