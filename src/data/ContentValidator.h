#pragma once
// A check of the shipped configuration tables against the rules the game reads them by: every id a
// row names must exist, parallel lists must match, enumeration numbers must be in range, text keys
// must name texts, and keys must be unique where a lookup takes only the first match. The students'
// routine tables must be walkable: targets are steps or items with entries, items have the points the
// routine looks for, and no failure targets lead round in a ring. The guide's steps must point at what
// exists: their rooms at slots of the initial save, their controls at elements of the interface
// prefabs that can take the step's action (data/GuideContentCheck.h). It reports every problem it finds,
// each with its table and row, so authors can fix them all in one pass.
#include <ostream>
#include <string>
#include <vector>

class GameConfigManager;

struct ContentProblem {
  std::string table;    // resource path of the table, e.g. "Config/roomConfig"
  std::string row;      // the row: "id 301" for keyed tables, "row 3" (from 1) for lists,
                        // nested rows as "map 1, task 12" or "room 201, entry 2 (item 20101)"
  std::string message;  // what is wrong, in plain English

  // "Config/roomConfig, id 301: <message>".
  std::string Text() const;
  bool operator==(const ContentProblem&) const = default;
};

std::ostream& operator<<(std::ostream& out, const ContentProblem& problem);

// Every problem of the loaded tables, in table order. When the last load stopped, the problems are
// the reason it stopped and every other table that is missing. Repeated item ids, which the loader
// skips, are found by reading the item table again from the resource root.
std::vector<ContentProblem> ValidateContent(const GameConfigManager& config);
