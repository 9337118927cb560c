// How the academy looks in the window, under an X server of its own: the kinds of building and room
// read apart by their colours, a bought building stands with its walls where an unbought plot is bare,
// an item's model changes with its level, and the items' work effects stay a few soft motes that never
// cover the scene. Pictures are kept under ACADEMY_TEST_PICTURES when that folder is set, to be looked at.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/Boot.h"
#include "common/GameState.h"
#include "common/WindowFixture.h"
#include "data/GameDataManager.h"
#include "engine/GameObject.h"
#include "engine/MeshShape.h"
#include "engine/ParticleSystem.h"
#include "engine/Storage.h"
#include "engine/World.h"
#include "engine/ui/Camera.h"
#include "framework/EventManager.h"
#include "framework/Global.h"
#include "frontend/Desktop.h"
#include "frontend/XServer.h"
#include "simulation/CameraCtrl.h"
#include "simulation/GameManager.h"
#include "simulation/TimeManager.h"
#include "world/Building.h"
#include "world/Item.h"
#include "world/Room.h"

namespace fs = std::filesystem;

// The leak check is off for this program (desktop_test.cpp says why).

namespace {

class WorldLookTest : public AcademyWindowTest {
 protected:
  void SetUp() override {
    if (!SetUpWindow("look")) return;  // a new game: the first row of buildings is bought
  }

  void Redraw() {
    desktop_->Draw();
    pixels_ = desktop_->ReadPixels(width_, height_);
  }
  // The view over a world point, at an orthographic size, for the next drawn frame.
  void Look(engine::Vector3 at, float size) {
    engine::Camera* camera = engine::Camera::main();
    engine::Transform* eye = camera->transform();
    const engine::Vector3 f = eye->forward();
    const engine::Vector3 centre = eye->position() + f * (-eye->position().y / f.y);
    eye->SetPosition(eye->position() + (at - centre));
    // The zoom as a pinch leaves it.
    if (auto* pinch = camera->GetComponent<PinchCamera>()) pinch->SetZoom(size);
    camera->orthographicSize = size;
  }
  Rgb At(engine::Vector2 p) const {
    const int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {-1, -1, -1};
    const size_t i = static_cast<size_t>((y * width_ + x) * 4);
    return {pixels_[i], pixels_[i + 1], pixels_[i + 2]};
  }
  // The commonest colour (to 16 steps a channel) around a pixel, a walker or a mote passing by aside.
  Rgb CommonAround(engine::Vector2 p, int half) const {
    std::map<int, std::pair<int, Rgb>> bins;
    for (int dy = -half; dy <= half; ++dy)
      for (int dx = -half; dx <= half; ++dx) {
        const Rgb c = At({p.x + static_cast<float>(dx), p.y + static_cast<float>(dy)});
        if (c.r < 0) continue;
        auto& bin = bins[(c.r / 16) * 256 + (c.g / 16) * 16 + c.b / 16];
        ++bin.first;
        bin.second = c;
      }
    std::pair<int, Rgb> best{0, {}};
    for (const auto& [key, bin] : bins)
      if (bin.first > best.first) best = bin;
    return best.second;
  }
  // The commonest colour of the whole view, to 16 steps a channel, and its share of the pixels.
  std::pair<int, double> CommonestOfView() const {
    std::map<int, int> bins;
    for (int y = 0; y < height_; y += 2)
      for (int x = 0; x < width_; x += 2) {
        const Rgb c = At({static_cast<float>(x), static_cast<float>(y)});
        ++bins[(c.r / 16) * 256 + (c.g / 16) * 16 + c.b / 16];
      }
    std::pair<int, int> best{0, 0};
    for (const auto& [key, n] : bins)
      if (n > best.second) best = {key, n};
    return {best.first, static_cast<double>(best.second) / static_cast<double>((width_ / 2) * (height_ / 2))};
  }
  engine::Vector2 Pixel(engine::Vector3 world) const { return desktop_->WorldToPixel(world); }
  // A point of a room in its own space (its floor's centre at the origin, its door towards -z).
  static engine::Vector3 InRoom(const Room* room, engine::Vector3 local) {
    return room->transform()->position() + local;
  }
};

Room* FirstRoom(BuildingID id) {
  for (Building* b : GameManager::GetInstance()->GetBuildings(id))
    if (b->IsBuilt && !b->rooms.empty() && b->rooms[0]) return b->rooms[0].Get();
  return nullptr;
}

}  // namespace

