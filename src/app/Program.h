#pragma once
// The academy program: its command line, settings, log file and save database, the tables and their check,
// the boot on the loading screen and the headless run. main() only hands its arguments over, so tests run
// the whole program in-process and read its exit code.
#include <optional>
#include <ostream>
#include <string>
#include <vector>

// Exit codes besides 0. A command line that cannot be read exits with the parser's own code.
constexpr int kExitFailure = 1;  // the tables cannot be loaded or have problems (--check-content), or no boot
// The settings file, the data folder or the save database cannot be used, or the game ended with its
// progress unsaved (its last save could not be written).
constexpr int kExitSetup = 2;

// The most game hours a headless run takes.
constexpr double kMaxHeadlessHours = 100000;

// The game hours of a --hours value: a plain decimal number from 0 to kMaxHeadlessHours. None for any
// other text (a word, nan, infinity, a number out of range).
std::optional<double> ParseGameHours(const std::string& text);

class WindowFront;  // app/DesktopRunner.h

// The program that shows the window, beside the headless one in its folder.
constexpr const char* kWindowProgram = "academy-window";

// Runs the program with its arguments (args[0] is the program's name). The summary lines, help and
// --check-content's result go to out, command-line errors to err, everything else to the log. A run that
// asks for the window (no --headless, and --screenshot or a display) shows it through window; without
// one, the run is handed to kWindowProgram in this program's folder, which takes over the process with
// the same arguments, before anything is read or written (kExitSetup, logged, when it cannot start).
int RunAcademy(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, const WindowFront* window);
// With the desktop front end of this process (app/DesktopRunner.cpp): the window program and the tests.
int RunAcademy(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
