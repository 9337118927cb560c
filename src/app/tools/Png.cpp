/*
 * Turns raw RGBA pixels into PNG bytes and back through libpng's simplified API, and compares two
 * PNGs by their decoded pixels. Both directions use the same four-byte layout, so encoded pixels
 * can be decoded and compared directly. Failures come back as an empty string, an empty optional
 * or false.
 */
#include "app/tools/Png.h"

#include <png.h>

#include <cstdlib>

std::string EncodePng(int32_t width, int32_t height, std::span<const uint8_t> rgba) {
  // The sizes are widened before multiplying, so a large picture cannot overflow 32-bit
  // arithmetic.
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
    return {};
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  // The first call measures, the second writes.
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr)) {
    png_image_free(&image);
    return {};
  }
  std::string out(size, '\0');
  if (!png_image_write_to_memory(&image, out.data(), &size, 0, rgba.data(), 0, nullptr)) {
    png_image_free(&image);
    return {};
  }
  out.resize(size);
  return out;
}

std::optional<DecodedPng> DecodePng(std::string_view bytes, std::string* why) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  auto fail = [&]() -> std::optional<DecodedPng> {
    if (why) *why = image.message;
    png_image_free(&image);
    return std::nullopt;
  };
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return fail();
  // Set after the header is read, because that call fills in the format; PNG_IMAGE_SIZE then
  // counts four bytes a pixel.
  image.format = PNG_FORMAT_RGBA;
  DecodedPng out;
  out.width = static_cast<int32_t>(image.width);
  out.height = static_cast<int32_t>(image.height);
  out.rgba.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr)) return fail();
  return out;
}

bool SamePngPixels(std::string_view a, std::string_view b, int tolerance) {
  const auto pa = DecodePng(a), pb = DecodePng(b);
  if (!pa || !pb || pa->width != pb->width || pa->height != pb->height || pa->rgba.size() != pb->rgba.size())
    return false;
  // With tolerance 2 the weighted limit is 510: opaque colours may differ by 2, while at alpha 5 a
  // difference of 100 gives 500 and passes.
  for (size_t i = 0; i < pa->rgba.size(); i += 4) {
    const int alphaA = pa->rgba[i + 3], alphaB = pb->rgba[i + 3];
    if (std::abs(alphaA - alphaB) > tolerance) return false;
    // Colours count as much as they show: under a nearly transparent pixel a colour may differ widely.
    for (size_t c = 0; c < 3; ++c)
      if (std::abs(pa->rgba[i + c] * alphaA - pb->rgba[i + c] * alphaB) > tolerance * 255) return false;
  }
  return true;
}
