#include "battle/LevelDesign.h"

void LevelDesign::ViewData() {
  // The level nodes are interface elements of the chapter view, which comes with the interface;
  // there are no nodes to fill yet.
}
