#pragma once
// PNG files of the authoring tools, through libpng: 8-bit RGBA, rows top to bottom, straight alpha.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The PNG file of width x height RGBA pixels (4 bytes a pixel). Empty when the size is not positive, the pixel
// count does not match or the library fails.
std::string EncodePng(int32_t width, int32_t height, std::span<const uint8_t> rgba);

struct DecodedPng {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint8_t> rgba;
};
// The pixels of a PNG file as 8-bit RGBA, whatever its own format; none when the bytes are not a readable
// PNG (the library's reason in why).
std::optional<DecodedPng> DecodePng(std::string_view bytes, std::string* why = nullptr);

// Whether two PNG files hold the same picture: the same size, and every pixel's colour (weighted by its
// alpha) and alpha within tolerance levels of 255. Files that do not decode are never the same.
bool SamePngPixels(std::string_view a, std::string_view b, int tolerance);
