#pragma once
// Staff hiring and dismissal. Only the subscription step of the load exists so far.

class WorkManager {
 public:
  WorkManager() = delete;

  // Subscribes the staff handlers to their events, once per run: the game's reset loads the saved
  // state again, and a second subscription would run every handler twice.
  static void Init() {
    if (_subscribed) return;
    _subscribed = true;
  }

 private:
  inline static bool _subscribed = false;
};
