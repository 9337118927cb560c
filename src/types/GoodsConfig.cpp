/*
 * Supplies the JSON conversion of a goods row, covering its five listed fields.
 */
#include "types/GoodsConfig.h"

#include "engine/Json.h"

ENGINE_JSON_DEFINE(GoodsConfig, id, quality, idtype, name, probWeight)
