#include "app/tools/Png.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

namespace {

constexpr std::array<uint32_t, 256> MakeCrcTable() {
  std::array<uint32_t, 256> table{};
  for (uint32_t n = 0; n < 256; ++n) {
    uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}
constexpr std::array<uint32_t, 256> kCrcTable = MakeCrcTable();

// Bits of a deflate stream, first bit in the lowest bit of each byte.
class BitWriter {
 public:
  explicit BitWriter(std::string& out) : out_(out) {}
  // The low n bits of value, lowest first (header fields and extra bits).
  void Bits(uint32_t value, int n) {
    for (int i = 0; i < n; ++i) Bit((value >> i) & 1);
  }
  // A Huffman code of n bits, highest bit first.
  void Code(uint32_t code, int n) {
    for (int i = n - 1; i >= 0; --i) Bit((code >> i) & 1);
  }
  void Flush() {
    if (count_ > 0) out_.push_back(static_cast<char>(current_));
    current_ = 0;
    count_ = 0;
  }

 private:
  void Bit(uint32_t b) {
    current_ |= static_cast<uint8_t>(b << count_);
    if (++count_ == 8) Flush();
  }
  std::string& out_;
  uint8_t current_ = 0;
  int count_ = 0;
};

// The fixed literal/length code of symbol 0 .. 287.
void WriteLiteralLength(BitWriter& bits, int symbol) {
  if (symbol < 144)
    bits.Code(0x30 + symbol, 8);
  else if (symbol < 256)
    bits.Code(0x190 + (symbol - 144), 9);
  else if (symbol < 280)
    bits.Code(symbol - 256, 7);
  else
    bits.Code(0xC0 + (symbol - 280), 8);
}

constexpr std::array<int, 29> kLengthBase = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                             31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<int, 29> kLengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                              2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<int, 30> kDistanceBase = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                                               33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                                               1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<int, 30> kDistanceExtra = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                                6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

void WriteMatch(BitWriter& bits, int length, int distance) {
  int l = 28;
  while (kLengthBase[l] > length) --l;
  WriteLiteralLength(bits, 257 + l);
  bits.Bits(length - kLengthBase[l], kLengthExtra[l]);
  int d = 29;
  while (kDistanceBase[d] > distance) --d;
  bits.Code(d, 5);
  bits.Bits(distance - kDistanceBase[d], kDistanceExtra[d]);
}

constexpr int kWindow = 32768;
constexpr int kMinMatch = 3;
constexpr int kMaxMatch = 258;
constexpr int kMaxChain = 128;  // candidates tried per position: enough for flat pictures, and bounded
constexpr int kHashBits = 15;

uint32_t Hash3(const uint8_t* p) {
  const uint32_t v = uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2];
  return (v * 2654435761u) >> (32 - kHashBits);
}

void Put32(std::string& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((v >> shift) & 0xFF));
}

void PutChunk(std::string& out, std::string_view type, std::string_view data) {
  Put32(out, static_cast<uint32_t>(data.size()));
  std::string body(type);
  body.append(data);
  out.append(body);
  Put32(out, Crc32(body));
}

uint8_t Paeth(int a, int b, int c) {
  const int p = a + b - c;
  const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return static_cast<uint8_t>(a);
  return static_cast<uint8_t>(pb <= pc ? b : c);
}

}  // namespace

