#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>

#include "app/tools/Png.h"
#include "app/tools/Raster.h"
#include "app/tools/SpriteGenerator.h"
#include "data/GameConfigManager.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/ui/Sprite.h"

namespace fs = std::filesystem;

namespace {

// ---- a PNG reader of the test's own, written from the file format rather than from the writer ----

uint32_t BitwiseCrc(std::string_view bytes) {
  uint32_t c = 0xFFFFFFFFu;
  for (char ch : bytes) {
    c ^= static_cast<uint8_t>(ch);
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1)));
  }
  return ~c;
}

uint32_t Big32(std::string_view b, size_t at) {
  return uint32_t(uint8_t(b[at])) << 24 | uint32_t(uint8_t(b[at + 1])) << 16 | uint32_t(uint8_t(b[at + 2])) << 8 |
         uint8_t(b[at + 3]);
}

// Inflates stored and fixed-Huffman blocks (what the writer may produce); nullopt on anything else.
std::optional<std::string> Inflate(std::string_view in) {
  size_t bit = 0;
  auto bits = [&](int n, uint32_t& v) {
    v = 0;
    for (int i = 0; i < n; ++i, ++bit) {
      if (bit / 8 >= in.size()) return false;
      v |= uint32_t((uint8_t(in[bit / 8]) >> (bit % 8)) & 1) << i;
    }
    return true;
  };
  auto code = [&](int n, uint32_t& v) {  // Huffman codes arrive highest bit first
    v = 0;
    for (int i = 0; i < n; ++i, ++bit) {
      if (bit / 8 >= in.size()) return false;
      v = v << 1 | ((uint8_t(in[bit / 8]) >> (bit % 8)) & 1);
    }
    return true;
  };
  static constexpr std::array<int, 29> lengthBase = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                                     31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
  static constexpr std::array<int, 29> lengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                      2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
  std::string out;
  uint32_t final = 0, type = 0;
  do {
    if (!bits(1, final) || !bits(2, type)) return std::nullopt;
    if (type == 0) {
      bit = (bit + 7) / 8 * 8;
      uint32_t len = 0, nlen = 0;
      if (!bits(16, len) || !bits(16, nlen) || (len ^ 0xFFFF) != nlen || bit / 8 + len > in.size()) return std::nullopt;
      out.append(in.substr(bit / 8, len));
      bit += size_t(len) * 8;
      continue;
    }
    if (type != 1) return std::nullopt;
    for (;;) {
      uint32_t c = 0, extra = 0;
      int symbol = 0;
      if (!code(7, c)) return std::nullopt;
      if (c <= 23) {
        symbol = 256 + int(c);
      } else {
        uint32_t b = 0;
        if (!code(1, b)) return std::nullopt;
        c = c << 1 | b;
        if (c >= 0x30 && c <= 0xBF) {
          symbol = int(c - 0x30);
        } else if (c >= 0xC0 && c <= 0xC7) {
          symbol = 280 + int(c - 0xC0);
        } else {
          if (!code(1, b)) return std::nullopt;
          symbol = 144 + int((c << 1 | b) - 0x190);
        }
      }
      if (symbol < 256) {
        out.push_back(char(symbol));
        continue;
      }
      if (symbol == 256) break;
      if (symbol > 285) return std::nullopt;
      const int l = symbol - 257;
      if (!bits(lengthExtra[l], extra)) return std::nullopt;
      const size_t length = size_t(lengthBase[l]) + extra;
      uint32_t d = 0;
      if (!code(5, d) || d > 29) return std::nullopt;
      const int extraBits = d < 4 ? 0 : int(d / 2 - 1);
      const size_t base = d < 4 ? d + 1 : ((2 + (d & 1)) << extraBits) + 1;
      if (!bits(extraBits, extra)) return std::nullopt;
      const size_t distance = base + extra;
      if (distance > out.size()) return std::nullopt;
      for (size_t i = 0; i < length; ++i) out.push_back(out[out.size() - distance]);
    }
  } while (!final);
  return out;
}

struct DecodedPng {
  uint32_t width = 0, height = 0;
  std::string header;  // the IHDR fields after the size: depth, colour type, compression, filter, interlace
  std::vector<uint8_t> rgba;
};

