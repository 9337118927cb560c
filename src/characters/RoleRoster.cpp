/*
 * Keeps each listed role in its kind's list and, under its target, wish and registration point, in
 * an index by place uid. Add and Remove keep both in step with the role's _roster pointer, which
 * is the test for being listed, while Retarget moves a role from one place to another. Uid 0
 * stands for no place and is never indexed.
 */
#include "characters/RoleRoster.h"

#include <algorithm>

#include "characters/Role.h"
#include "engine/Log.h"

namespace {
const std::vector<Role*> kNobody;
}  // namespace

// Roles may outlive the roster, so their pointers to it are cleared.
RoleRoster::~RoleRoster() {
  for (auto& [kind, roles] : _lists)
    for (Role* role : roles) role->_roster = nullptr;
}

void RoleRoster::Add(RoleID kind, Role* role) {
  if (!role) return;
  if (role->_roster) {
    engine::LogError("roster: {} is listed already", ToString(role->RoleId));
    return;
  }
  _lists[kind].push_back(role);
  role->_roster = this;
  Reindex(role, Index::Target, role->TargetUid());
  Reindex(role, Index::Wish, role->WishTargetUid());
  Reindex(role, Index::Register, role->RegisterPointUid());
}

bool RoleRoster::Remove(Role* role) {
  if (!role || role->_roster != this) return false;
  for (auto& [kind, roles] : _lists) {
    const auto it = std::find(roles.begin(), roles.end(), role);
    if (it != roles.end()) {
      roles.erase(it);
      break;
    }
  }
  // The index is searched by the role's present places, so every change of them must have gone
  // through Retarget, or an old entry stays behind.
  Unindex(role, Index::Target, role->TargetUid());
  Unindex(role, Index::Wish, role->WishTargetUid());
  Unindex(role, Index::Register, role->RegisterPointUid());
  role->_roster = nullptr;
  return true;
}

bool RoleRoster::Contains(const Role* role) const { return role && role->_roster == this; }

const std::vector<Role*>& RoleRoster::Of(RoleID kind) const {
  const auto it = _lists.find(kind);
  return it == _lists.end() ? kNobody : it->second;
}

size_t RoleRoster::Count() const {
  size_t n = 0;
  for (const auto& [kind, roles] : _lists) n += roles.size();
  return n;
}

const std::vector<Role*>& RoleRoster::At(Index index, uint32_t uid) const {
  const auto& map = _index[static_cast<size_t>(index)];
  const auto it = map.find(uid);
  return it == map.end() ? kNobody : it->second;
}

void RoleRoster::Unindex(Role* role, Index index, uint32_t uid) {
  if (uid == 0) return;
  auto& map = _index[static_cast<size_t>(index)];
  const auto it = map.find(uid);
  if (it == map.end()) return;
  auto& roles = it->second;
  roles.erase(std::remove(roles.begin(), roles.end(), role), roles.end());
  // Erasing the emptied list ends the life of references At gave out for it, so a caller that
  // retargets roles while walking such a list needs a copy.
  if (roles.empty()) map.erase(it);
}

void RoleRoster::Reindex(Role* role, Index index, uint32_t uid) {
  if (uid == 0) return;
  _index[static_cast<size_t>(index)][uid].push_back(role);
}

void RoleRoster::Retarget(Role* role, Index index, uint32_t oldUid, uint32_t newUid) {
  Unindex(role, index, oldUid);
  Reindex(role, index, newUid);
}
