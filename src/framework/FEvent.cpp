/*
 * Implements the untyped half of the events: storing, comparing and removing callbacks, and the
 * handles that undo a subscription. Subscribing appends to a fresh list and hands back a handle
 * holding a shared pointer to the event's address. Releasing or destroying the handle goes through
 * that pointer to the removal code, and the event's destructor nulls it for all handles at once.
 */
#include "framework/FEvent.h"

#include <algorithm>
#include <atomic>
#include <iterator>

namespace fevent_detail {

// Counting starts at 1 because 0 marks a callback that is not bound to a function object. Relaxed
// order is enough, as only uniqueness matters.
std::uint64_t NextBoundId() {
  static std::atomic<std::uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace fevent_detail

bool FDelegate::operator==(const FDelegate& other) const noexcept {
  // Comparing the whole method buffer works because it starts zeroed, so a pointer shorter than
  // the buffer leaves equal trailing bytes.
  return _target == other._target && _invoker == other._invoker && _boundId == other._boundId &&
         std::memcmp(_method, other._method, sizeof(_method)) == 0;
}

void FEventRegisterBase::_AddEventHandler(const FDelegate& callback) {
  auto next = std::make_shared<std::vector<FDelegate>>();
  next->reserve((_delegate ? _delegate->size() : 0) + 1);
  if (_delegate) next->assign(_delegate->begin(), _delegate->end());
  next->push_back(callback);
  _delegate = std::move(next);
}

FEventRegisterBase::~FEventRegisterBase() {
  if (_self) *_self = nullptr;
}

Subscription FEventRegisterBase::_Subscribe(const FDelegate& callback) {
  if (!_self) _self = std::make_shared<FEventRegisterBase*>(this);
  _AddEventHandler(callback);
  return Subscription(_self, callback);
}

void FEventRegisterBase::_RemoveEventHandler(const FDelegate& callback) {
  if (!_delegate) return;
  const std::vector<FDelegate>& current = *_delegate;
  const auto matches = static_cast<std::size_t>(std::count(current.begin(), current.end(), callback));
  if (matches == 0) return;
  if (matches == current.size()) {
    // Null stands for an empty list, so a broadcast returns at once.
    _delegate = nullptr;
    return;
  }
  auto next = std::make_shared<std::vector<FDelegate>>();
  next->reserve(current.size() - matches);
  std::copy_if(current.begin(), current.end(), std::back_inserter(*next),
               [&callback](const FDelegate& entry) { return !(entry == callback); });
  _delegate = std::move(next);
}

Subscription::Subscription(Subscription&& other) noexcept
    : _soruce(std::move(other._soruce)), _value(std::move(other._value)), _released(other._released) {
  other._released = false;
}

Subscription& Subscription::operator=(Subscription&& other) noexcept {
  if (this != &other) {
    if (!_released) Release();
    _soruce = std::move(other._soruce);
    _value = std::move(other._value);
    _released = other._released;
    other._released = false;
  }
  return *this;
}

Subscription::~Subscription() {
  if (!_released) Release();
}

void Subscription::Release() {
  _released = true;
  if (_soruce && *_soruce) (*_soruce)->_RemoveEventHandler(_value);
}
