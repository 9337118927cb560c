#include "engine/Resources.h"

#include <sched.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <future>
#include <map>
#include <set>
#include <sstream>

#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/PrefabAsset.h"

namespace engine {

namespace {
std::filesystem::path& RootPath() {
  static std::filesystem::path root = [] {
    const char* env = std::getenv("ACADEMY_ASSETS_DIR");
    return std::filesystem::path(env ? env : "assets");
  }();
  return root;
}
// Never destroyed: freeing every parsed prefab would only lengthen the program's exit.
std::map<std::string, std::shared_ptr<const PrefabAsset>, std::less<>>& PrefabCache() {
  static auto* cache = new std::map<std::string, std::shared_ptr<const PrefabAsset>, std::less<>>();
  return *cache;
}
std::optional<std::string> ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  if (!in) return std::nullopt;
  // Read at once into a string of the file's size where the size is known (a copy less, and no growing).
  std::error_code ec;
  const auto size = std::filesystem::file_size(p, ec);
  if (!ec) {
    std::string text(static_cast<size_t>(size), '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (static_cast<size_t>(in.gcount()) == text.size() && in.peek() == std::ifstream::traits_type::eof()) return text;
    in.clear();
    in.seekg(0);
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The file of a resource path under a root: "<path>.json", "<path>.txt" or the path as given.
std::optional<std::filesystem::path> FindFile(const std::filesystem::path& root, std::string_view path) {
  std::filesystem::path base = root / std::filesystem::path(std::string(path));
  for (const char* ext : {".json", ".txt", ""}) {
    std::filesystem::path p = base;
    if (*ext) p += ext;
    std::error_code ec;
    if (std::filesystem::is_regular_file(p, ec)) return p;
  }
  return std::nullopt;
}

// A prefab from its file's text; none, and why in error, when the text is not JSON.
std::shared_ptr<PrefabAsset> ParsePrefab(std::string_view path, const std::string& text, std::string* error) {
  auto asset = std::make_shared<PrefabAsset>();
  asset->path = std::string(path);
  size_t slash = asset->path.rfind('/');
  asset->name = slash == std::string::npos ? asset->path : asset->path.substr(slash + 1);
  try {
    asset->root = ParseJson(text);
  } catch (const nlohmann::json::exception& e) {
    if (error) *error = e.what();
    return nullptr;
  }
  return asset;
}

// The prefabs a tree places ("prefab" values), each once, in the order they are met.
void CollectPrefabPaths(const Json& node, std::set<std::string>& seen, std::vector<std::string>& out) {
  if (node.is_object()) {
    for (const auto& [key, value] : node.items())
      if (key == "prefab" && value.is_string()) {
        const std::string& path = value.get_ref<const std::string&>();
        if (seen.insert(path).second) out.push_back(path);
      } else {
        CollectPrefabPaths(value, seen, out);
      }
  } else if (node.is_array()) {
    for (const Json& item : node) CollectPrefabPaths(item, seen, out);
  }
}

// Parses the prefabs at the paths and every prefab they place in turn, quietly: one that cannot be read
// is left out, and its first load reads it again and says why. Those in skip are left to the batch that
// reads them (with what they place).
std::vector<std::shared_ptr<const PrefabAsset>> ReadPrefabsAhead(const std::filesystem::path& root,
                                                                 std::vector<std::string> paths,
                                                                 std::set<std::string> skip = {}) {
  std::set<std::string> seen = std::move(skip);
  std::erase_if(paths, [&seen](const std::string& path) { return !seen.insert(path).second; });
  std::vector<std::shared_ptr<const PrefabAsset>> prefabs;
  for (size_t i = 0; i < paths.size(); ++i) {
    const std::string path = paths[i];  // (the list grows)
    if (!Resources::IsSafePath(path)) continue;
    auto file = FindFile(root, path);
    auto text = file ? ReadFile(*file) : std::nullopt;
    auto asset = text ? ParsePrefab(path, *text, nullptr) : nullptr;
    if (!asset) continue;
    CollectPrefabPaths(asset->root, seen, paths);
    prefabs.push_back(std::move(asset));
  }
  return prefabs;
}

// What a thread read ahead: a document (none when it could not be read or parsed) and parsed prefabs.
struct ReadAhead {
  std::optional<Json> document;
  std::vector<std::shared_ptr<const PrefabAsset>> prefabs;
};

// Reads being made ahead: a document's, by its resolved file, or a batch of prefabs, by their paths; only
// the main thread touches the list.
struct Prefetched {
  std::string file;
  std::set<std::string, std::less<>> paths;
  std::future<ReadAhead> read;
};
std::vector<Prefetched>& PrefetchList() {
  static std::vector<Prefetched> list;
  return list;
}

// Prefabs read ahead join the cache; one loaded meanwhile stays as it is.
void Adopt(const std::vector<std::shared_ptr<const PrefabAsset>>& prefabs) {
  for (const auto& asset : prefabs) PrefabCache().emplace(asset->path, asset);
}

// Waits for the batch being read ahead that holds the path, if any, and takes it into the cache.
void AdoptBatchOf(std::string_view path) {
  auto& list = PrefetchList();
  for (auto it = list.begin(); it != list.end(); ++it)
    if (it->file.empty() && it->paths.find(path) != it->paths.end()) {
      Adopt(it->read.get().prefabs);
      list.erase(it);
      return;
    }
}

// How the reads ahead are made: on threads of their own while the process has another core to run them
// on; with a single core a thread only takes turns with the main thread (and its allocations grow a heap
// of their own page by page), so there the read is made on the thread that first asks for it.
bool& ReadAheadOnThreads() {
  static bool threads = [] {
    cpu_set_t cores;
    CPU_ZERO(&cores);
    return sched_getaffinity(0, sizeof cores, &cores) != 0 || CPU_COUNT(&cores) > 1;
  }();
  return threads;
}
std::launch ReadAheadLaunch() { return ReadAheadOnThreads() ? std::launch::async : std::launch::deferred; }

// Documents done with, being freed on threads of their own.
std::vector<std::future<void>>& Releases() {
  static std::vector<std::future<void>> releases;
  return releases;
}
}  // namespace

void Resources::SetRoot(std::filesystem::path root) {
  RootPath() = std::move(root);
  ClearCache();
}

const std::filesystem::path& Resources::Root() { return RootPath(); }

bool Resources::IsSafePath(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) return false;
  if (path.find(':') != std::string_view::npos) return false;  // drive letters and URLs
  size_t start = 0;
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string_view part =
        path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    if (part == "..") return false;
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return true;
}

std::optional<std::filesystem::path> Resources::Resolve(std::string_view path) {
  if (!IsSafePath(path)) {
    LogError("Resource path refused: \"{}\"", path);
    return std::nullopt;
  }
  return FindFile(Root(), path);
}

bool Resources::Exists(std::string_view path) { return IsSafePath(path) && Resolve(path).has_value(); }

std::optional<std::string> Resources::LoadText(std::string_view path) {
  auto p = Resolve(path);
  if (!p) return std::nullopt;
  return ReadFile(*p);
}

std::shared_ptr<const PrefabAsset> Resources::LoadPrefab(std::string_view path) {
  auto& cache = PrefabCache();
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  if (!PrefetchList().empty()) {
    AdoptBatchOf(path);
    if (auto it = cache.find(path); it != cache.end()) return it->second;
  }
  auto text = LoadText(path);
  if (!text) {
    LogError("Prefab not found: \"{}\"", path);
    return nullptr;
  }
  std::string error;
  std::shared_ptr<PrefabAsset> asset = ParsePrefab(path, *text, &error);
  if (!asset) {
    LogError("Prefab \"{}\" is not valid JSON: {}", path, error);
    return nullptr;
  }
  cache.emplace(asset->path, asset);
  return asset;
}

std::vector<std::shared_ptr<const PrefabAsset>> Resources::LoadAllPrefabs(std::string_view folder) {
  std::vector<std::shared_ptr<const PrefabAsset>> out;
  if (!IsSafePath(folder)) {
    LogError("Resource path refused: \"{}\"", folder);
    return out;
  }
  std::filesystem::path dir = Root() / std::filesystem::path(std::string(folder));
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec)) return out;
  for (const std::string& path : PrefabPathsIn(dir, folder))
    if (auto p = LoadPrefab(path)) out.push_back(p);
  return out;
}

