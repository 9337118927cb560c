/*
 * Each setter stores a changed point uid and then passes the old and new values to the roster,
 * when there is one, so its index can follow.
 */
#include "simulation/Character.h"

#include "simulation/RoleRoster.h"

Character::~Character() {
  if (_roster) _roster->Forget(this);
}

void Character::SetTargetUid(uint32_t uid) {
  if (uid == _targetUid) return;
  // The old uid is copied before the overwrite because Retarget is given both.
  const uint32_t old = _targetUid;
  _targetUid = uid;
  if (_roster) _roster->Retarget(this, RoleRoster::Index::Target, old, uid);
}

void Character::SetWishTargetUid(uint32_t uid) {
  if (uid == _wishTargetUid) return;
  const uint32_t old = _wishTargetUid;
  _wishTargetUid = uid;
  if (_roster) _roster->Retarget(this, RoleRoster::Index::Wish, old, uid);
}

void Character::SetRegisterPointUid(uint32_t uid) {
  if (uid == _registerPointUid) return;
  const uint32_t old = _registerPointUid;
  _registerPointUid = uid;
  if (_roster) _roster->Retarget(this, RoleRoster::Index::Register, old, uid);
}