// Checks the signature, every chunk's CRC, the zlib header and Adler-32; undoes the row filters.
std::optional<DecodedPng> DecodePng(std::string_view png, std::string& why) {
  if (png.substr(0, 8) != std::string_view("\x89PNG\r\n\x1a\n", 8)) return why = "signature", std::nullopt;
  DecodedPng out;
  std::string idat;
  bool ended = false;
  for (size_t at = 8; at < png.size() && !ended;) {
    if (at + 12 > png.size()) return why = "truncated chunk", std::nullopt;
    const uint32_t length = Big32(png, at);
    if (at + 12 + length > png.size()) return why = "truncated chunk", std::nullopt;
    const std::string_view type = png.substr(at + 4, 4), data = png.substr(at + 8, length);
    if (BitwiseCrc(png.substr(at + 4, 4 + length)) != Big32(png, at + 8 + length))
      return why = "CRC of " + std::string(type), std::nullopt;
    if (type == "IHDR") {
      if (length != 13) return why = "IHDR length", std::nullopt;
      out.width = Big32(data, 0);
      out.height = Big32(data, 4);
      out.header = std::string(data.substr(8));
    } else if (type == "IDAT") {
      idat.append(data);
    } else if (type == "IEND") {
      ended = true;
    }
    at += 12 + length;
  }
  if (!ended || out.header != std::string("\x08\x06\x00\x00\x00", 5)) return why = "IHDR or IEND", std::nullopt;
  if (idat.size() < 6 || (uint8_t(idat[0]) << 8 | uint8_t(idat[1])) % 31 != 0 || (idat[0] & 0x0F) != 8)
    return why = "zlib header", std::nullopt;
  auto raw = Inflate(std::string_view(idat).substr(2, idat.size() - 6));
  if (!raw) return why = "deflate data", std::nullopt;
  uint32_t a = 1, b = 0;
  for (char ch : *raw) {
    a = (a + uint8_t(ch)) % 65521;
    b = (b + a) % 65521;
  }
  if ((b << 16 | a) != Big32(idat, idat.size() - 4)) return why = "Adler-32", std::nullopt;
  const size_t stride = size_t(out.width) * 4;
  if (raw->size() != (stride + 1) * out.height) return why = "data size", std::nullopt;
  out.rgba.resize(stride * out.height);
  for (size_t y = 0; y < out.height; ++y) {
    const uint8_t filter = uint8_t((*raw)[y * (stride + 1)]);
    uint8_t* row = &out.rgba[y * stride];
    const uint8_t* up = y > 0 ? row - stride : nullptr;
    for (size_t i = 0; i < stride; ++i) {
      const int left = i >= 4 ? row[i - 4] : 0, above = up ? up[i] : 0, corner = up && i >= 4 ? up[i - 4] : 0;
      int predictor = 0;
      if (filter == 1) predictor = left;
      if (filter == 2) predictor = above;
      if (filter == 3) predictor = (left + above) / 2;
      if (filter == 4) {
        const int p = left + above - corner, pa = std::abs(p - left), pb = std::abs(p - above),
                  pc = std::abs(p - corner);
        predictor = pa <= pb && pa <= pc ? left : pb <= pc ? above : corner;
      }
      if (filter > 4) return why = "filter type", std::nullopt;
      row[i] = uint8_t(uint8_t((*raw)[y * (stride + 1) + 1 + i]) + predictor);
    }
  }
  return out;
}

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

fs::path TempRoot() {
  fs::path root = fs::temp_directory_path() / ("academy-sprites-" + std::to_string(::getpid()) + "-" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
  fs::remove_all(root);
  fs::create_directories(root);
  return root;
}

SpriteRecipe Square(std::string name, int32_t size, raster::Rgba colour) {
  return SpriteRecipe{std::move(name), size, size, {}, [colour](raster::Canvas& c) {
                        c.Fill(raster::RoundRect(0, 0, c.width(), c.height(), 0), raster::Solid(colour));
                      }};
}

}  // namespace

TEST(Png, ChecksumsMatchTheirKnownValues) {
  EXPECT_EQ(Crc32("123456789"), 0xCBF43926u);
  EXPECT_EQ(Crc32(""), 0u);
  EXPECT_EQ(Adler32("Wikipedia"), 0x11E60398u);
  EXPECT_EQ(Adler32(""), 1u);
}

TEST(Png, WrittenFilesDecodeToThePixels) {
  struct Case {
    const char* what;
    int32_t width, height;
    std::function<uint8_t(int32_t x, int32_t y, int c)> byte;
  };
  const std::vector<Case> cases = {
      {"one pixel", 1, 1, [](int32_t, int32_t, int c) { return uint8_t(40 * c + 7); }},
      {"noise: every filter, few matches", 13, 9,
       [](int32_t x, int32_t y, int c) { return uint8_t((x * 73 + y * 151 + c * 29) * 2654435761u >> 24); }},
      {"flat rows: long and far matches", 300, 200,
       [](int32_t x, int32_t y, int c) { return uint8_t(c == 3 ? 255 : ((x / 40 + y / 50) % 3) * 90 + c); }},
  };
  for (const Case& k : cases) {
    std::vector<uint8_t> rgba;
    for (int32_t y = 0; y < k.height; ++y)
      for (int32_t x = 0; x < k.width; ++x)
        for (int c = 0; c < 4; ++c) rgba.push_back(k.byte(x, y, c));
    const std::string png = EncodePng(k.width, k.height, rgba);
    std::string why;
    const auto decoded = DecodePng(png, why);
    ASSERT_TRUE(decoded) << k.what << ": " << why;
    EXPECT_EQ(decoded->width, uint32_t(k.width)) << k.what;
    EXPECT_EQ(decoded->height, uint32_t(k.height)) << k.what;
    EXPECT_EQ(decoded->rgba, rgba) << k.what;
    EXPECT_EQ(EncodePng(k.width, k.height, rgba), png) << k.what << ": the same pixels give the same bytes";
  }
  // The flat picture compresses well below its raw size.
  std::vector<uint8_t> flat(300 * 200 * 4, 0x80);
  EXPECT_LT(EncodePng(300, 200, flat).size(), flat.size() / 50);

  EXPECT_TRUE(EncodePng(0, 4, {}).empty());
  EXPECT_TRUE(EncodePng(2, 2, std::vector<uint8_t>(15)).empty()) << "pixel count does not match";
}

