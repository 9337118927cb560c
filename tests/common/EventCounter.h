#pragma once
// Counts the broadcasts of an event while alive.
#include <memory>

#include "framework/FEvent.h"

template <class... Args>
class EventCounter {
 public:
  explicit EventCounter(FEvent<Args...>& event)
      : release_(event.Subscribe(Callback<Args...>::Bind(this, [this](const Args&...) { ++count; }))) {}
  EventCounter(const EventCounter&) = delete;
  EventCounter& operator=(const EventCounter&) = delete;
  int count = 0;

 private:
  Subscription release_;  // ends the subscription with this object
};
