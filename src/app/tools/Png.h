#pragma once
// A small PNG writer of our own for the authoring tools: 8-bit RGBA, one image data chunk, a zlib stream of
// one fixed-Huffman deflate block fed by a greedy LZ77 search, and every checksum computed here. The same
// pixels give the same bytes on every machine, whatever library versions it has, so generated pictures can
// be committed and compared byte for byte.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// CRC-32 of PNG chunks (and zip): polynomial 0xEDB88320, initial and final inversion.
uint32_t Crc32(std::string_view bytes);
// Adler-32 of the uncompressed data at the end of a zlib stream.
uint32_t Adler32(std::string_view bytes);
// A zlib stream (RFC 1950) holding one final fixed-Huffman deflate block (RFC 1951).
std::string ZlibCompress(std::string_view bytes);

// The PNG file of width x height RGBA pixels, rows top to bottom, 4 bytes a pixel (straight alpha). Each row
// takes the filter whose bytes add up to the least, the lowest filter type on a tie. Empty when the size is
// not positive or the pixel count does not match.
std::string EncodePng(int32_t width, int32_t height, std::span<const uint8_t> rgba);
