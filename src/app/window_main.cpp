// The academy in its window (the game's program hands windowed runs over to this one).
#include <iostream>
#include <string>
#include <vector>

#include "app/Program.h"
#include "engine/ObjectArena.h"

int main(int argc, char** argv) {
  engine::PreferLargePagesForHeap();
  std::vector<std::string> args(argv, argv + argc);
  return RunAcademy(args, std::cout, std::cerr);
}