TEST(Raster, CoverageGradientsAndBlending) {
  raster::Canvas c(4, 4);
  // Edges on pixel boundaries cover whole pixels; an edge through the middle of a pixel covers half.
  c.Fill(raster::RoundRect(0, 0, 2, 4, 0), raster::Solid(raster::Hex(0xFF0000)));
  c.Fill(raster::RoundRect(2, 0, 2.5, 4, 0), raster::Solid(raster::Hex(0x0000FF)));
  EXPECT_EQ(c.At(1, 1), raster::Hex(0xFF0000));
  EXPECT_EQ(c.At(2, 1), raster::Hex(0x0000FF, 128));
  EXPECT_EQ(c.At(3, 1), raster::Rgba{});

  // Half-transparent white over opaque red.
  c.Fill(raster::RoundRect(0, 0, 1, 1, 0), raster::Solid(raster::Hex(0xFFFFFF, 128)));
  EXPECT_EQ(c.At(0, 0), (raster::Rgba{255, 128, 128, 255}));

  // A gradient from the centre of row 0 to the centre of row 3 takes its end colours there and even steps
  // between.
  raster::Canvas g(1, 4);
  g.Fill(raster::RoundRect(0, 0, 1, 4, 0), raster::Gradient(raster::Hex(0x000000), raster::Hex(0xFF0000), 0.5, 3.5));
  EXPECT_EQ(g.At(0, 0).r, 0);
  EXPECT_EQ(g.At(0, 1).r, 85);
  EXPECT_EQ(g.At(0, 2).r, 170);
  EXPECT_EQ(g.At(0, 3).r, 255);

  // A circle is symmetric about its centre: the samples never favour one side.
  raster::Canvas d(9, 9);
  d.Fill(raster::Circle(4.5, 4.5, 3.3), raster::Solid(raster::Hex(0xFFFFFF)));
  for (int32_t y = 0; y < 9; ++y)
    for (int32_t x = 0; x < 9; ++x) {
      EXPECT_EQ(d.At(x, y), d.At(8 - x, y)) << x << "," << y;
      EXPECT_EQ(d.At(x, y), d.At(y, x)) << x << "," << y;
    }
  EXPECT_EQ(d.At(4, 4).a, 255);
  EXPECT_EQ(d.At(0, 0).a, 0);
}

TEST(SpriteGenerator, BadRecipesAreReportedAndLeftOut) {
  std::vector<SpriteRecipe> recipes = {
      Square("UI/a", 4, raster::Hex(0xFF0000)), Square("../b", 4, raster::Hex(0xFF0000)),
      Square("UI/a", 8, raster::Hex(0x00FF00)), Square("UI/zero", 0, raster::Hex(0xFF0000)),
      Square("UI/c", 8, raster::Hex(0x0000FF))};
  recipes.back().border = {4, 0, 5, 0};
  std::vector<std::string> problems;
  const auto sprites = BuildSprites(recipes, problems);
  ASSERT_EQ(sprites.size(), 1u);
  EXPECT_EQ(sprites[0].info, (engine::SpriteInfo{"UI/a", "Sprites/UI/a.png", 4, 4, {}}));
  EXPECT_EQ(problems, (std::vector<std::string>{"sprite \"../b\" has an unsafe name", "sprite \"UI/a\" is listed twice",
                                                "sprite \"UI/zero\" has no positive size",
                                                "sprite \"UI/c\" has a border that does not fit its size"}));
}

