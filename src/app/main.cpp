// The academy: the headless runner, and the desktop game through the window program beside it.
#include <iostream>
#include <string>
#include <vector>

#include "app/Program.h"
#include "engine/ObjectArena.h"

int main(int argc, char** argv) {
  engine::PreferLargePagesForHeap();
  std::vector<std::string> args(argv, argv + argc);
  // No window here: its libraries stay unloaded on a headless start, and a run that asks for the window
  // goes on in the window program.
  return RunAcademy(args, std::cout, std::cerr, nullptr);
}