std::vector<std::string> Resources::PrefabPathsIn(const std::filesystem::path& dir, std::string_view folder) {
  std::error_code ec;
  std::vector<std::string> names;
  for (auto& entry : std::filesystem::directory_iterator(dir, ec))
    if (entry.is_regular_file() && entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
  std::sort(names.begin(), names.end());
  std::string prefix(folder);
  if (!prefix.empty() && prefix.back() != '/') prefix += '/';
  for (std::string& n : names) n = prefix + n;
  return names;
}

void Resources::Prefetch(std::string_view path) {
  auto p = Resolve(path);
  if (!p) return;
  std::string file = p->string();
  for (const Prefetched& f : PrefetchList())
    if (f.file == file) return;
  // The prefabs of batches already under way are read there, not twice.
  std::set<std::string> elsewhere;
  for (const Prefetched& f : PrefetchList()) elsewhere.insert(f.paths.begin(), f.paths.end());
  // The thread has its own copies of the path, the root and those paths, and touches nothing else of the
  // program.
  auto read = [file, root = Root(), elsewhere = std::move(elsewhere)]() mutable -> ReadAhead {
    ReadAhead ahead;
    auto text = ReadFile(file);
    if (!text) return ahead;
    Json document = ParseJsonOrDiscarded(*text);
    if (document.is_discarded()) return ahead;
    std::set<std::string> seen;
    std::vector<std::string> placed;
    CollectPrefabPaths(document, seen, placed);
    ahead.prefabs = ReadPrefabsAhead(root, std::move(placed), std::move(elsewhere));
    ahead.document = std::move(document);
    return ahead;
  };
  PrefetchList().push_back({file, {}, std::async(ReadAheadLaunch(), std::move(read))});
}

void Resources::PrefetchPrefabs(std::vector<std::string> paths) {
  if (paths.empty()) return;
  std::set<std::string, std::less<>> listed(paths.begin(), paths.end());
  auto read = [paths = std::move(paths), root = Root()]() -> ReadAhead {
    ReadAhead ahead;
    ahead.prefabs = ReadPrefabsAhead(root, paths);
    return ahead;
  };
  PrefetchList().push_back({"", std::move(listed), std::async(ReadAheadLaunch(), std::move(read))});
}

void Resources::PrefetchPrefabFolder(std::string_view folder) {
  if (!IsSafePath(folder)) return;
  const std::filesystem::path dir = Root() / std::filesystem::path(std::string(folder));
  std::error_code ec;
  if (std::filesystem::is_directory(dir, ec)) PrefetchPrefabs(PrefabPathsIn(dir, folder));
}

void Resources::ReleaseLater(Json document) {
  if (!ReadAheadOnThreads()) return;  // freed here and now: no other core would free it meanwhile
  auto& releases = Releases();
  std::erase_if(releases, [](const std::future<void>& f) {
    return f.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
  });
  releases.push_back(
      std::async(std::launch::async, [document = std::move(document)]() mutable { Json().swap(document); }));
}

std::optional<Json> Resources::TakePrefetched(std::string_view path) {
  auto& list = PrefetchList();
  if (list.empty()) return std::nullopt;
  auto p = Resolve(path);
  if (!p) return std::nullopt;
  const std::string file = p->string();
  for (auto it = list.begin(); it != list.end(); ++it)
    if (it->file == file) {
      ReadAhead ahead = it->read.get();
      list.erase(it);
      Adopt(ahead.prefabs);
      return std::move(ahead.document);
    }
  return std::nullopt;
}

void Resources::ClearCache() {
  PrefabCache().clear();
  PrefetchList().clear();  // (waits for the reads under way)
  ++cacheGeneration_;
}

void Resources::SetReadAheadOnThreads(bool threads) { ReadAheadOnThreads() = threads; }

bool Resources::ReadsAheadOnThreads() { return ReadAheadOnThreads(); }

}  // namespace engine
