#pragma once
// Display texts by key. Keys are "text_" + the id of a row of the text table; a key that is not in
// the table is shown as it stands, so literal texts may be passed where a key is expected.
#include <string>
#include <unordered_map>

#include "framework/SingletonBase.h"

class TextManager : public SingletonBase<TextManager> {
 public:
  // Reads the system language and fills the table from the text configuration (which loads every
  // configuration table on first use), through the hook the program installs (WorldHooks).
  void Init() override;

  // The text under key, or key itself when there is none; no formatting.
  std::string GetString(const std::string& key) const;

  // "cn" for a Chinese system language, "en" otherwise and always in debug mode. Only the loading
  // screen reads it, to choose its logo.
  std::string language;

  // The system language's name as the platform reports it ("ChineseSimplified", "English"); the
  // program sets it at start, before the first use of the text table.
  inline static std::string SystemLanguage = "English";

 protected:
  std::unordered_map<std::string, std::string> _textDic;
};
