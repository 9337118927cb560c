#pragma once
// Turning drawn or rewarded hero cards into heroes and fragments: each card is worth 5 fragments of
// the hero's quality, and a hero not yet owned joins for 5 of them.
#include <cstdint>

// Grants count cards of hero id and returns the fragments added to the hero's quality (0 when the
// joining hero took them all). A count of 0 or less grants nothing; an id without a hero row is
// logged and grants nothing. Does not save the hero state; AddHero saves when a hero joins.
int32_t GrantHeroCards(int32_t id, int32_t count);
