/*
 * Turns scene triangles into a one-tile Detour mesh through Recast's stages, and answers
 * nearest-point, path, random-point and flood queries on it. Building from geometry and reading
 * kept tile bytes both end in Load, which takes over the bytes and sets up the query and its
 * buffers. Queries snap their points to polygons through Impl::Nearest; the path queries then
 * gather a corridor of polygon references, which Impl::Pull turns into corners. The query methods
 * are const but write to shared scratch buffers, a table of earlier answers and one file-wide
 * random source, so calls must not overlap between threads.
 */
#include "engine/nav/NavMesh.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <unordered_map>

#include "engine/Log.h"
#include "engine/Random.h"

namespace engine::nav {

static_assert(sizeof(Vector3) == 3 * sizeof(float), "Vector3 is passed to Recast as three floats");
static_assert(sizeof(dtPolyRef) == sizeof(uint32_t), "polygon references are kept as 32-bit values");

namespace {

// Lets Recast and Detour read y and z through the address of x, which holds because the assertion
// on the size of Vector3 rules out padding.
const float* F(const Vector3& v) { return &v.x; }
float* F(Vector3& v) { return &v.x; }

// Recast's errors go to our log; its progress and timers are not kept.
class BuildContext : public rcContext {
 public:
  // The base constructor's flag turns on both logging and timers, so the timers are switched off
  // again afterwards.
  BuildContext() : rcContext(true) { enableTimer(false); }

