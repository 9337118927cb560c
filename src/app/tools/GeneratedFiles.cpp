/*
 * Brings generated files on disk into line with a map of wanted contents, and formats the JSON and
 * rounded placements that go into such files. SyncGeneratedFiles compares and writes the wanted
 * files first, and the set of paths it gathers there then decides which files in the folder are
 * stale. Its result goes to ReportGeneratedFiles, which turns it into printed lines and an exit
 * code.
 */
#include "app/tools/GeneratedFiles.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>

#include "engine/Json.h"
#include "engine/MathJson.h"

namespace fs = std::filesystem;

namespace {

// No value means the file could not be opened, which the sync treats as a difference; an empty
// file gives an empty string.
std::optional<std::string> ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

bool WriteBytes(const fs::path& file, const std::string& bytes) {
  // The error is not looked at here: if the folder is missing, opening the file fails and the
  // return value shows it.
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffer, so a write that fails only at that point still counts in the test
  // below.
  out.close();
  return static_cast<bool>(out);
}

// Indented JSON with arrays of plain values kept on one line.
void Print(const engine::Json& j, int depth, std::string& out) {
  const std::string pad(static_cast<size_t>(depth) * 2, ' '), inner(static_cast<size_t>(depth + 1) * 2, ' ');
  const bool flat =
      j.is_array() && std::none_of(j.begin(), j.end(), [](const engine::Json& e) { return e.is_structured(); });
  // Plain values, flat arrays and empty containers take the compact form: [1,2,3] stays on one
  // line, while an array holding an object is spread out.
  if (!j.is_structured() || flat || j.empty()) {
    out += j.dump();
    return;
  }
  out += j.is_object() ? "{\n" : "[\n";
  size_t i = 0;
  for (auto it = j.begin(); it != j.end(); ++it, ++i) {
    out += inner;
    // Dumping the key as a JSON string adds its quotes and escapes.
    if (j.is_object()) out += engine::Json(it.key()).dump() + ": ";
    Print(*it, depth + 1, out);
    out += i + 1 < j.size() ? ",\n" : "\n";
  }
  out += pad + (j.is_object() ? "}" : "]");
}

}  // namespace

std::string GeneratedJsonText(const engine::Json& json) {
  std::string out;
  Print(json, 0, out);
  return out + "\n";
}

GeneratedFilesSync SyncGeneratedFiles(const fs::path& assetsRoot, const std::map<std::string, std::string>& wanted,
                                      const std::string& folder, const std::string& extension, bool checkOnly,
                                      const SameContent& same) {
  GeneratedFilesSync result;
  std::set<fs::path> wantedFiles;
  for (const auto& [path, bytes] : wanted) {
    // Normalised paths let the stale search below match files by plain comparison, so "a/./b.png"
    // and "a/b.png" count as one.
    const fs::path file = (assetsRoot / path).lexically_normal();
    wantedFiles.insert(file);
    const std::optional<std::string> shipped = ReadBytes(file);
    if (shipped && (*shipped == bytes || (same && same(path, *shipped, bytes)))) continue;
    result.changed.push_back(path);
    if (!checkOnly && !WriteBytes(file, bytes)) result.failed.push_back(path);
  }

  if (folder.empty()) return result;
  const fs::path top = assetsRoot / folder;
  std::error_code ec;
  if (!fs::is_directory(top, ec)) return result;
  std::vector<fs::path> stale;
  for (const auto& entry : fs::recursive_directory_iterator(top, ec))
    if (entry.is_regular_file() && entry.path().extension() == extension &&
        !wantedFiles.count(entry.path().lexically_normal()))
      stale.push_back(entry.path());
  // Directory order is unspecified; sorting makes the list and the report repeatable.
  std::sort(stale.begin(), stale.end());
  for (const fs::path& file : stale) {
    const std::string path = fs::relative(file, assetsRoot, ec).generic_string();
    result.stale.push_back(path);
    if (checkOnly) continue;
    if (!fs::remove(file, ec)) {
      result.failed.push_back(path);
      continue;
    }
    // Climbs from the removed file while folders are empty: after top/a/b/x.png goes, b is
    // removed, then a if nothing else is in it. The first folder with content stops the climb.
    for (fs::path dir = file.parent_path(); dir != top && fs::is_empty(dir, ec); dir = dir.parent_path())
      fs::remove(dir, ec);
  }
  return result;
}

int ReportGeneratedFiles(const GeneratedFilesSync& sync, size_t count, const std::vector<std::string>& problems,
                         bool check, const char* what, const char* staleLabel) {
  if (check) {
    for (const std::string& p : sync.changed) std::printf("differs: %s\n", p.c_str());
    for (const std::string& p : sync.stale) std::printf("%s: %s\n", staleLabel, p.c_str());
    const bool same = sync.changed.empty() && sync.stale.empty();
    std::printf("%s %s\n", what, same ? "are up to date" : "differ from the generator's output");
    // Problems are not printed here; they only make the exit code 1, even when the files
    // themselves match.
    return same && problems.empty() ? 0 : 1;
  }
  for (const std::string& p : sync.failed) std::fprintf(stderr, "cannot be written or removed: %s\n", p.c_str());
  std::printf("%zu %s, %zu files written, %zu removed, %zu failures\n", count, what, sync.changed.size(),
              sync.stale.size(), sync.failed.size());
  return problems.empty() && sync.failed.empty() ? 0 : 1;
}

// Scales to thousandths and back: 1.23456 becomes 1234.56, then 1235, then 1.235.
float Round(float v) { return std::round(v * 1000.0f) / 1000.0f; }
engine::Vector3 Round(engine::Vector3 v) { return {Round(v.x), Round(v.y), Round(v.z)}; }

engine::Json RoundedNode(const std::string& name, engine::Vector3 position) {
  engine::Json node = engine::Json::object();
  node["name"] = name;
  node["position"] = Round(position);
  return node;
}
