/*
 * Turns marked-up UTF-8 text into runs of code points that share one colour, size and weight.
 * ParseRichText walks the bytes once, collecting plain text until a recognised tag changes the
 * style, then closes the run through DecodeUtf8. Colours and sizes nest on stacks whose bottom
 * entry is the base style, while bold is a counter.
 */
#include "frontend/RichText.h"

#include <cstdlib>

namespace frontend {

std::u32string DecodeUtf8(std::string_view s) {
  std::u32string out;
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte's top bits give the sequence length: 0xE4 >> 4 is 14, so three bytes. Zero
    // marks a byte that cannot start a sequence.
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + static_cast<size_t>(len) > s.size()) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // Keeps only the payload bits of the lead byte: for three bytes the mask is 0x0F, so 0xE4
    // gives 4.
    char32_t cp = len == 1 ? c : c & (0x7F >> len);
    bool ok = true;
    for (int k = 1; k < len; ++k) {
      const unsigned char cc = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
      if ((cc >> 6) != 2) ok = false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    out.push_back(ok ? cp : 0xFFFD);
    // After a bad continuation byte only the lead is skipped, so the bytes behind it are read
    // afresh.
    i += ok ? static_cast<size_t>(len) : 1;
  }
  return out;
}

namespace {

bool ParseHexColour(std::string_view v, engine::Color& out) {
  if (v.empty() || v[0] != '#' || (v.size() != 7 && v.size() != 9)) return false;
  // Alpha starts at 255 because the six-digit form fills only the first three values.
  unsigned vals[4] = {0, 0, 0, 255};
  for (size_t k = 0; k < (v.size() - 1) / 2; ++k) {
    const std::string part(v.substr(1 + k * 2, 2));
    char* end = nullptr;
    const unsigned long x = std::strtoul(part.c_str(), &end, 16);
    if (end != part.c_str() + 2) return false;
    vals[k] = static_cast<unsigned>(x);
  }
  out = {static_cast<float>(vals[0]) / 255.0f, static_cast<float>(vals[1]) / 255.0f,
         static_cast<float>(vals[2]) / 255.0f, static_cast<float>(vals[3]) / 255.0f};
  return true;
}

bool NamedColour(std::string_view v, engine::Color& out) {
  struct Named {
    std::string_view name;
    engine::Color c;
  };
  static const Named names[] = {{"white", {1, 1, 1}},      {"black", {0, 0, 0}},           {"red", {1, 0, 0}},
                                {"green", {0, 0.5f, 0}},   {"yellow", {1, 0.92f, 0.016f}}, {"blue", {0, 0, 1}},
                                {"orange", {1, 0.65f, 0}}, {"grey", {0.5f, 0.5f, 0.5f}}};
  for (const Named& n : names)
    if (v == n.name) {
      out = n.c;
      return true;
    }
  return false;
}

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text, engine::Color baseColor, float baseSize, bool baseBold,
                                   bool richText) {
  std::vector<TextRun> runs;
  if (!richText) {
    runs.push_back({DecodeUtf8(text), baseColor, baseSize, baseBold});
    return runs;
  }
  std::vector<engine::Color> colours{baseColor};
  std::vector<float> sizes{baseSize};
  int bold = baseBold ? 1 : 0;
  std::string pending;
  // Must run before any style change, since the pending text takes the style in force at the call.
  auto flush = [&] {
    if (pending.empty()) return;
    runs.push_back({DecodeUtf8(pending), colours.back(), sizes.back(), bold > 0});
    pending.clear();
  };
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '<') {
      const size_t close = text.find('>', i);
      if (close != std::string_view::npos) {
        const std::string_view tag = text.substr(i + 1, close - i - 1);
        bool known = true;
        engine::Color c;
        if (tag.rfind("color=", 0) == 0 && (ParseHexColour(tag.substr(6), c) || NamedColour(tag.substr(6), c))) {
          flush();
          colours.push_back(c);
        } else if (tag == "/color" && colours.size() > 1) {
          flush();
          colours.pop_back();
        } else if (tag.rfind("size=", 0) == 0 && std::atof(std::string(tag.substr(5)).c_str()) > 0) {
          flush();
          sizes.push_back(static_cast<float>(std::atof(std::string(tag.substr(5)).c_str())));
        } else if (tag == "/size" && sizes.size() > 1) {
          flush();
          sizes.pop_back();
        } else if (tag == "b") {
          flush();
          ++bold;
        } else if (tag == "/b" && bold > (baseBold ? 1 : 0)) {
          flush();
          --bold;
        } else if (tag == "i" || tag == "/i") {
          flush();  // no italic face: the text stays upright
        } else {
          known = false;
        }
        if (known) {
          i = close + 1;
          continue;
        }
      }
    }
    // An unknown tag loses nothing: its '<' goes out as text and scanning resumes right behind it.
    // In "a < b <b>c" the first '<' pairs with the only '>', fails, and <b> is still found later.
    pending.push_back(text[i]);
    ++i;
  }
  flush();
  return runs;
}

}  // namespace frontend
