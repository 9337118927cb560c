#include "framework/TextManager.h"

#include <algorithm>
#include <cctype>

#include "engine/Log.h"
#include "framework/Global.h"
#include "types/WorldHooks.h"

void TextManager::Init() {
  std::string systemLanguage = SystemLanguage;
  std::transform(systemLanguage.begin(), systemLanguage.end(), systemLanguage.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  engine::LogInfo("当前系统语言为:{}", systemLanguage);

  _textDic.clear();
  if (Global::IsDebug())
    language = "en";
  else
    language = systemLanguage.rfind("chinese", 0) == 0 ? "cn" : "en";

  // Reading the table loads every configuration table on first use.
  if (const WorldHooks& hooks = WorldHooks::Current(); hooks.ForEachTextRow)
    hooks.ForEachTextRow([this](int32_t id, const std::string& text) {
      const std::string key = "text_" + std::to_string(id);
      // Ids are unique in the table; a repeated one keeps its first text.
      if (!_textDic.emplace(key, text).second) engine::LogWarning("文本表有重复id:{}", id);
    });
  engine::LogInfo("语言读取完毕");
}

std::string TextManager::GetString(const std::string& key) const {
  const auto found = _textDic.find(key);
  return found == _textDic.end() ? key : found->second;
}
