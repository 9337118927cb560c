// The academy: the desktop game and its headless runner.
#include <iostream>
#include <string>
#include <vector>

#include "app/Program.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv, argv + argc);
  return RunAcademy(args, std::cout, std::cerr);
}