 protected:
  void doLog(const rcLogCategory category, const char* msg, const int /*len*/) override {
    if (category == RC_LOG_ERROR) LogError("navigation mesh: {}", msg);
  }
};

// Recast and Detour objects come from the libraries' own allocators and must go back through the
// matching free function. Held by unique_ptr with these deleters, they are released on each early
// return of Build and Load.
struct HeightfieldDeleter {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDeleter {
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContourDeleter {
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshDeleter {
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailDeleter {
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
struct NavMeshDeleter {
  void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
};
struct QueryDeleter {
  void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
};

// Detour's default filter passes a polygon only if it has at least one flag set, so a polygon left
// at 0 cannot be found or crossed.
constexpr unsigned short kWalkableFlag = 1;
// How far around a point the nearest polygon is looked for first; a point farther from the mesh is
// looked for over the whole mesh.
const Vector3 kNearExtents{2, 4, 2};

// Each mesh object takes the next number, and Trace compares it to tell whether a flood belongs to
// the mesh it is given.
uint64_t nextMeshId = 1;

// The random source of the query being answered (Detour takes a plain function).
Random* currentRandom = nullptr;
// Detour expects numbers in [0, 1). A draw of exactly 1 becomes 0.99999994, the largest float
// below 1; with no source set the draw is 0.
float DrawForDetour() {
  const float v = currentRandom ? currentRandom->Value() : 0.0f;
  return v >= 1.0f ? 0.99999994f : v;
}

}  // namespace

// Either winding is accepted. For a = (0,0,0), b = (1,0,0), c = (0,0,1) the normal's y is 0*0 -
// 1*1 = -1, so b and c are swapped and it points up.
void Geometry::AddTriangle(Vector3 a, Vector3 b, Vector3 c) {
  // Recast walks on triangles whose normal, (b - a) x (c - a), points up.
  if (Vector3::Cross(b - a, c - a).y < 0) std::swap(b, c);
  // Taken before the insertion, so the three new indices point at the vertices about to be
  // appended; triangles added here share no vertices.
  const auto base = static_cast<int32_t>(vertices.size());
  vertices.insert(vertices.end(), {a, b, c});
  indices.insert(indices.end(), {base, base + 1, base + 2});
}

// Takes the face on the box's own +y side, so the rotation decides where that face ends up in the
// world.
void Geometry::AddBoxTop(Vector3 center, Vector3 size, Quaternion rotation) {
  const Vector3 h = size * 0.5f;
  auto corner = [&](float sx, float sz) { return center + rotation * Vector3{sx * h.x, h.y, sz * h.z}; };
  AddQuad(corner(-1, -1), corner(1, -1), corner(1, 1), corner(-1, 1));
}

// Splits a box into a height range and a flat footprint. Unrotated, centre (5,1,0) and size
// (2,2,4) give minY 0, maxY 2 and the footprint (4,-2), (6,-2), (6,2), (4,2) in x and z.
Obstacle Obstacle::Box(Vector3 center, Vector3 size, Quaternion rotation) {
  Obstacle o;
  const Vector3 h = size * 0.5f;
  o.minY = FLT_MAX;
  o.maxY = -FLT_MAX;
  // All eight corners are measured because under a tilt any of them may be the lowest or the
  // highest.
  for (float sy : {-1.0f, 1.0f})
    for (float sx : {-1.0f, 1.0f})
      for (float sz : {-1.0f, 1.0f}) {
        const float y = (center + rotation * Vector3{sx * h.x, sy * h.y, sz * h.z}).y;
        o.minY = std::min(o.minY, y);
        o.maxY = std::max(o.maxY, y);
      }
  // The footprint: the box's local horizontal axes turned onto the plane.
  Vector3 ax = rotation * Vector3{h.x, 0, 0}, az = rotation * Vector3{0, 0, h.z};
  ax.y = az.y = 0;
  // The corners go round the outline, so 0 and 2 are opposite: Build takes their midpoint as the
  // centre and hands the four to Recast as a polygon in order.
  o.corners = {center - ax - az, center + ax - az, center + ax + az, center - ax + az};
  for (Vector3& c : o.corners) c.y = 0;
  return o;
}

// The query points into the mesh, so it is declared after it and is therefore destroyed first.
struct NavMesh::Impl {
  std::unique_ptr<dtNavMesh, NavMeshDeleter> mesh;
  std::unique_ptr<dtNavMeshQuery, QueryDeleter> query;
  dtQueryFilter filter;
  const dtMeshTile* tile = nullptr;
  // The reference of polygon 0 of the tile: a reference minus base is the polygon's index, which
  // is how the flood tables are addressed.
  dtPolyRef base = 0;
  int polyCount = 0;
  Vector3 boundsMin, boundsMax;
  // Scratch buffers of the queries, sized for every polygon.
  mutable std::vector<dtPolyRef> corridor;
  mutable std::vector<Vector3> straight;
  mutable std::vector<dtPolyRef> polys, parents;

  // The nearest polygon of a point and the point on it. The mesh does not change once loaded, so the
  // answer for the very same point (its bits) is kept: paths start and end at the same item and room
  // points again and again, and each search costs thousands of steps. At most kNearestKept points are
  // kept; then the table starts afresh.
  struct PointBits {
    // Comparing bits rather than floats makes 0.0 and -0.0 separate keys and lets a NaN match
    // itself, so equality agrees with the hash.
    uint32_t x, y, z;
    bool operator==(const PointBits&) const = default;
  };
  struct PointBitsHash {
    size_t operator()(const PointBits& k) const {
      uint64_t h = k.x * 0x9E3779B97F4A7C15ull;
      h ^= (h >> 29) ^ (k.y * 0xC2B2AE3D27D4EB4Full);
      h ^= (h >> 31) ^ (k.z * 0x165667B19E3779F9ull);
      return static_cast<size_t>(h ^ (h >> 32));
    }
  };
  struct NearestFound {
    dtPolyRef ref;
    Vector3 found;
  };
  static constexpr size_t kNearestKept = 4096;
  mutable std::unordered_map<PointBits, NearestFound, PointBitsHash> nearestKept;

  // Returns 0 and leaves *onMesh untouched when no polygon is found, so callers must test the
  // reference before using the point. Misses are kept in the table too; onMesh may be null.
  dtPolyRef Nearest(Vector3 p, Vector3* onMesh) const {
    const PointBits key{std::bit_cast<uint32_t>(p.x), std::bit_cast<uint32_t>(p.y), std::bit_cast<uint32_t>(p.z)};
    if (const auto kept = nearestKept.find(key); kept != nearestKept.end()) {
      if (kept->second.ref && onMesh) *onMesh = kept->second.found;
      return kept->second.ref;
    }
    const NearestFound answer = FindNearest(p);
    // Emptied before the insertion, so the table never grows past kNearestKept entries.
    if (nearestKept.size() >= kNearestKept) nearestKept.clear();
    nearestKept.emplace(key, answer);
    if (answer.ref && onMesh) *onMesh = answer.found;
    return answer.ref;
  }

  NearestFound FindNearest(Vector3 p) const {
    dtPolyRef ref = 0;
    Vector3 found{};
    // The extents are half sizes: the first search reaches 2 units sideways and 4 up and down.
    query->findNearestPoly(F(p), F(kNearExtents), &filter, &ref, F(found));
    if (!ref) {
      // Far from the mesh: search a box that holds the whole mesh around the point.
      Vector3 ext{std::max(std::abs(p.x - boundsMin.x), std::abs(p.x - boundsMax.x)) + 1,
                  std::max(std::abs(p.y - boundsMin.y), std::abs(p.y - boundsMax.y)) + 1,
                  std::max(std::abs(p.z - boundsMin.z), std::abs(p.z - boundsMax.z)) + 1};
      // With p.x = 30 and a mesh from 0 to 10 in x, the half width is max(30, 20) + 1 = 31, so the
      // box spans -1 to 61 and holds the mesh.
      query->findNearestPoly(F(p), F(ext), &filter, &ref, F(found));
    }
    return {ref, found};
  }

  // String-pulls a corridor from start to end into path.corners.
  void Pull(Vector3 start, Vector3 end, const dtPolyRef* refs, int count, Path& path) const {
    // The buffer keeps leftovers of earlier queries beyond n, so just the first n points are
    // copied. The start and end passed in should lie on the first and last polygons of the
    // corridor.
    int n = 0;
    query->findStraightPath(F(start), F(end), refs, count, F(straight[0]), nullptr, nullptr, &n,
                            static_cast<int>(straight.size()), 0);
    path.corners.assign(straight.begin(), straight.begin() + n);
    path.nodes.assign(refs, refs + count);
  }
};

// A mesh reloaded from the same bytes gets a new id as well, so floods made on its predecessor are
// not traced on it.
NavMesh::NavMesh(std::unique_ptr<Impl> impl, const BuildSettings& settings)
    : impl_(std::move(impl)), settings_(settings), id_(nextMeshId++) {}
// Defined here because destroying the unique_ptr needs the full definition of Impl.
NavMesh::~NavMesh() = default;

// Returns null when any stage fails; errors that Recast reports itself reach the log through ctx.
// The input is in world units, while most of cfg counts cells.
std::unique_ptr<NavMesh> NavMesh::Build(const Geometry& geometry, const std::vector<Obstacle>& obstacles,
                                        const BuildSettings& s) {
  if (geometry.empty()) {
    LogError("navigation mesh: no walkable surface to build on");
    return nullptr;
  }
  BuildContext ctx;
  const float* verts = F(geometry.vertices[0]);
  const int nverts = static_cast<int>(geometry.vertices.size());
  const int* tris = geometry.indices.data();
  const int ntris = static_cast<int>(geometry.indices.size() / 3);

  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentMaxSlope;
  // Height and radius round up and climb rounds down, so agents are not taken for smaller or more
  // able than the settings say. With cells 0.3 high and wide, height 2 becomes 7 cells, climb 0.5
  // becomes 1 and radius 0.5 becomes 2.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(s.edgeMaxLength / cfg.cs);
  cfg.maxSimplificationError = s.edgeMaxError;
  // The settings give the side of a square in cells and Recast wants an area: a size of 8 becomes
  // 64 cells.
  cfg.minRegionArea = static_cast<int>(s.regionMinSize * s.regionMinSize);
  cfg.mergeRegionArea = static_cast<int>(s.regionMergeSize * s.regionMergeSize);
  // Detour's polygons have a fixed number of vertex slots, and it refuses tile data made with
  // more.
  cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
  // A distance of 0 tells Recast to take no extra height samples.
  cfg.detailSampleDist = s.detailSampleDistance < 0.9f ? 0 : cfg.cs * s.detailSampleDistance;
  cfg.detailSampleMaxError = cfg.ch * s.detailSampleMaxError;
  rcCalcBounds(verts, nverts, cfg.bmin, cfg.bmax);
  // A cell of margin around the surfaces, and room above them for the agents' height.
  cfg.bmin[0] -= cfg.cs;
  cfg.bmin[2] -= cfg.cs;
  cfg.bmax[0] += cfg.cs;
  cfg.bmax[2] += cfg.cs;
  cfg.bmax[1] += s.agentHeight;
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

  std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
    LogError("navigation mesh: cannot make the height field ({} x {} cells)", cfg.width, cfg.height);
    return nullptr;
  }
  // Zero is Recast's unwalkable area, and the marking call writes just the triangles that are flat
  // enough.
  std::vector<unsigned char> areas(static_cast<size_t>(ntris), 0);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, nverts, tris, ntris, areas.data());
  if (std::none_of(areas.begin(), areas.end(), [](unsigned char a) { return a != 0; })) {
    LogError("navigation mesh: no walkable surface to build on (every surface is too steep)");
    return nullptr;
  }
  if (!rcRasterizeTriangles(&ctx, verts, nverts, tris, areas.data(), ntris, *solid, cfg.walkableClimb)) return nullptr;
  // This filter can make spans walkable again when they are a small step above walkable ground, so
  // it has to run before the ledge filter; the other way round it would undo ledge marks.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  std::unique_ptr<rcCompactHeightfield, CompactDeleter> chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) return nullptr;
  // The compact field holds what the later stages need, so the larger one is freed before they
  // allocate.
  solid.reset();
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return nullptr;
  for (const Obstacle& o : obstacles) {
    // Widened by the agents' radius, as the erosion widened the edges of the floors.
    Vector3 mid = (o.corners[0] + o.corners[2]) * 0.5f;
    float poly[12];
    for (size_t i = 0; i < 4; ++i) {
      Vector3 c = o.corners[i];
      // Pushing a corner out along the diagonal by radius times the square root of 2 moves both
      // sides of a square out by the radius: with radius 0.5, a corner at (1,1) moves by 0.5 on
      // each axis to (1.5,1.5).
      Vector3 out = Vector3{c.x - mid.x, 0, c.z - mid.z}.Normalized() * (s.agentRadius * 1.4142136f);
      poly[i * 3] = c.x + out.x;
      poly[i * 3 + 1] = 0;
      poly[i * 3 + 2] = c.z + out.z;
    }
    // Removes floor whose height lies in the range. Starting one climb lower also catches ground
    // just under a raised box: with its bottom at 0.3 and a climb of 0.5 the range starts at -0.2,
    // so a floor at 0 is cut.
    rcMarkConvexPolyArea(&ctx, poly, 4, o.minY - s.agentMaxClimb, o.maxY, RC_NULL_AREA, *chf);
  }
  // The regions grow from distances to the nearest unwalkable border, so this must follow the
  // erosion and the cuts.
  if (!rcBuildDistanceField(&ctx, *chf)) return nullptr;
  if (!rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return nullptr;

  std::unique_ptr<rcContourSet, ContourDeleter> cset(rcAllocContourSet());
  if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset)) return nullptr;
  std::unique_ptr<rcPolyMesh, PolyMeshDeleter> pmesh(rcAllocPolyMesh());
  if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) return nullptr;
  std::unique_ptr<rcPolyMeshDetail, DetailDeleter> dmesh(rcAllocPolyMeshDetail());
  if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
    return nullptr;
  // Erosion and cuts may leave nothing even though some triangles were walkable; Recast does not
  // count that as an error, so it is caught here.
  if (pmesh->npolys == 0) {
    LogError("navigation mesh: the walkable surfaces leave no room to stand");
    return nullptr;
  }
  // Recast leaves the flags at zero for the caller to fill. Without this step the query filter
  // would reject every polygon.
  for (int i = 0; i < pmesh->npolys; ++i) pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;