TEST(SpriteGenerator, SyncWritesChangedFilesAndRemovesStalePictures) {
  const fs::path root = TempRoot();
  std::vector<SpriteRecipe> recipes = {Square("UI/a", 4, raster::Hex(0xFF0000)),
                                       Square("Image/property/1", 8, raster::Hex(0x00FF00))};
  recipes[1].border = {2, 1, 2, 1};
  std::vector<std::string> problems;
  const auto sprites = BuildSprites(recipes, problems);
  EXPECT_EQ(SyncSprites(root, sprites, false).changed,
            (std::vector<std::string>{"Sprites/Image/property/1.png", "Sprites/UI/a.png", "Sprites/index.json"}));
  EXPECT_TRUE(SyncSprites(root, sprites, true).changed.empty());

  // What the engine reads from the written index.
  const fs::path previousRoot = engine::Resources::Root();
  engine::Resources::SetRoot(root);
  EXPECT_EQ(engine::Sprites::All(), (std::vector<engine::SpriteInfo>{sprites[0].info, sprites[1].info}));
  engine::Resources::SetRoot(previousRoot);

  std::ofstream(root / "Sprites/UI/a.png", std::ios::trunc) << "not a picture";
  fs::create_directories(root / "Sprites/Old/Deeper");
  std::ofstream(root / "Sprites/Old/Deeper/gone.png") << "x";
  std::ofstream(root / "Sprites/readme.txt") << "kept";
  const SpriteSync check = SyncSprites(root, sprites, true);
  EXPECT_EQ(check.changed, (std::vector<std::string>{"Sprites/UI/a.png"}));
  EXPECT_EQ(check.stale, (std::vector<std::string>{"Sprites/Old/Deeper/gone.png"}));
  EXPECT_TRUE(fs::exists(root / "Sprites/Old/Deeper/gone.png")) << "a check touches nothing";
  EXPECT_EQ(ReadFile(root / "Sprites/UI/a.png"), "not a picture");

  const SpriteSync write = SyncSprites(root, sprites, false);
  EXPECT_TRUE(write.failed.empty());
  EXPECT_FALSE(fs::exists(root / "Sprites/Old"));
  EXPECT_TRUE(fs::exists(root / "Sprites/readme.txt"));
  EXPECT_EQ(ReadFile(root / "Sprites/UI/a.png"), sprites[0].png);
  const SpriteSync after = SyncSprites(root, sprites, true);
  EXPECT_TRUE(after.changed.empty());
  EXPECT_TRUE(after.stale.empty());
  fs::remove_all(root);
}

TEST(SpriteGenerator, ShippedSpritesAreTheGeneratorsOutput) {
  std::vector<std::string> problems;
  const auto sprites = BuildSprites(SpriteRecipes(), problems);
  EXPECT_TRUE(problems.empty()) << problems.front();
  const SpriteSync check = SyncSprites(ACADEMY_ASSETS_DIR, sprites, true);
  EXPECT_TRUE(check.changed.empty()) << check.changed.size() << " files differ, first " << check.changed.front()
                                     << "; run academy-sprites";
  EXPECT_TRUE(check.stale.empty()) << check.stale.front();
}

TEST(SpriteGenerator, ShippedIndexListsEveryPictureWithItsSize) {
  const fs::path assets = ACADEMY_ASSETS_DIR;
  const fs::path previousRoot = engine::Resources::Root();
  engine::Resources::SetRoot(assets);
  std::vector<engine::SpriteInfo> listed;
  {
    engine::LogCapture log;
    listed = engine::Sprites::All();
    EXPECT_TRUE(log.Lines().empty()) << "the index reads without complaint: " << log.Lines().front();
  }
  ASSERT_FALSE(listed.empty());
  std::set<std::string> files;
  for (const engine::SpriteInfo& s : listed) {
    files.insert(s.file);
    std::string why;
    const auto png = DecodePng(ReadFile(assets / s.file), why);
    ASSERT_TRUE(png) << s.file << ": " << why;
    EXPECT_EQ(png->width, uint32_t(s.width)) << s.name;
    EXPECT_EQ(png->height, uint32_t(s.height)) << s.name;
    EXPECT_EQ(engine::Sprites::Find(s.name), s);
  }
  for (const auto& entry : fs::recursive_directory_iterator(assets / "Sprites"))
    if (entry.is_regular_file() && entry.path().extension() == ".png") {
      EXPECT_TRUE(files.count(fs::relative(entry.path(), assets).generic_string())) << entry.path();
    }

  // Every property number the purchase pop-ups show has its icon.
  GameConfigManager& config = GameConfigManager::instance();
  if (config.Load()) {
    std::set<int32_t> properties;
    for (const auto& [id, b] : config.BuildingConfig) properties.insert(b.properties.begin(), b.properties.end());
    for (const auto& [id, r] : config.RoomConfig) properties.insert(r.properties.begin(), r.properties.end());
    EXPECT_FALSE(properties.empty());
    for (int32_t p : properties)
      EXPECT_TRUE(engine::Sprites::Find("Image/property/" + std::to_string(p))) << "property " << p;
  }
  engine::Resources::SetRoot(previousRoot);
}