// The floors of a bedroom and of a dining hall round their furniture: warm wood against red and white
// checks; and neither is the paving of the plot they stand on.
TEST_F(WorldLookTest, ADormitoryAndACanteenDifferInTheirColours) {
  OpenAcademy(WaitFor::HandOver, 11, 540, 960, /*sound=*/false);
  Room* bedroom = FirstRoom(BuildingID::Dormitory);
  Room* dining = FirstRoom(BuildingID::Canteen);
  ASSERT_TRUE(bedroom && dining);
  ASSERT_TRUE(bedroom->IsBuilt && dining->IsBuilt);
  // The commonest colour over the room: its floor, round its furniture.
  const engine::Vector3 middle{0, 0.1f, 0};
  Look(InRoom(bedroom, middle), 12);
  Steps(2);
  const Rgb dorm = CommonAround(Pixel(InRoom(bedroom, middle)), 150);
  Keep("look-bedroom.png");
  Look(InRoom(dining, middle), 12);
  Steps(2);
  const Rgb canteen = CommonAround(Pixel(InRoom(dining, middle)), 150);
  Keep("look-dining.png");
  EXPECT_GT(dorm.DistanceTo(canteen), 60) << "bedroom " << dorm.r << "," << dorm.g << "," << dorm.b << " dining "
                                          << canteen.r << "," << canteen.g << "," << canteen.b;
  // Neither is the plot's paving round the rooms.
  Look(InRoom(bedroom, {0, 0, -6.0f}), 12);
  Steps(2);
  const Rgb paving = CommonAround(Pixel(InRoom(bedroom, {0, 0, -6.0f})), 4);
  EXPECT_GT(dorm.DistanceTo(paving), 40);
}

// The top of a room's back wall: in the bought dormitory the wall stands there, in the same place of an
// unbought building's room the bare earth of its plot shows, as it does in front of the wall.
TEST_F(WorldLookTest, ABoughtBuildingShowsWallsAndAnUnboughtOneAnEmptyPlot) {
  OpenAcademy(WaitFor::HandOver, 11, 540, 960, /*sound=*/false);
  Room* bought = FirstRoom(BuildingID::Dormitory);
  ASSERT_NE(bought, nullptr);
  Room* unbought = nullptr;
  for (Building* b : GameManager::GetInstance()->GetBuildings(BuildingID::Shop))
    if (!b->IsBuilt && !b->rooms.empty()) unbought = b->rooms[0].Get();
  ASSERT_NE(unbought, nullptr) << "a new game has not bought the shop";
  const engine::Vector3 wallTop{0, 2.4f, 4.85f}, floor{0, 0.1f, 0.5f};
  auto wallAndFloor = [&](Room* room) {
    Look(InRoom(room, floor), 12);
    Steps(2);
    return std::pair{CommonAround(Pixel(InRoom(room, wallTop)), 2), CommonAround(Pixel(InRoom(room, floor)), 6)};
  };
  const auto [wall, inside] = wallAndFloor(bought);
  Keep("look-walls.png");
  const auto [bare, bareInside] = wallAndFloor(unbought);
  Keep("look-empty-plot.png");
  EXPECT_GT(wall.DistanceTo(inside), 60) << "a wall stands at the back of the bought room";
  EXPECT_LT(bare.DistanceTo(bareInside), 40) << "nothing stands on the unbought plot";
  // The dressing of the unbought building is not shown at all.
  const engine::Transform* dressing = unbought->transform()->Find("环境");
  ASSERT_NE(dressing, nullptr);
  EXPECT_FALSE(dressing->gameObject()->activeInHierarchy());
}

