#pragma once
// Writing a folder of generated asset files: only files whose bytes change are written, and files of the
// folder's kind that nothing generates any more are removed, so a run that changes nothing touches nothing
// and a check can say exactly what is out of date.
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/JsonFwd.h"
#include "engine/Math.h"

struct GeneratedFilesSync {
  std::vector<std::string> changed;  // files written, or in a check the files that differ or are missing
  std::vector<std::string> stale;    // files of the folder's kind that nothing makes: removed, or in a check reported
  std::vector<std::string> failed;   // files that could not be written or removed
};

// wanted maps paths under assetsRoot to their bytes. Stale files are those under "<assetsRoot>/<folder>"
// with the extension (".png") that are not wanted; folders they leave empty go too, up to the folder
// itself. An empty folder names files in a folder that other files share: they are compared and
// written, and nothing is taken as stale. With checkOnly nothing is written or removed, only reported.
// A file is up to date when its bytes are the wanted ones, or when same (given) says that its shipped
// bytes hold what the wanted ones do; such a file is left as it is.
using SameContent = std::function<bool(const std::string& path, const std::string& shipped, const std::string& wanted)>;
GeneratedFilesSync SyncGeneratedFiles(const std::filesystem::path& assetsRoot,
                                      const std::map<std::string, std::string>& wanted, const std::string& folder,
                                      const std::string& extension, bool checkOnly, const SameContent& same = {});

// Placements of generated models to the millimetre, which keeps their text free of float noise (0.954,
// not 0.95399994); and an object of a generated model named and placed so.
float Round(float v);
engine::Vector3 Round(engine::Vector3 v);
engine::Json RoundedNode(const std::string& name, engine::Vector3 position);

// The text of a generated JSON file: indented, arrays of plain values (vectors, colours) on one line, and
// a final newline.
std::string GeneratedJsonText(const engine::Json& json);

// What a generator program prints for its sync and answers (its exit code). With check: the files that
// differ, those nothing generates ("<staleLabel>: <path>"), and whether `what` is up to date; 0 when it
// is and nothing was a problem. Otherwise: how many of `what` there are and what was written, removed
// or could not be; 0 without problems or failures.
int ReportGeneratedFiles(const GeneratedFilesSync& sync, size_t count, const std::vector<std::string>& problems,
                         bool check, const char* what, const char* staleLabel);