  dtNavMeshCreateParams params{};
  params.verts = pmesh->verts;
  params.vertCount = pmesh->nverts;
  params.polys = pmesh->polys;
  params.polyAreas = pmesh->areas;
  params.polyFlags = pmesh->flags;
  params.polyCount = pmesh->npolys;
  params.nvp = pmesh->nvp;
  params.detailMeshes = dmesh->meshes;
  params.detailVerts = dmesh->verts;
  params.detailVertsCount = dmesh->nverts;
  params.detailTris = dmesh->tris;
  params.detailTriCount = dmesh->ntris;
  // These three are in world units, unlike their namesakes in cfg, which count cells.
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.agentMaxClimb;
  rcVcopy(params.bmin, pmesh->bmin);
  rcVcopy(params.bmax, pmesh->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  // The tree lets box searches, such as the one for the nearest polygon, skip most of the tile.
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  // Detour indexes a tile's vertices with 16 bits, so a scene that is too large or too finely
  // divided ends here. On success the bytes belong to this function until Load takes them.
  if (!dtCreateNavMeshData(&params, &data, &size)) {
    LogError("navigation mesh: Detour cannot hold the mesh ({} polygons, {} vertices)", pmesh->npolys, pmesh->nverts);
    return nullptr;
  }
  return Load(data, size, s);
}

// Copies the bytes, so the caller keeps its own buffer. Refused data gives null without a log
// line, leaving the report to the caller.
std::unique_ptr<NavMesh> NavMesh::FromTileData(const unsigned char* data, size_t size, const BuildSettings& settings) {
  if (size < sizeof(dtMeshHeader) || size > static_cast<size_t>(std::numeric_limits<int>::max())) return nullptr;
  // Detour reads the header's counts and trusts them: a tile whose parts do not add up to its size is
  // refused before Detour sees it.
  dtMeshHeader header;
  // Copied out rather than cast, since the caller's bytes need not be aligned for the header.
  std::memcpy(&header, data, sizeof header);
  if (header.magic != DT_NAVMESH_MAGIC || header.version != DT_NAVMESH_VERSION) return nullptr;
  // A negative count would turn into a huge size_t in the sum below.
  for (int n : {header.vertCount, header.polyCount, header.maxLinkCount, header.detailMeshCount, header.detailVertCount,
                header.detailTriCount, header.bvNodeCount, header.offMeshConCount})
    if (n < 0) return nullptr;
  // Each part of a tile is padded to a multiple of 4 bytes: 5 becomes 8, and 8 stays 8.
  auto align = [](size_t n) { return (n + 3) & ~static_cast<size_t>(3); };
  const auto count = [](int n) { return static_cast<size_t>(n); };
  const size_t expected = align(sizeof(dtMeshHeader)) + align(sizeof(float) * 3 * count(header.vertCount)) +
                          align(sizeof(dtPoly) * count(header.polyCount)) +
                          align(sizeof(dtLink) * count(header.maxLinkCount)) +
                          align(sizeof(dtPolyDetail) * count(header.detailMeshCount)) +
                          align(sizeof(float) * 3 * count(header.detailVertCount)) +
                          align(sizeof(unsigned char) * 4 * count(header.detailTriCount)) +
                          align(sizeof(dtBVNode) * count(header.bvNodeCount)) +
                          align(sizeof(dtOffMeshConnection) * count(header.offMeshConCount));
  if (expected != size || header.polyCount <= 0) return nullptr;
  // Detour will release the tile with its own free function, so the copy must come from its
  // allocator.
  auto* copy = static_cast<unsigned char*>(dtAlloc(static_cast<int>(size), DT_ALLOC_PERM));
  if (!copy) return nullptr;
  std::memcpy(copy, data, size);
  return Load(copy, static_cast<int>(size), settings);
}

// Owns data from the moment it is called, on failure as well as success, so callers must not free
// it.
std::unique_ptr<NavMesh> NavMesh::Load(unsigned char* data, int size, const BuildSettings& s) {
  auto impl = std::make_unique<Impl>();
  impl->mesh.reset(dtAllocNavMesh());
  // With DT_TILE_FREE_DATA the mesh frees the bytes when it is destroyed. If this step fails it
  // has not taken them, so they are freed here; a later failure leaves that to the mesh.
  if (!impl->mesh || dtStatusFailed(impl->mesh->init(data, size, DT_TILE_FREE_DATA))) {
    dtFree(data);
    LogError("navigation mesh: Detour cannot load the mesh");
    return nullptr;
  }
  const dtNavMesh& nav = *impl->mesh;
  // A mesh initialised straight from tile data has a single tile, at index 0.
  impl->tile = nav.getTile(0);
  impl->base = nav.getPolyRefBase(impl->tile);
  impl->polyCount = impl->tile->header->polyCount;
  const float* bmin = impl->tile->header->bmin;
  const float* bmax = impl->tile->header->bmax;
  impl->boundsMin = {bmin[0], bmin[1], bmin[2]};
  impl->boundsMax = {bmax[0], bmax[1], bmax[2]};
  impl->query.reset(dtAllocNavMeshQuery());
  // Search nodes for each polygon and a few spare, within Detour's upper limit: 100 polygons get
  // 256 nodes, 1000 get 1008.
  const int maxNodes = std::clamp(impl->polyCount + 8, 256, 65535);
  if (!impl->query || dtStatusFailed(impl->query->init(impl->mesh.get(), maxNodes))) {
    LogError("navigation mesh: cannot make the query");
    return nullptr;
  }
  const auto n = static_cast<size_t>(impl->polyCount);
  impl->corridor.resize(n);
  // Room for the start, the end and one corner per polygon.
  impl->straight.resize(n + 2);
  impl->polys.resize(n);
  impl->parents.resize(n);
  return std::unique_ptr<NavMesh>(new NavMesh(std::move(impl), s));
}

int NavMesh::polygonCount() const { return impl_->polyCount; }

// A view of the mesh's own memory, valid while the mesh lives; FromTileData accepts these bytes.
std::span<const unsigned char> NavMesh::TileData() const {
  return {impl_->tile->data, static_cast<size_t>(impl_->tile->dataSize)};
}

std::optional<Vector3> NavMesh::NearestPoint(Vector3 p) const {
  Vector3 found;
  if (!impl_->Nearest(p, &found)) return std::nullopt;
  return found;
}

// When an end has no polygon or the search fails, the path comes back with just requestedEnd
// filled in.
Path NavMesh::Search(Vector3 start, Vector3 end) const {
  Path path;
  path.requestedEnd = end;
  Vector3 from, to;
  const dtPolyRef startRef = impl_->Nearest(start, &from);
  const dtPolyRef endRef = impl_->Nearest(end, &to);
  if (!startRef || !endRef) {
    LogWarning("path from ({}, {}, {}) to ({}, {}, {}): no walkable ground near {}", start.x, start.y, start.z, end.x,
               end.y, end.z, startRef ? "the end" : "the start");
    return path;
  }
  int count = 0;
  const dtStatus status =
      impl_->query->findPath(startRef, endRef, F(from), F(to), &impl_->filter, impl_->corridor.data(), &count,
                             static_cast<int>(impl_->corridor.size()));
  // An unreachable goal is not a failure to Detour: it succeeds with a corridor to the polygon it
  // got closest with, which is why the last polygon is compared with endRef.
  if (dtStatusFailed(status) || count == 0) {
    LogWarning("path from ({}, {}, {}) to ({}, {}, {}): the search failed", start.x, start.y, start.z, end.x, end.y,
               end.z);
    return path;
  }
  // An end off the mesh (farther from it than the agents keep from its edges, with two cells for the
  // rounding of the edges to cells) is not reached either: the path ends at the mesh's nearest point to it.
  const bool reached = impl_->corridor[static_cast<size_t>(count - 1)] == endRef &&
                       PlanarDistance(to, end) <= settings_.agentRadius + 2 * settings_.cellSize;
  // This overwrites the end's nearest point, so the distance test for reached has to come before
  // it. Pull then gets an end that lies on the corridor's last polygon.
  if (impl_->corridor[static_cast<size_t>(count - 1)] != endRef) {
    // The nearest reachable point: the closest point to the end on the last polygon the search reached.
    impl_->query->closestPointOnPoly(impl_->corridor[static_cast<size_t>(count - 1)], F(end), F(to), nullptr);
  }
  impl_->Pull(from, to, impl_->corridor.data(), count, path);
  // With a radius of 0.5 and cells of 0.3, an end up to 0.5 + 2 * 0.3 = 1.1 off the mesh still
  // counts as Complete.
  path.status = reached ? Path::Status::Complete : Path::Status::Partial;
  if (!reached)
    LogWarning("path to ({}, {}, {}) cannot be reached; it ends at the nearest reachable point ({}, {}, {})", end.x,
               end.y, end.z, to.x, to.y, to.z);
  return path;
}

std::optional<Vector3> NavMesh::RandomPointInCircle(Vector3 center, float radius, Random& random) const {
  Vector3 onMesh;
  const dtPolyRef startRef = impl_->Nearest(center, &onMesh);
  if (!startRef) return std::nullopt;
  // Written as a negation so that a NaN radius also gives the centre's nearest point.
  if (!(radius > 0)) return onMesh;
  // The polygons reachable from the centre that the circle touches; a point drawn in the circle is kept
  // when it lies over one of them.
  int count = 0;
  impl_->query->findPolysAroundCircle(startRef, F(onMesh), radius, &impl_->filter, impl_->polys.data(), nullptr,
                                      nullptr, &count, static_cast<int>(impl_->polys.size()));
  // The height lookup succeeds just for a point over the polygon, so it doubles as the inside
  // test. Where floors overlap, the first matching polygon in Detour's order sets the height.
  for (int attempt = 0; attempt < 32; ++attempt) {
    const Vector2 d = random.InsideUnitCircle();
    const Vector3 q{center.x + d.x * radius, onMesh.y, center.z + d.y * radius};
    for (int i = 0; i < count; ++i) {
      float height = 0;
      if (dtStatusSucceed(impl_->query->getPolyHeight(impl_->polys[static_cast<size_t>(i)], F(q), &height)))
        return Vector3{q.x, height, q.z};
    }
  }
  // Little of the circle is walkable: a point of Detour's choice on the touched polygons, else the centre's
  // nearest point.
  currentRandom = &random;
  dtPolyRef ref = 0;
  Vector3 pt;
  const dtStatus status = impl_->query->findRandomPointAroundCircle(startRef, F(onMesh), radius, &impl_->filter,
                                                                    DrawForDetour, &ref, F(pt));
  // Cleared straight away so that no pointer to the caller's generator outlives the call.
  currentRandom = nullptr;
  // Detour picks from whole polygons that touch the circle, so its point may lie outside the
  // radius and is then dropped.
  if (dtStatusSucceed(status) && ref && PlanarDistance(pt, center) <= radius) return pt;
  return onMesh;
}

std::shared_ptr<FloodPath> NavMesh::Flood(Vector3 start) const {
  Vector3 onMesh;
  const dtPolyRef startRef = impl_->Nearest(start, &onMesh);
  if (!startRef) {
    LogWarning("flood from ({}, {}, {}): no walkable ground near it", start.x, start.y, start.z);
    return nullptr;
  }
  int count = 0;
  // The unlimited radius makes this visit each polygon connected to the start, recording for each
  // the neighbour it was reached from.
  impl_->query->findPolysAroundCircle(startRef, F(onMesh), FLT_MAX, &impl_->filter, impl_->polys.data(),
                                      impl_->parents.data(), nullptr, &count, static_cast<int>(impl_->polys.size()));
  auto flood = std::make_shared<FloodPath>();
  flood->start_ = onMesh;
  flood->meshId_ = id_;
  flood->startRef_ = startRef;
  flood->refBase_ = impl_->base;
  // One slot per polygon. Islands the flood never met keep kUnreached, while the start holds 0,
  // which ends the walk in Trace.
  flood->parent_.assign(static_cast<size_t>(impl_->polyCount), FloodPath::kUnreached);
  for (int i = 0; i < count; ++i)
    flood->parent_[impl_->polys[static_cast<size_t>(i)] - impl_->base] = impl_->parents[static_cast<size_t>(i)];
  flood->reached_ = static_cast<size_t>(count);
  return flood;
}

bool FloodPath::Reaches(uint32_t polygon) const {
  // Unsigned on purpose: a reference below the base wraps to a huge index and fails the bounds
  // test, as 0 - 16 gives 4294967280.
  const uint32_t index = polygon - refBase_;
  return index < parent_.size() && parent_[index] != kUnreached;
}

// Follows the flood's parents from the given point back to its start, so many paths to one place
// cost one flood instead of a search each.
Path NavMesh::Trace(const FloodPath& flood, Vector3 from) const {
  // References are plain numbers that may also exist on another mesh and mean other polygons
  // there.
  if (flood.meshId_ != id_) {
    LogWarning("flood trace on a mesh the flood was not made on; searching instead");
    return Search(from, flood.start());
  }
  Vector3 onMesh;
  const dtPolyRef ref = impl_->Nearest(from, &onMesh);
  if (!ref || !flood.Reaches(ref)) {
    LogWarning("flood trace from ({}, {}, {}): the flood from ({}, {}, {}) does not reach it; searching instead",
               from.x, from.y, from.z, flood.start().x, flood.start().y, flood.start().z);
    return Search(from, flood.start());
  }
  // Parents lead back to the start, whose parent is none.
  int count = 0;
  // Bounds the writes to the buffer, which has a slot for each polygon.
  const int limit = static_cast<int>(impl_->corridor.size());
  for (dtPolyRef r = ref; r && count < limit; r = flood.parent_[r - flood.refBase_])
    impl_->corridor[static_cast<size_t>(count++)] = r;
  Path path;
  path.requestedEnd = flood.start();
  impl_->Pull(onMesh, flood.start(), impl_->corridor.data(), count, path);
  // The flood's start is already a point on the mesh, so there is no off-mesh end to measure as in
  // Search.
  path.status = Path::Status::Complete;
  return path;
}

// Gives the outlines of the base polygons; the finer heights of the detail mesh are not included.
std::vector<std::vector<Vector3>> NavMesh::Polygons() const {
  std::vector<std::vector<Vector3>> out;
  const dtMeshTile* tile = impl_->tile;
  for (int i = 0; i < tile->header->polyCount; ++i) {
    const dtPoly& poly = tile->polys[i];
    std::vector<Vector3> outline;
    for (unsigned j = 0; j < poly.vertCount; ++j) {
      // Vertices are packed as three floats each, so vertex 5 starts at float 15.
      const float* v = &tile->verts[poly.verts[j] * 3];
      outline.push_back({v[0], v[1], v[2]});
    }
    out.push_back(std::move(outline));
  }
  return out;
}

}  // namespace engine::nav
