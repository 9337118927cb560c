/*
 * Checks how pictures are made and kept up to date, from single pixels to the shipped files. The
 * first tests cover writing, reading and comparing PNG data and the canvas that shapes are painted
 * on. The later ones follow a recipe through BuildSprites, which turns it into an index entry and
 * PNG bytes, and SyncSprites, which compares those with a folder and writes only when told to.
 * Tests that write use a temporary folder, while the shipped assets are only checked. Some tests
 * point the shared resource root elsewhere and put it back afterwards.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>

#include "app/tools/Drawing.h"
#include "app/tools/Png.h"
#include "app/tools/SpriteGenerator.h"
#include "data/GameConfigManager.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/ui/Sprite.h"

namespace fs = std::filesystem;

namespace {

// The CRC of a PNG chunk, written from the file format.
uint32_t BitwiseCrc(std::string_view bytes) {
  // The register starts with all bits set and is inverted at the end, as PNG's CRC-32 requires;
  // leaving out either step gives a sum that readers reject.
  uint32_t c = 0xFFFFFFFFu;
  for (char ch : bytes) {
    // Without the cast, characters from 0x80 up could be negative and disturb the upper 24 bits.
    c ^= static_cast<uint8_t>(ch);
    // Subtracting the low bit from zero gives a mask of all ones or all zeros, so the polynomial
    // is applied only when the bit shifted out is 1.
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1)));
  }
  return ~c;
}

// PNG stores its numbers with the highest byte first: 22 becomes 00 00 00 16 in hex. The string
// always has four characters, zero bytes included.
std::string Big32(uint32_t v) { return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)}; }

// The same picture in other bytes: a text chunk put in after the header chunk, as another writer may do.
std::string WithTextChunk(const std::string& png) {
  // The zero byte between keyword and text is added as a character; inside a plain string literal
  // it would end the string there.
  const std::string body = std::string("tEXt") + "Comment" + '\0' + "another writer";
  // The length counts only the data, here 26 - 4 = 22 bytes, while the CRC covers the type and the
  // data but not the length.
  const std::string chunk = Big32(uint32_t(body.size() - 4)) + body + Big32(BitwiseCrc(body));
  // Signature 8, then length 4, type 4, header data 13 and CRC 4, which makes 33 bytes. The
  // argument has to be a complete PNG, as a string shorter than that makes substr throw.
  const size_t afterHeader = 8 + 4 + 4 + 13 + 4;
  return png.substr(0, afterHeader) + chunk + png.substr(afterHeader);
}

// Opened in binary so that the comparisons with encoded bytes are exact; a file that cannot be
// opened gives an empty string.
std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

fs::path TempRoot() {
  // Named after process and test, then emptied, so neither parallel runs nor leftovers of an
  // aborted one can affect the result.
  fs::path root = fs::temp_directory_path() / ("academy-sprites-" + std::to_string(::getpid()) + "-" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
  fs::remove_all(root);
  fs::create_directories(root);
  return root;
}

// A square filled edge to edge in one colour, so each pixel's expected value is known. The colour
// is captured by copy because the recipe is drawn after this function has returned.
SpriteRecipe Square(std::string name, int32_t size, drawing::Rgba colour) {
  return SpriteRecipe{std::move(name), size, size, {}, [colour](drawing::Canvas& c) {
                        c.Fill(drawing::RoundRect(0, 0, c.width(), c.height(), 0), drawing::Solid(colour));
                      }};
}

// Each channel within tolerance of the expected one.
::testing::AssertionResult Near(drawing::Rgba got, drawing::Rgba want, int tolerance = 1) {
  // The channels are widened to int before subtracting, so the differences can be negative. The
  // message converts them as well, since a uint8_t would print as a character.
  const int d[4] = {got.r - want.r, got.g - want.g, got.b - want.b, got.a - want.a};
  for (int v : d)
    if (std::abs(v) > tolerance)
      return ::testing::AssertionFailure()
             << "got (" << int(got.r) << "," << int(got.g) << "," << int(got.b) << "," << int(got.a) << "), want ("
             << int(want.r) << "," << int(want.g) << "," << int(want.b) << "," << int(want.a) << ")";
  return ::testing::AssertionSuccess();
}

}  // namespace

TEST(Png, WrittenFilesDecodeToThePixels) {
  struct Case {
    const char* what;
    int32_t width, height;
    std::function<uint8_t(int32_t x, int32_t y, int c)> byte;
  };
  // The cases range from the smallest size, over noise that hardly compresses and has varying
  // alpha, to large blocks of one colour that compress well. In the noise the product wraps as
  // unsigned arithmetic and its top byte is used.
  const std::vector<Case> cases = {
      {"one pixel", 1, 1, [](int32_t, int32_t, int c) { return uint8_t(40 * c + 7); }},
      {"noise, translucent", 13, 9,
       [](int32_t x, int32_t y, int c) { return uint8_t((x * 73 + y * 151 + c * 29) * 2654435761u >> 24); }},
      {"flat rows", 300, 200,
       [](int32_t x, int32_t y, int c) { return uint8_t(c == 3 ? 255 : ((x / 40 + y / 50) % 3) * 90 + c); }},
  };
  for (const Case& k : cases) {
    // Rows from the top, pixels from the left, four bytes each with alpha last.
    std::vector<uint8_t> rgba;
    for (int32_t y = 0; y < k.height; ++y)
      for (int32_t x = 0; x < k.width; ++x)
        for (int c = 0; c < 4; ++c) rgba.push_back(k.byte(x, y, c));
    const std::string png = EncodePng(k.width, k.height, rgba);
    ASSERT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8)) << k.what;
    std::string why;
    const auto decoded = DecodePng(png, &why);
    // Stops the test here with the decoder's reason, since the lines below read the result.
    ASSERT_TRUE(decoded) << k.what << ": " << why;
    EXPECT_EQ(decoded->width, k.width) << k.what;
    EXPECT_EQ(decoded->height, k.height) << k.what;
    EXPECT_EQ(decoded->rgba, rgba) << k.what << ": straight alpha comes back as it went in";
    EXPECT_EQ(EncodePng(k.width, k.height, rgba), png) << k.what << ": the same pixels give the same bytes";
  }
  std::vector<uint8_t> flat(300 * 200 * 4, 0x80);
  // The raw picture has 240000 bytes, so the file must stay under 4800.
  EXPECT_LT(EncodePng(300, 200, flat).size(), flat.size() / 50) << "a flat picture compresses";

  // Bad input gives an empty string instead of a file.
  EXPECT_TRUE(EncodePng(0, 4, {}).empty());
  // Four pixels need 16 bytes, one more than is given.
  EXPECT_TRUE(EncodePng(2, 2, std::vector<uint8_t>(15)).empty()) << "pixel count does not match";
  std::string why;
  EXPECT_FALSE(DecodePng("not a picture", &why));
  EXPECT_FALSE(why.empty());
  const std::string good = EncodePng(4, 4, std::vector<uint8_t>(64, 200));
  // Twenty bytes take away the 12-byte end chunk and the last eight bytes of the chunk before it.
  EXPECT_FALSE(DecodePng(good.substr(0, good.size() - 20))) << "a cut file";
}

TEST(Png, SamePicturesAreComparedByTheirPixels) {
  std::vector<uint8_t> rgba(8 * 8 * 4, 0);
  // Opaque pixels with blue left at 0, so a change in a colour channel counts in full.
  for (size_t i = 0; i < rgba.size(); i += 4) rgba[i] = 250, rgba[i + 1] = 40, rgba[i + 3] = 255;
  const std::string png = EncodePng(8, 8, rgba);
  EXPECT_TRUE(SamePngPixels(png, WithTextChunk(png), 0)) << "other bytes, the same pixels";
  ASSERT_TRUE(DecodePng(WithTextChunk(png)));

  std::vector<uint8_t> nudged = rgba;
  nudged[5 * 4] = 248;  // two levels of red
  // A difference equal to the tolerance still passes: red went from 250 to 248.
  EXPECT_TRUE(SamePngPixels(png, EncodePng(8, 8, nudged), 2));
  EXPECT_FALSE(SamePngPixels(png, EncodePng(8, 8, nudged), 1));
  std::vector<uint8_t> recoloured = rgba;
  // Blue of the same pixel goes from 0 to 90, far beyond the tolerance.
  recoloured[5 * 4 + 2] = 90;
  EXPECT_FALSE(SamePngPixels(png, EncodePng(8, 8, recoloured), 2)) << "a changed colour";

  // Under an all but transparent pixel the colour hardly shows.
  std::vector<uint8_t> faint = rgba, faintOther = rgba;
  faint[3] = faintOther[3] = 1;
  // With an alpha of 1 in 255, red 250 against 0 makes a visible difference of about one level.
  // The comparison has to weigh colour by alpha for this to pass.
  faintOther[0] = 0;
  EXPECT_TRUE(SamePngPixels(EncodePng(8, 8, faint), EncodePng(8, 8, faintOther), 2));

  // 4 by 16 takes as many bytes as 8 by 8, and 255 allows any colour difference, so only the size
  // can tell the two apart.
  EXPECT_FALSE(SamePngPixels(png, EncodePng(4, 16, rgba), 255)) << "another size";
  // Data that cannot be decoded equals nothing, however wide the tolerance.
  EXPECT_FALSE(SamePngPixels(png, "not a picture", 255));
}

TEST(Drawing, CoverageGradientsAndBlending) {
  drawing::Canvas c(4, 4);
  // Edges on pixel boundaries cover whole pixels; an edge through the middle of a pixel covers half.
  c.Fill(drawing::RoundRect(0, 0, 2, 4, 0), drawing::Solid(drawing::Hex(0xFF0000)));
  // The first four numbers are the edges left, top, right and bottom, not a width and a height.
  // From 2 to 2.5 half of column 2 is covered, which gives an alpha of 128.
  c.Fill(drawing::RoundRect(2, 0, 2.5, 4, 0), drawing::Solid(drawing::Hex(0x0000FF)));
  EXPECT_EQ(c.At(1, 1), drawing::Hex(0xFF0000));
  EXPECT_TRUE(Near(c.At(2, 1), drawing::Hex(0x0000FF, 128)));
  // A pixel that nothing was painted on stays fully transparent, with its colour at zero.
  EXPECT_EQ(c.At(3, 1), drawing::Rgba{});

  // Half-transparent white over opaque red.
  c.Fill(drawing::RoundRect(0, 0, 1, 1, 0), drawing::Solid(drawing::Hex(0xFFFFFF, 128)));
  // White at 128/255 adds about 128 to green and blue, red stays full, and the opaque ground keeps
  // the alpha at 255.
  EXPECT_TRUE(Near(c.At(0, 0), (drawing::Rgba{255, 128, 128, 255})));

  // A gradient from the centre of row 0 to the centre of row 3 takes its end colours there and even steps
  // between.
  drawing::Canvas g(1, 4);
  // Row centres lie at 0.5, 1.5, 2.5 and 3.5, so the rows stand at 0, 1/3, 2/3 and 1 of the way:
  // red 0, 85, 170 and 255.
  g.Fill(drawing::RoundRect(0, 0, 1, 4, 0),
         drawing::Gradient(drawing::Hex(0x000000), drawing::Hex(0xFF0000), 0.5, 3.5));
  EXPECT_TRUE(Near(g.At(0, 0), drawing::Hex(0x000000)));
  EXPECT_TRUE(Near(g.At(0, 1), drawing::Hex(0x550000)));
  EXPECT_TRUE(Near(g.At(0, 2), drawing::Hex(0xAA0000)));
  EXPECT_TRUE(Near(g.At(0, 3), drawing::Hex(0xFF0000)));

  // A circle is symmetric about its centre, to a few levels of its edge's anti-aliasing: its arcs are curves
  // that only approximate a circle, and the rasteriser samples rows more finely than columns.
  drawing::Canvas d(9, 9);
  // 4.5 is the middle of pixel 4 in a canvas of 9, so column x mirrors to 8 - x.
  d.Fill(drawing::Circle(4.5, 4.5, 3.3), drawing::Solid(drawing::Hex(0xFFFFFF)));
  for (int32_t y = 0; y < 9; ++y)
    for (int32_t x = 0; x < 9; ++x) {
      EXPECT_TRUE(Near(d.At(x, y), d.At(8 - x, y), 6)) << x << "," << y;
      // Swapping x and y compares rows with columns, hence the wider tolerance than for the mirror
      // image.
      EXPECT_TRUE(Near(d.At(x, y), d.At(y, x), 12)) << x << "," << y;
    }
  EXPECT_EQ(d.At(4, 4).a, 255);
  EXPECT_EQ(d.At(0, 0).a, 0);
}

TEST(Drawing, ShapesCombineBeforeThePaint) {
  // Two overlapping translucent strokes are painted once: the overlap is no darker than either.
  drawing::Canvas c(32, 32);
  c.Fill(drawing::Union({drawing::Stroke(drawing::P(4, 16), drawing::P(28, 16), 6),
                         drawing::Stroke(drawing::P(16, 4), drawing::P(16, 28), 6)}),
         drawing::Solid(drawing::Hex(0x000000, 100)));
  // Painted one after the other, the strokes would reach an alpha of about 161 where they cross
  // instead of 100.
  EXPECT_TRUE(Near(c.At(16, 16), drawing::Hex(0x000000, 100)));
  EXPECT_TRUE(Near(c.At(6, 16), drawing::Hex(0x000000, 100)));
  EXPECT_EQ(c.At(6, 6).a, 0);

  // A ring leaves its hole; a minus inside a union cuts only its own part; an intersection keeps the overlap.
  drawing::Canvas r(32, 32);
  r.Fill(drawing::Union({drawing::Ring(16, 16, 12, 6), drawing::RoundRect(0, 0, 4, 4, 0)}),
         drawing::Solid(drawing::Hex(0x00FF00)));
  EXPECT_EQ(r.At(16, 16).a, 0);
  // This pixel lies about 9.5 from the centre, inside the ring's band.
  EXPECT_EQ(r.At(16, 6).a, 255);
  // The corner square is filled although it is joined to a shape with a hole.
  EXPECT_EQ(r.At(1, 1).a, 255);
  drawing::Canvas i(32, 32);
  // The left shape spans x 0 to 20 and the two blocks x 10 to 32, at rows 0 to 10 and 20 to 32.
  // What remains is x 10 to 20 in those rows; the pixels tested empty lie between the blocks, only
  // in the left shape, or only in a block.
  i.Fill(
      drawing::Intersect(drawing::RoundRect(0, 0, 20, 32, 0),
                         drawing::Union({drawing::RoundRect(10, 0, 32, 10, 0), drawing::RoundRect(10, 20, 32, 32, 0)})),
      drawing::Solid(drawing::Hex(0x0000FF)));
  EXPECT_EQ(i.At(15, 5).a, 255);
  EXPECT_EQ(i.At(15, 25).a, 255);
  EXPECT_EQ(i.At(15, 15).a, 0);
  EXPECT_EQ(i.At(5, 5).a, 0);
  EXPECT_EQ(i.At(25, 5).a, 0);
  // An offset shape moves; its paint stays where the canvas puts it.
  drawing::Canvas o(8, 8);
  // The square from 0 to 2 ends up from 4 to 6 on both axes, and nothing stays at the old place.
  o.Fill(drawing::Offset(drawing::RoundRect(0, 0, 2, 2, 0), 4, 4), drawing::Solid(drawing::Hex(0xFFFFFF)));
  EXPECT_EQ(o.At(5, 5).a, 255);
  EXPECT_EQ(o.At(1, 1).a, 0);
}

TEST(SpriteGenerator, BadRecipesAreReportedAndLeftOut) {
  std::vector<SpriteRecipe> recipes = {
      Square("UI/a", 4, drawing::Hex(0xFF0000)), Square("../b", 4, drawing::Hex(0xFF0000)),
      Square("UI/a", 8, drawing::Hex(0x00FF00)), Square("UI/zero", 0, drawing::Hex(0xFF0000)),
      Square("UI/c", 8, drawing::Hex(0x0000FF))};
  // Either side would fit alone, but 4 and 5 together exceed the width of 8.
  recipes.back().border = {4, 0, 5, 0};
  std::vector<std::string> problems;
  const auto sprites = BuildSprites(recipes, problems);
  // Only the first UI/a survives, at size 4; the later one of size 8 does not replace it.
  ASSERT_EQ(sprites.size(), 1u);
  EXPECT_EQ(sprites[0].info, (engine::SpriteInfo{"UI/a", "Sprites/UI/a.png", 4, 4, {}}));
  // The problems come in the order of the recipes, one for each that is left out.
  EXPECT_EQ(problems, (std::vector<std::string>{"sprite \"../b\" has an unsafe name", "sprite \"UI/a\" is listed twice",
                                                "sprite \"UI/zero\" has no positive size",
                                                "sprite \"UI/c\" has a border that does not fit its size"}));
}

TEST(SpriteGenerator, SyncWritesChangedFilesAndRemovesStalePictures) {
  const fs::path root = TempRoot();
  std::vector<SpriteRecipe> recipes = {Square("UI/a", 4, drawing::Hex(0xFF0000)),
                                       Square("Image/property/1", 8, drawing::Hex(0x00FF00))};
  recipes[1].border = {2, 1, 2, 1};
  std::vector<std::string> problems;
  const auto sprites = BuildSprites(recipes, problems);
  // The pictures are listed by path and not in recipe order, so Image comes before UI, with the
  // index last.
  EXPECT_EQ(SyncSprites(root, sprites, false).changed,
            (std::vector<std::string>{"Sprites/Image/property/1.png", "Sprites/UI/a.png", "Sprites/index.json"}));
  EXPECT_TRUE(SyncSprites(root, sprites, true).changed.empty());

  // What the engine reads from the written index.
  const fs::path previousRoot = engine::Resources::Root();
  engine::Resources::SetRoot(root);
  // The index keeps the order of the recipes, and the borders must come back from it as well.
  EXPECT_EQ(engine::Sprites::All(), (std::vector<engine::SpriteInfo>{sprites[0].info, sprites[1].info}));
  engine::Resources::SetRoot(previousRoot);

  // One damaged picture, one that no recipe makes, two folders down, and one file that is no
  // picture.
  std::ofstream(root / "Sprites/UI/a.png", std::ios::trunc) << "not a picture";
  fs::create_directories(root / "Sprites/Old/Deeper");
  std::ofstream(root / "Sprites/Old/Deeper/gone.png") << "x";
  std::ofstream(root / "Sprites/readme.txt") << "kept";
  const SpriteSync check = SyncSprites(root, sprites, true);
  // The index is not listed, as neither the damage nor the extra files change what it should
  // contain.
  EXPECT_EQ(check.changed, (std::vector<std::string>{"Sprites/UI/a.png"}));
  EXPECT_EQ(check.stale, (std::vector<std::string>{"Sprites/Old/Deeper/gone.png"}));
  EXPECT_TRUE(fs::exists(root / "Sprites/Old/Deeper/gone.png")) << "a check touches nothing";
  EXPECT_EQ(ReadFile(root / "Sprites/UI/a.png"), "not a picture");

  const SpriteSync write = SyncSprites(root, sprites, false);
  EXPECT_TRUE(write.failed.empty());
  // Once the stale picture is gone, both the inner folder and its parent are empty and are
  // removed.
  EXPECT_FALSE(fs::exists(root / "Sprites/Old"));
  EXPECT_TRUE(fs::exists(root / "Sprites/readme.txt"));
  // A picture that does not decode counts as changed and is replaced by the generator's exact
  // bytes.
  EXPECT_EQ(ReadFile(root / "Sprites/UI/a.png"), sprites[0].png);
  const SpriteSync after = SyncSprites(root, sprites, true);
  EXPECT_TRUE(after.changed.empty());
  EXPECT_TRUE(after.stale.empty());

  // A picture packed into other bytes, or a level of anti-aliasing away, is still up to date and is kept as
  // it is; a changed colour is not.
  const std::string repacked = WithTextChunk(sprites[0].png);
  std::ofstream(root / "Sprites/UI/a.png", std::ios::binary | std::ios::trunc) << repacked;
  EXPECT_TRUE(SyncSprites(root, sprites, true).changed.empty());
  EXPECT_TRUE(SyncSprites(root, sprites, false).changed.empty());
  // Equal bytes show that the writing run left the file alone and did not replace it with its own
  // encoding.
  EXPECT_EQ(ReadFile(root / "Sprites/UI/a.png"), repacked);
  std::vector<uint8_t> pixels = DecodePng(sprites[0].png)->rgba;
  // Red goes from 255 to 254, a difference within what the sync accepts.
  pixels[0] -= 1;
  std::ofstream(root / "Sprites/UI/a.png", std::ios::binary | std::ios::trunc) << EncodePng(4, 4, pixels);
  EXPECT_TRUE(SyncSprites(root, sprites, true).changed.empty());
  // Green goes from 0 to 200 in an opaque pixel, which no tolerance for anti-aliasing may hide.
  pixels[1] = 200;
  std::ofstream(root / "Sprites/UI/a.png", std::ios::binary | std::ios::trunc) << EncodePng(4, 4, pixels);
  EXPECT_EQ(SyncSprites(root, sprites, true).changed, (std::vector<std::string>{"Sprites/UI/a.png"}));
  fs::remove_all(root);
}

TEST(SpriteGenerator, ShippedSpritesAreTheGeneratorsOutput) {
  std::vector<std::string> problems;
  const auto sprites = BuildSprites(SpriteRecipes(), problems);
  EXPECT_TRUE(problems.empty()) << problems.front();
  // Only compares, so running the tests leaves the shipped pictures as they are. Any change to a
  // recipe or to the drawing code that shifts colours visibly shows up here until the pictures are
  // generated again.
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
  // An empty index would let the loop below pass without checking anything.
  ASSERT_FALSE(listed.empty());
  std::set<std::string> files;
  for (const engine::SpriteInfo& s : listed) {
    files.insert(s.file);
    std::string why;
    const auto png = DecodePng(ReadFile(assets / s.file), &why);
    ASSERT_TRUE(png) << s.file << ": " << why;
    EXPECT_EQ(png->width, s.width) << s.name;
    EXPECT_EQ(png->height, s.height) << s.name;
    // Looking the name up must lead back to this very entry, so two different entries with one
    // name would fail.
    EXPECT_EQ(engine::Sprites::Find(s.name), s);
  }
  for (const auto& entry : fs::recursive_directory_iterator(assets / "Sprites"))
    if (entry.is_regular_file() && entry.path().extension() == ".png") {
      // A picture on disk that the index leaves out is an error too.
      EXPECT_TRUE(files.count(fs::relative(entry.path(), assets).generic_string())) << entry.path();
    }

  // Every property number the purchase pop-ups show has its icon.
  GameConfigManager& config = GameConfigManager::instance();
  // When the configuration cannot be loaded, the icon check is left out and the test does not fail
  // for it.
  if (config.Load()) {
    // A set, because buildings and rooms may share property numbers and each needs checking once.
    std::set<int32_t> properties;
    for (const auto& [id, b] : config.BuildingConfig) properties.insert(b.properties.begin(), b.properties.end());
    for (const auto& [id, r] : config.RoomConfig) properties.insert(r.properties.begin(), r.properties.end());
    // Keeps the icon check from passing on tables that yield no property numbers.
    EXPECT_FALSE(properties.empty());
    for (int32_t p : properties)
      EXPECT_TRUE(engine::Sprites::Find("Image/property/" + std::to_string(p))) << "property " << p;
  }
  // Put back only after the last lookup, since Find is used up to here with the assets folder as
  // root.
  engine::Resources::SetRoot(previousRoot);
}
