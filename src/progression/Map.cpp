#include "progression/Map.h"

void Map::OnShow() {
  // The map items are interface elements made from the pop-up's item template, with the stars and
  // unlock state of each map from the saved game; both come with the interface and the saved game.
}
