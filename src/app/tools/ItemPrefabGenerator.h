#pragma once
// Builds the item models "Prefabs/Items/{item id}/{file name}{level}" from the item table and the item
// level table: one prefab per item and level 1 .. the item's number of level rows, so the models always
// match the tables. It also builds the pieces of rubbish a dormitory drops, "Prefabs/RubbishObjs/Obj_{kind}".
//
// A model is drawn by its kind's recipe (ItemRecipes.h) under the child "Body", which grows a little with
// each level; the recipe shows the level in its trim's colour and in pieces added at higher levels. It
// carries the children the items look for: "FX" (one work effect) or "FX_0" .. "FX_<n-1>" (one per spot
// when the item has two spots or more), "FX2" (ambient effect while people are in the room), "FX3" (where
// the level-up smoke plays) and "followTrans1" (where a student using it is held), and an animator on its
// root for the work animation. The effects are a few soft motes a second in the colour of what the item
// gives off. Every shape uses the level-up material "LvUpItem".
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "app/tools/GeneratedFiles.h"
#include "data/GameConfigManager.h"
#include "engine/Json.h"

struct ItemPrefab {
  std::string path;  // resource path, "Prefabs/Items/30101/Chuang2"
  engine::Json prefab;
};

// The model of one item at one level (1 .. maxLevel).
engine::Json ItemModelPrefab(const ItemConfig& item, int32_t level, int32_t maxLevel);

// Every model of every item of the table, in table order. Items without a file name or without level
// rows get no models and are reported in problems.
std::vector<ItemPrefab> BuildItemPrefabs(const GameConfigTables& tables, std::vector<std::string>& problems);

// The text written for a prefab: indented JSON, vectors and colours on one line.
std::string ItemPrefabText(const engine::Json& prefab);

// What writing (or checking) the models under an assets root found.
// Paths are resource paths ("Prefabs/Items/1/Bed1"); stale ones are the model files no table row asks for.
using ItemPrefabSync = GeneratedFilesSync;

// One piece of rubbish of a kind: a small heap of flat shapes on the floor, its colour and layout told
// apart by the kind.
engine::Json RubbishPrefab(int32_t kind);
// The pieces of the kinds 0 .. kinds - 1.
std::vector<ItemPrefab> BuildRubbishPrefabs(int32_t kinds);
// Writes (or checks) the pieces under "<assetsRoot>/Prefabs/RubbishObjs" as SyncItemPrefabs does the models.
ItemPrefabSync SyncRubbishPrefabs(const std::filesystem::path& assetsRoot, const std::vector<ItemPrefab>& prefabs,
                                  bool checkOnly);

// Writes the prefabs under "<assetsRoot>/Prefabs/Items" (only files whose text changes) and removes the
// model files there that the tables no longer ask for. With checkOnly nothing is touched.
ItemPrefabSync SyncItemPrefabs(const std::filesystem::path& assetsRoot, const std::vector<ItemPrefab>& prefabs,
                               bool checkOnly);
