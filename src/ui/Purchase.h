#pragma once
// One purchase as one step: the price is spent, the world carries the purchase out through its event,
// and the game is saved, all before the step returns. A purchase the world turns down (a building
// already built, a room of a building not bought, an item at its top level) gets its price back, so
// money is only ever spent on something bought; a purchase asked for while another one is being
// carried out (a listener of the purchase event asking again) buys nothing; and a purchase the money
// does not cover spends nothing.
#include <functional>

namespace purchase {

enum class Result {
  Bought,   // paid, carried out and saved
  NoMoney,  // the money is below the price: nothing spent
  Refused,  // the world did not carry it out: the price is back
  Busy,     // another purchase is being carried out: nothing spent
};

// Spends price, runs carryOut (which broadcasts the world's purchase event), then asks carriedOut
// whether the world took it; saves the game when it did.
Result Buy(double price, const std::function<void()>& carryOut, const std::function<bool()>& carriedOut);

// True while a purchase is being carried out.
bool InProgress();

}  // namespace purchase