// The registration desk at its first level and after six purchases: its picture changes.
TEST_F(WorldLookTest, AnItemsModelChangesBetweenTwoLevels) {
  OpenAcademy(WaitFor::HandOver, 11, 540, 960, /*sound=*/false);
  std::vector<Item*> desks = GameManager::GetInstance()->GetItemsByItemId(ItemID::BaoDaoDian);
  ASSERT_FALSE(desks.empty());
  Item* desk = desks.front();
  ASSERT_EQ(desk->Lv, 1);
  const engine::Vector3 at = desk->transform()->position() + engine::Vector3{0, 0.8f, 0.2f};
  Look(at, 5);
  Steps(2);
  const std::string before = desk->Model()->name();
  const std::vector<unsigned char> first = pixels_;
  Keep("look-desk-1.png");
  BuildingID bId{};
  int bIdx = 0, rIdx = 0, iIdx = 0, pIdx = 0;
  ASSERT_TRUE(Global::GetIDs(desk->Uid, bId, bIdx, rIdx, iIdx, pIdx));
  for (int i = 0; i < 6; ++i) EventManager::OnItemLevelUp.BroadCastEvent(bId, bIdx, rIdx, iIdx);
  ASSERT_EQ(desk->Lv, 7);
  Look(at, 5);
  Steps(240);  // the level-up smoke clears
  EXPECT_NE(desk->Model()->name(), before);
  Keep("look-desk-7.png");
  // Around the desk a good share of the pixels changed.
  const engine::Vector2 centre = Pixel(at);
  int changed = 0, total = 0;
  for (int y = static_cast<int>(centre.y) - 60; y < static_cast<int>(centre.y) + 60; ++y)
    for (int x = static_cast<int>(centre.x) - 90; x < static_cast<int>(centre.x) + 90; ++x) {
      if (x < 0 || y < 0 || x >= width_ || y >= height_) continue;
      const size_t i = static_cast<size_t>((y * width_ + x) * 4);
      ++total;
      if (std::abs(pixels_[i] - first[i]) + std::abs(pixels_[i + 1] - first[i + 1]) +
              std::abs(pixels_[i + 2] - first[i + 2]) >
          40)
        ++changed;
    }
  EXPECT_GT(changed, total / 20) << changed << " of " << total;
}

// Ten minutes of game time in front of the registration desk (twenty game hours, with the morning's,
// the afternoon's and the evening's registrations): the work effects of the desk and the room play, yet
// at every look (every ten seconds) the view's commonest colour is no particle's, and at the end it is the colour the
// view has without any particle, which change only a small part of the picture.
TEST_F(WorldLookTest, TheWorkEffectsNeverCoverTheView) {
  OpenAcademy(WaitFor::HandOver, 11, 540, 960, /*sound=*/false);
  std::vector<Item*> desks = GameManager::GetInstance()->GetItemsByItemId(ItemID::BaoDaoDian);
  ASSERT_FALSE(desks.empty());
  const engine::Vector3 at = desks.front()->transform()->position();
  auto particleColours = [&] {
    std::vector<Rgb> colours;
    for (engine::ParticleSystem* ps : world_->FindObjectsOfType<engine::ParticleSystem>())
      if (ps->IsAlive())
        colours.push_back({static_cast<int>(ps->startColor.r * 255), static_cast<int>(ps->startColor.g * 255),
                           static_cast<int>(ps->startColor.b * 255)});
    return colours;
  };
  auto binColour = [](int bin) { return Rgb{(bin / 256) * 16 + 8, ((bin / 16) % 16) * 16 + 8, (bin % 16) * 16 + 8}; };
  int most = 0;
  // A look every ten seconds (twenty game minutes).
  for (int look = 1; look <= 60; ++look) {
    Look(at, 15);
    Steps(60 * 10);
    most = std::max(most, desktop_->stats().particles);
    const Rgb common = binColour(CommonestOfView().first);
    for (const Rgb& c : particleColours())
      EXPECT_GT(common.DistanceTo(c), 60) << "after " << look * 10 << " s: the commonest colour is a particle's";
  }
  EXPECT_GT(most, 0) << "the desk's effects played";
  Keep("look-registration-10min.png");
  const int withParticles = CommonestOfView().first;
  const std::vector<unsigned char> with = pixels_;
  for (engine::ParticleSystem* ps : world_->FindObjectsOfType<engine::ParticleSystem>()) ps->SetEnabled(false);
  Redraw();
  EXPECT_EQ(desktop_->stats().particles, 0);
  EXPECT_EQ(withParticles, CommonestOfView().first) << "the commonest colour is the scene's";
  int changed = 0;
  for (size_t i = 0; i + 3 < with.size(); i += 4)
    if (std::abs(with[i] - pixels_[i]) + std::abs(with[i + 1] - pixels_[i + 1]) +
            std::abs(with[i + 2] - pixels_[i + 2]) >
        30)
      ++changed;
  EXPECT_LT(changed, width_ * height_ / 20) << "the particles cover little of the view";
}
