#pragma once
// Walkable meshes kept between runs. A mesh built from a scene is written to a file, as Detour's own
// tile data, under the hash of what it was built from (the floors, the cuts and the settings); the next
// build from the same inputs reads the file instead of building again. A file that is missing, that was
// made from other inputs, or that is damaged in any way (its data is checked against a hash of its own
// before Detour sees it) is not used.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/nav/NavMesh.h"

namespace engine::nav {

// The hash of a build's inputs; equal inputs give equal hashes in every run.
uint64_t MeshInputHash(const Geometry& geometry, const std::vector<Obstacle>& obstacles, const BuildSettings& settings);

// The file in folder that keeps the mesh of the named graph.
std::filesystem::path KeptMeshFile(const std::filesystem::path& folder, std::string_view graphName);

struct KeptMeshRead {
  enum class Outcome { Loaded, Missing, OtherInputs, Damaged } outcome = Outcome::Missing;
  std::unique_ptr<NavMesh> mesh;  // when Loaded
  std::string problem;            // what was wrong with the file otherwise
};
KeptMeshRead ReadKeptMesh(const std::filesystem::path& file, uint64_t inputHash, const BuildSettings& settings);

// Writes the mesh's tile data under the hash, through a temporary file so that a reader never meets
// half a file. False (logged) when the file cannot be written.
bool WriteKeptMesh(const std::filesystem::path& file, uint64_t inputHash, const NavMesh& mesh);

}  // namespace engine::nav