uint32_t Crc32(std::string_view bytes) {
  uint32_t c = 0xFFFFFFFFu;
  for (char ch : bytes) c = kCrcTable[(c ^ static_cast<uint8_t>(ch)) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

uint32_t Adler32(std::string_view bytes) {
  uint32_t a = 1, b = 0;
  for (char ch : bytes) {
    a = (a + static_cast<uint8_t>(ch)) % 65521;
    b = (b + a) % 65521;
  }
  return b << 16 | a;
}

std::string ZlibCompress(std::string_view bytes) {
  std::string out;
  out.push_back(static_cast<char>(0x78));  // deflate, 32 KB window
  out.push_back(static_cast<char>(0x01));  // no preset dictionary; header check bits make 0x7801 % 31 == 0
  BitWriter bits(out);
  bits.Bits(1, 1);  // final block
  bits.Bits(1, 2);  // fixed Huffman codes

  const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
  const int size = static_cast<int>(bytes.size());
  std::vector<int> head(size_t{1} << kHashBits, -1);
  std::vector<int> previous(bytes.size(), -1);
  auto insert = [&](int pos) {
    if (pos + kMinMatch > size) return;
    const uint32_t h = Hash3(data + pos);
    previous[pos] = head[h];
    head[h] = pos;
  };
  int pos = 0;
  while (pos < size) {
    int bestLength = 0, bestDistance = 0;
    if (pos + kMinMatch <= size) {
      const int limit = std::min(kMaxMatch, size - pos);
      int candidate = head[Hash3(data + pos)];
      for (int tries = 0; candidate >= 0 && pos - candidate <= kWindow && tries < kMaxChain; ++tries) {
        int length = 0;
        while (length < limit && data[candidate + length] == data[pos + length]) ++length;
        if (length > bestLength) {  // the nearest of equally long matches is kept
          bestLength = length;
          bestDistance = pos - candidate;
          if (length == limit) break;
        }
        candidate = previous[candidate];
      }
    }
    if (bestLength >= kMinMatch) {
      WriteMatch(bits, bestLength, bestDistance);
      for (int i = 0; i < bestLength; ++i) insert(pos + i);
      pos += bestLength;
    } else {
      WriteLiteralLength(bits, data[pos]);
      insert(pos);
      ++pos;
    }
  }
  WriteLiteralLength(bits, 256);  // end of block
  bits.Flush();
  Put32(out, Adler32(bytes));
  return out;
}

std::string EncodePng(int32_t width, int32_t height, std::span<const uint8_t> rgba) {
  if (width <= 0 || height <= 0 || rgba.size() != size_t(width) * size_t(height) * 4) return {};
  const size_t stride = size_t(width) * 4;
  std::string filtered;
  filtered.reserve((stride + 1) * size_t(height));
  std::vector<uint8_t> candidate(stride), best(stride);
  for (int32_t y = 0; y < height; ++y) {
    const uint8_t* row = rgba.data() + size_t(y) * stride;
    const uint8_t* up = y > 0 ? row - stride : nullptr;
    long bestCost = -1;
    uint8_t bestType = 0;
    for (uint8_t type = 0; type <= 4; ++type) {
      long cost = 0;
      for (size_t i = 0; i < stride; ++i) {
        const int a = i >= 4 ? row[i - 4] : 0;
        const int b = up ? up[i] : 0;
        const int c = (up && i >= 4) ? up[i - 4] : 0;
        int predictor = 0;
        switch (type) {
          case 1:
            predictor = a;
            break;
          case 2:
            predictor = b;
            break;
          case 3:
            predictor = (a + b) / 2;
            break;
          case 4:
            predictor = Paeth(a, b, c);
            break;
          default:
            break;
        }
        candidate[i] = static_cast<uint8_t>(row[i] - predictor);
        cost += std::abs(static_cast<int8_t>(candidate[i]));
      }
      if (bestCost < 0 || cost < bestCost) {
        bestCost = cost;
        bestType = type;
        best.swap(candidate);
      }
    }
    filtered.push_back(static_cast<char>(bestType));
    filtered.append(reinterpret_cast<const char*>(best.data()), best.size());
  }

  std::string png("\x89PNG\r\n\x1a\n", 8);
  std::string header;
  Put32(header, static_cast<uint32_t>(width));
  Put32(header, static_cast<uint32_t>(height));
  header.append({8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, adaptive filters, not interlaced
  PutChunk(png, "IHDR", header);
  PutChunk(png, "IDAT", ZlibCompress(filtered));
  PutChunk(png, "IEND", "");
  return png;
}
