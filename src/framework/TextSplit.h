#pragma once
// Splitting of the tables' separated texts ("3|7,5", "8~20"): every piece is kept, empty ones included.
// The pieces are read as numbers and enumeration members by the functions of framework/TextParse.h.
#include <string>
#include <vector>

namespace text {

inline std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    const size_t at = text.find(separator, start);
    parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) return parts;
    start = at + 1;
  }
}

}  // namespace text
