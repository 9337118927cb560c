#pragma once
// Resources by path from the assets root ("Config/actionConfig", "Prefabs/UI/MasterCanvas"), never from
// outside it: a path with "..", a leading "/" or a "\" is refused.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/JsonFwd.h"

namespace engine {

struct PrefabAsset;  // engine/PrefabAsset.h

class Resources {
 public:
  // The folder that holds Config/, Scenes/ and Prefabs/.
  static void SetRoot(std::filesystem::path root);
  static const std::filesystem::path& Root();

  // True when the path may be used: relative, no "..", no "\".
  static bool IsSafePath(std::string_view path);
  // The text of "<root>/<path>.json" (or .txt, or the path as given when it has an extension).
  static std::optional<std::string> LoadText(std::string_view path);
  // Whether a resource exists at the path (a refused path exists nowhere); logs nothing.
  static bool Exists(std::string_view path);
  // A prefab from "<root>/<path>.json"; parsed once and cached.
  static std::shared_ptr<const PrefabAsset> LoadPrefab(std::string_view path);
  // Every prefab directly in a folder, sorted by name.
  static std::vector<std::shared_ptr<const PrefabAsset>> LoadAllPrefabs(std::string_view folder);
  // Reads and parses a JSON resource ahead (on a thread of its own, see SetReadAheadOnThreads), for the
  // one who asks for it next with TakePrefetched (the program starts reading the academy's scene while it
  // loads its tables), and with it the prefabs it places ("prefab" values) and those they place. A path
  // that does not resolve is not read.
  static void Prefetch(std::string_view path);
  // The document read ahead for the path, waiting for it where it is not ready yet; none when nothing
  // was read ahead for it, or the file could not be read or parsed (the caller reads it as usual and
  // says why). The prefabs read with it join the cache.
  static std::optional<Json> TakePrefetched(std::string_view path);
  // Parses the prefabs at the paths, and those they place, on a thread of its own; the first load of one
  // of the paths waits for them and takes them into the cache. One that cannot be read there is read
  // again by its load, which says why.
  static void PrefetchPrefabs(std::vector<std::string> paths);
  // The same for every prefab directly in a folder, as LoadAllPrefabs finds them.
  static void PrefetchPrefabFolder(std::string_view folder);
  // Frees a document done with on a thread of its own (a scene's is large), so the caller goes on at once.
  static void ReleaseLater(Json document);
  // Whether the reads ahead and releases run on threads of their own (the default while the process may
  // run on more than one core) or, with one core, when and where they are asked for: a read on its first
  // take or load, a release at once. Either way the same documents and prefabs result.
  static void SetReadAheadOnThreads(bool threads);
  static bool ReadsAheadOnThreads();
  // Drops cached prefabs and documents read ahead, and with them the sprite index (tools that rewrite
  // assets, tests).
  static void ClearCache();
  // Counts the cache clears (a new root clears too), so caches kept beside this one, such as the sprite
  // index, know when to read their files again. Inline: some of those ask on every frame.
  static uint64_t CacheGeneration() { return cacheGeneration_; }

 private:
  static inline uint64_t cacheGeneration_ = 0;
  static std::optional<std::filesystem::path> Resolve(std::string_view path);
  // The resource paths ("<folder>/<name>") of the prefabs directly in dir, sorted by name.
  static std::vector<std::string> PrefabPathsIn(const std::filesystem::path& dir, std::string_view folder);
};

}  // namespace engine
