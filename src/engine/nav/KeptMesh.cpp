/*
 * Keeps one mesh file per graph name: a 40-byte header followed by Detour's tile bytes.
 * MeshInputHash turns a build's inputs into one number, which the caller hands to ReadKeptMesh
 * and, after building, to WriteKeptMesh. That number is stored in the header and not in the file
 * name, so a changed scene replaces the graph's old file. Reading checks the header, then the
 * size, then the data hash, and only then lets NavMesh::FromTileData make the mesh.
 */
#include "engine/nav/KeptMesh.h"

#include <DetourNavMesh.h>

#include <array>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/Log.h"

namespace fs = std::filesystem;

namespace engine::nav {

namespace {

// What the file starts with, then the layout's version; a file of another layout is not read.
constexpr std::array<char, 8> kMagic = {'A', 'C', 'A', 'D', 'N', 'A', 'V', 'M'};
constexpr uint32_t kLayoutVersion = 1;
// Bumped whenever NavMesh::Build makes other meshes from the same inputs, so kept ones are built again.
constexpr uint32_t kBuilderVersion = 1;

// Written and read as raw memory, so the order and sizes of the fields are the file format: 8 + 4
// + 4 + 8 + 8 + 8 bytes, with no padding. A change here needs a new kLayoutVersion.
struct FileHeader {
  std::array<char, 8> magic;
  uint32_t layoutVersion;
  uint32_t detourVersion;
  uint64_t inputHash;
  uint64_t dataSize;
  uint64_t dataHash;
};

// 64-bit FNV-1a.
class Hash {
 public:
  void Bytes(const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
      value_ ^= p[i];
      value_ *= 0x100000001b3ull;
    }
  }
  template <class T>
  void Value(const T& v) {
    // Hashes the value's bytes as they lie in memory, so a type with padding would give unstable
    // hashes.
    Bytes(&v, sizeof v);
  }
  uint64_t value() const { return value_; }

 private:
  uint64_t value_ = 0xcbf29ce484222325ull;
};

uint64_t DataHash(const unsigned char* data, size_t size) {
  Hash h;
  h.Bytes(data, size);
  return h.value();
}

}  // namespace

uint64_t MeshInputHash(const Geometry& geometry, const std::vector<Obstacle>& obstacles, const BuildSettings& s) {
  Hash h;
  h.Value(kBuilderVersion);
  h.Value(DT_NAVMESH_VERSION);
  // A setting added to BuildSettings must be added here too, or a mesh kept under its old value
  // would still be accepted.
  for (float f :
       {s.cellSize, s.cellHeight, s.agentHeight, s.agentRadius, s.agentMaxClimb, s.agentMaxSlope, s.regionMinSize,
        s.regionMergeSize, s.edgeMaxLength, s.edgeMaxError, s.detailSampleDistance, s.detailSampleMaxError})
    h.Value(f);
  // The counts go in before the contents, so that the same run of bytes split differently between
  // the lists gives another hash.
  h.Value(geometry.vertices.size());
  for (const Vector3& v : geometry.vertices) h.Value(v);
  h.Value(geometry.indices.size());
  h.Bytes(geometry.indices.data(), geometry.indices.size() * sizeof(int32_t));
  h.Value(obstacles.size());
  for (const Obstacle& o : obstacles) {
    for (const Vector3& c : o.corners) h.Value(c);
    h.Value(o.minY);
    h.Value(o.maxY);
  }
  return h.value();
}

fs::path KeptMeshFile(const fs::path& folder, std::string_view graphName) {
  std::string name = "navmesh-";
  for (char c : graphName) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
    // Path separators and dots become underscores too, so the file stays directly in folder: "Hall
    // 2/b" gives "navmesh-Hall_2_b.bin".
    name += plain ? c : '_';
  }
  return folder / (name + ".bin");
}

KeptMeshRead ReadKeptMesh(const fs::path& file, uint64_t inputHash, const BuildSettings& settings) {
  KeptMeshRead read;
  std::error_code ec;
  // The outcome starts as Missing, and a failed lookup is reported that way as well.
  if (!fs::exists(file, ec)) return read;
  // Moves read out, so its result has to be returned at once.
  auto damaged = [&](std::string problem) {
    read.outcome = KeptMeshRead::Outcome::Damaged;
    read.problem = std::move(problem);
    return std::move(read);
  };
  std::ifstream in(file, std::ios::binary);
  if (!in) return damaged("cannot be opened");
  const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return damaged("cannot be read");
  FileHeader header;
  if (bytes.size() < sizeof header) return damaged("is too short");
  std::memcpy(&header, bytes.data(), sizeof header);
  if (header.magic != kMagic || header.layoutVersion != kLayoutVersion) return damaged("is not a kept mesh");
  // Tested before the data hash: an outdated file is reported as OtherInputs, whatever state its
  // mesh bytes are in.
  if (header.detourVersion != static_cast<uint32_t>(DT_NAVMESH_VERSION) || header.inputHash != inputHash) {
    read.outcome = KeptMeshRead::Outcome::OtherInputs;
    read.problem = "was made from other floors, cuts or settings";
    return read;
  }
  const unsigned char* data = bytes.data() + sizeof header;
  const size_t size = bytes.size() - sizeof header;
  if (header.dataSize != size)
    return damaged("has " + std::to_string(size) + " bytes of mesh where it should have " +
                   std::to_string(header.dataSize));
  if (header.dataHash != DataHash(data, size)) return damaged("does not match its own hash");
  read.mesh = NavMesh::FromTileData(data, size, settings);
  if (!read.mesh) return damaged("holds no mesh Detour can load");
  read.outcome = KeptMeshRead::Outcome::Loaded;
  return read;
}

bool WriteKeptMesh(const fs::path& file, uint64_t inputHash, const NavMesh& mesh) {
  const std::span<const unsigned char> data = mesh.TileData();
  const FileHeader header{kMagic,    kLayoutVersion, static_cast<uint32_t>(DT_NAVMESH_VERSION),
                          inputHash, data.size(),    DataHash(data.data(), data.size())};
  // The temporary lies beside the file, so the rename stays within one folder.
  fs::path temporary = file;
  temporary += ".tmp";
  std::error_code ec;
  // An error here is not looked at: without the folder the stream below fails to open, and that is
  // reported.
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(&header), sizeof header);
    out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    // Closed before the test, so that a failure to flush the last bytes is seen too.
    out.close();
    if (!out) {
      LogWarning("navigation: cannot keep the mesh in {}", file.string());
      fs::remove(temporary, ec);
      return false;
    }
  }
  fs::rename(temporary, file, ec);
  if (ec) {
    LogWarning("navigation: cannot keep the mesh in {}: {}", file.string(), ec.message());
    fs::remove(temporary, ec);
    return false;
  }
  return true;
}

}  // namespace engine::nav
