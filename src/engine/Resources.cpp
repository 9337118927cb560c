#include "engine/Resources.h"

#include <algorithm>
#include <fstream>
#include <future>
#include <map>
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
std::map<std::string, std::shared_ptr<const PrefabAsset>, std::less<>>& PrefabCache() {
  static std::map<std::string, std::shared_ptr<const PrefabAsset>, std::less<>> cache;
  return cache;
}
uint64_t& Generation() {
  static uint64_t generation = 0;
  return generation;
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

// Documents being read ahead, by their resolved file; only the main thread touches the list.
struct Prefetched {
  std::string file;
  std::future<std::optional<Json>> document;
};
std::vector<Prefetched>& PrefetchList() {
  static std::vector<Prefetched> list;
  return list;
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
  std::filesystem::path base = Root() / std::filesystem::path(std::string(path));
  for (const char* ext : {".json", ".txt", ""}) {
    std::filesystem::path p = base;
    if (*ext) p += ext;
    std::error_code ec;
    if (std::filesystem::is_regular_file(p, ec)) return p;
  }
  return std::nullopt;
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
  auto text = LoadText(path);
  if (!text) {
    LogError("Prefab not found: \"{}\"", path);
    return nullptr;
  }
  auto asset = std::make_shared<PrefabAsset>();
  asset->path = std::string(path);
  size_t slash = asset->path.rfind('/');
  asset->name = slash == std::string::npos ? asset->path : asset->path.substr(slash + 1);
  try {
    asset->root = nlohmann::ordered_json::parse(*text);
  } catch (const nlohmann::json::exception& e) {
    LogError("Prefab \"{}\" is not valid JSON: {}", path, e.what());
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
  std::vector<std::string> names;
  for (auto& entry : std::filesystem::directory_iterator(dir, ec))
    if (entry.is_regular_file() && entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
  std::sort(names.begin(), names.end());
  std::string prefix(folder);
  if (!prefix.empty() && prefix.back() != '/') prefix += '/';
  for (auto& n : names)
    if (auto p = LoadPrefab(prefix + n)) out.push_back(p);
  return out;
}

void Resources::Prefetch(std::string_view path) {
  auto p = Resolve(path);
  if (!p) return;
  std::string file = p->string();
  for (const Prefetched& f : PrefetchList())
    if (f.file == file) return;
  // The thread has its own copy of the path and touches nothing else of the program.
  auto read = [file]() -> std::optional<Json> {
    auto text = ReadFile(file);
    if (!text) return std::nullopt;
    Json document = Json::parse(*text, nullptr, false);
    if (document.is_discarded()) return std::nullopt;
    return document;
  };
  PrefetchList().push_back({file, std::async(std::launch::async, std::move(read))});
}

std::optional<Json> Resources::TakePrefetched(std::string_view path) {
  auto& list = PrefetchList();
  if (list.empty()) return std::nullopt;
  auto p = Resolve(path);
  if (!p) return std::nullopt;
  const std::string file = p->string();
  for (auto it = list.begin(); it != list.end(); ++it)
    if (it->file == file) {
      std::optional<Json> document = it->document.get();
      list.erase(it);
      return document;
    }
  return std::nullopt;
}

void Resources::ClearCache() {
  PrefabCache().clear();
  PrefetchList().clear();  // (waits for the reads under way)
  ++Generation();
}

uint64_t Resources::CacheGeneration() { return Generation(); }

}  // namespace engine
