/*
 * Defines the JSON conversions of the layout structs, nested types before the ones holding them.
 */
#include "app/tools/AcademyLayout.h"

#include "engine/Json.h"

ENGINE_JSON_DEFINE(LayoutRoom, built, levels)
ENGINE_JSON_DEFINE(LayoutBuilding, id, built, rooms)
ENGINE_JSON_DEFINE(LayoutMap, id, unlocked, offLineHour, buildings)
ENGINE_JSON_DEFINE(AcademyLayout, money, diamond, guideStepId, maps)
