#pragma once
// Ad records with their own requests: the ad cool-down (PostDataAdCD) and the ad reward values
// (PostDataAdReward). Each request runs as a routine of the analytics client with a time-out of
// Config::Timeout seconds. Nothing in the game sends them yet.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/JsonFwd.h"
#include "services/AdReward.h"

namespace JV {

enum class AdRewardEnum : int32_t {
  none = 0,
  profitPerSecond = 1,
  stayAdTime = 2,
  diamond = 3,
  aiCount = 4,
  money = 5,
};

// The fields every ad record carries.
class PostDataBase {
 public:
  // pkg, channel, version, device model, system, the install id and the current map.
  PostDataBase();

  std::optional<std::string> pkg, chn, ver, dev, os, uid;
  int32_t sceneId = 0;
};

class PostDataAdCD : public PostDataBase {
 public:
  struct AdData {
    float time = 0;
  };
  struct AdParam {
    int32_t busCode = 0;
    std::optional<std::string> busMsg;
    AdData data;
  };

  PostDataAdCD(int32_t loc, int32_t type);

  // Asks for the cool-down of ad slot loc. On an error, a reply that cannot be read or a busCode other
  // than 0: Config::AdCD = -1 and the callback with -1; with busCode 0: Config::AdCD = data.time and
  // the callback with it. A status other than 200 or an empty reply ends the request without a call.
  static void Post(int32_t loc, int32_t type, std::function<void(float)> callback);

  int32_t loc = 0, type = 0, stayTime = 0;
};

class PostDataAdReward : public PostDataBase {
 public:
  struct AdPostParam {
    std::optional<std::string> key;
    double value = 0;
  };
  struct AdData {
    double value = 0;
  };
  struct AdParam {
    int32_t busCode = 0;
    std::optional<std::string> busMsg;
    AdData data;
  };

  PostDataAdReward(int32_t loc, std::vector<AdPostParam> paramList);

  // One parameter per key, in order: the key's name and the value of adReward's operation of that name.
  // A key without such an operation (none, profitPerSecond, aiCount) is left out with a log line.
  static void Post(int32_t loc, const std::vector<int32_t>& keys, IAdReward& adReward,
                   std::function<void(double)> callback);
  // Asks for the reward value of ad slot loc; the same reply rules as PostDataAdCD::Post, with
  // Config::AdReward.
  static void Post(int32_t loc, std::function<void(double)> callback, std::vector<AdPostParam> paramList);

  int32_t loc = 0;
  std::vector<AdPostParam> paramList;
};

ENGINE_JSON_DECLARE(PostDataAdCD)
ENGINE_JSON_DECLARE(PostDataAdCD::AdData)
ENGINE_JSON_DECLARE(PostDataAdCD::AdParam)
ENGINE_JSON_DECLARE(PostDataAdReward)
ENGINE_JSON_DECLARE(PostDataAdReward::AdPostParam)
ENGINE_JSON_DECLARE(PostDataAdReward::AdData)
ENGINE_JSON_DECLARE(PostDataAdReward::AdParam)

}  // namespace JV
