// A whole seeded game day of the shipped academy from a new save, with its students and staff: buses
// come while registration is open, students register while beds are free, eat in the canteen in its
// meal windows and pay for what they use, nobody (students and staff) stands stuck, and the saved state after the day
// restores the same students.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/Boot.h"
#include "characters/MetaEventsAction.h"
#include "characters/RoleEvent.h"
#include "characters/Student.h"
#include "common/GameState.h"
#include "common/TestClock.h"
#include "common/TestRoles.h"
#include "common/Watchdog.h"
#include "data/GameDataManager.h"
#include "engine/Storage.h"
#include "engine/World.h"
#include "framework/EventManager.h"
#include "framework/Global.h"
#include "simulation/Car.h"
#include "simulation/GameManager.h"
#include "simulation/PathManager.h"
#include "simulation/RoleRoster.h"
#include "simulation/Spawner.h"
#include "simulation/TimeManager.h"
#include "types/ObjUIParameter.h"
#include "world/Room.h"

namespace {

constexpr float kFrame = 1 / 60.0f;
// Frames between two looks of the watchdog: one game minute.
constexpr int kWatchFrames = 30;
// Game seconds a student may stand on one spot at one step without acting: one game hour.
constexpr float kStuckSeconds = 30;

bool InWindows(const std::vector<TimeManager::Timeline>& windows, int32_t hour) {
  for (const TimeManager::Timeline& w : windows)
    if (w.Contains(hour)) return true;
  return false;
}

// The registered students of the saved map, by bed.
std::map<uint32_t, std::vector<float>> SavedStudents() {
  std::map<uint32_t, std::vector<float>> out;
  for (const StudentData& s : GameDataManager::instance().GetMapData().students) out[s.registerUid] = s.property;
  return out;
}

}  // namespace

TEST(AcademyStudentsDay, ADayFillsTheDormitoryEarnsFromTheRoomsAndRestoresItsStudents) {
  const std::filesystem::path assets = ACADEMY_ASSETS_DIR;
  ASSERT_TRUE(NewGame(assets));
  // The first day's world goes before the second start, with the scene's managers.
  auto first = std::make_unique<engine::World>(20261228);
  engine::World& world = *first;
  engine::ManualClock* manual = UseManualClock(world, engine::TicksFromDate(2026, 1, 1, 9));
  ASSERT_TRUE(BootAcademy(world, manual, 60).handedOver);
  for (int i = 0; i < 600 && !(PathManager::GetInstance()->IsCalculated() && Spawner::IsInit); ++i) {
    manual->Advance(kFrame);
    world.Tick(kFrame);
  }
  ASSERT_TRUE(Spawner::IsInit);
  GameManager& gm = *GameManager::GetInstance();
  TimeManager& time = *TimeManager::GetInstance();
  GameDataManager& data = GameDataManager::instance();
  const int32_t beds = gm.GetItemPointAmount(ItemID::Chuang, RoleID::XueSheng);
  ASSERT_GT(beds, 0);
  const std::vector<TimeManager::Timeline>* registration = time.BusinessTimeDic.Find(ScheduleType::BaoDao);
  const std::vector<TimeManager::Timeline>* meals = time.BusinessTimeDic.Find(ScheduleType::ChiFan);
  ASSERT_TRUE(registration && meals);

  // The money of the day, by where it came from: the hourly economy (read as the hourly step will
  // settle it), the students' fees shown on the earn bar, and what the items shown over the students
  // earned (the registration desk only shows the fee the registration pays).
  double hourly = 0, fees = 0, uses = 0;
  std::map<int32_t, double> earnedByRoom;
  int registrations = 0;
  bool registeredBeyondBeds = false;
  auto hours = EventManager::OnCheckBusiness.Subscribe(Callback<>::Bind(&world, [&] {
    double sheshi = 0, sushe = 0, fund = 0;
    hourly += time.GetSumEarn(sheshi, sushe, fund) - data.GetSumCost();
  }));
  auto earnBar = EventManager::OnShowEarnUI.Subscribe(
      Callback<CurrencyType, float, std::string>::Bind(&world, [&](CurrencyType type, float num, std::string des) {
        if (type == CurrencyType::Money && des != "text_1" && des != "text_2") fees += num;
      }));
  auto shown = EventManager::OnShowObjUI.Subscribe(Callback<engine::Transform*, std::shared_ptr<ObjUIParameter>>::Bind(
      &world, [&](engine::Transform* t, std::shared_ptr<ObjUIParameter> p) {
        const auto* money = dynamic_cast<const MoneyNumParameter*>(p.get());
        const Student* student = t ? t->gameObject()->GetComponent<Student>() : nullptr;
        if (!money || !student) return;
        const Room* room = gm.GetRoom(Global::GetRoomUid(student->TargetUid()));
        const int32_t roomId = room ? static_cast<int32_t>(room->id) : -1;
        if (roomId == static_cast<int32_t>(RoomID::RegisterRoom)) return;
        uses += money->Value();
        earnedByRoom[roomId] += money->Value();
      }));
  auto registered = EventManager::OnStudentRegister.Subscribe(Callback<>::Bind(&world, [&] {
    ++registrations;
    if (static_cast<int32_t>(data.GetMapData().students.size()) > beds) registeredBeyondBeds = true;
  }));

  const double startMoney = data.GetMoney();
  std::set<const Objects::Car*> busesSeen;
  std::vector<int32_t> busHours, mealHours;
  Watchdog watchdog(kStuckSeconds);
  std::set<const Role*> mealsSeen;
  const int frames = 24 * 60 * kWatchFrames;
  for (int frame = 0; frame < frames; ++frame) {
    manual->Advance(kFrame);
    world.Tick(kFrame);
    if (frame % kWatchFrames != 0) continue;
    const int32_t hour = time.GetCurrentHour();
    for (const Objects::Car* bus : world.FindObjectsOfType<Objects::Car>())
      if (bus->gameObject()->activeSelf() && busesSeen.insert(bus).second) busHours.push_back(hour);
    // The watchdog looks at everybody, staff too.
    std::vector<const Role*> present;
    for (const auto& [kind, people] : gm.RoleDic().Lists())
      for (Role* role : AsRoles(people)) present.push_back(role);
    for (const Role* role : AsRoles(gm.RoleDic().Of(RoleID::XueSheng))) {
      // A meal taken: the student acts at an item of the canteen.
      const Room* room = gm.GetRoom(Global::GetRoomUid(role->TargetUid()));
      const bool eating = room && room->id == RoomID::ShiTang && Watchdog::IsActing(*role);
      if (eating && mealsSeen.insert(role).second) mealHours.push_back(hour);
      if (!eating) mealsSeen.erase(role);
    }
    watchdog.Look(present, kWatchFrames * kFrame, hour);
  }

  // Buses came in the registration windows, and students registered up to the beds.
  ASSERT_FALSE(busHours.empty());
  for (int32_t hour : busHours) EXPECT_TRUE(InWindows(*registration, hour)) << "a bus at hour " << hour;
  EXPECT_FALSE(registeredBeyondBeds);
  EXPECT_EQ(static_cast<int32_t>(data.GetMapData().students.size()), beds) << "the dormitory is full";
  EXPECT_GE(registrations, beds);
  // They ate in the meal windows (a meal begun in the window's last minutes may run into the next hour).
  ASSERT_FALSE(mealHours.empty());
  for (int32_t hour : mealHours)
    EXPECT_TRUE(InWindows(*meals, hour) || InWindows(*meals, hour - 1)) << "a meal at hour " << hour;
  EXPECT_GT(earnedByRoom[static_cast<int32_t>(RoomID::ShiTang)], 0) << "the canteen earned";
  // The money rose by the hours' economy, the fees and the items' prices.
  EXPECT_GT(fees, 0);
  EXPECT_NEAR(data.GetMoney() - startMoney, hourly + fees + uses, 0.05);
  EXPECT_TRUE(watchdog.stuck.empty()) << watchdog.stuck.size() << " stuck, the first: " << watchdog.stuck.front();

  // The saved state after the day: a fresh start restores the same students at the same beds.
  ASSERT_TRUE(data.SaveGame());
  const std::map<uint32_t, std::vector<float>> saved = SavedStudents();
  const std::optional<std::string> text = engine::Storage::Save().Load(GameDataManager::kSaveKey);
  ASSERT_TRUE(text);
  hours.Release();
  earnBar.Release();
  shown.Release();
  registered.Release();
  first.reset();

  ASSERT_TRUE(NewGame(assets));
  ASSERT_TRUE(engine::Storage::Save().Save(GameDataManager::kSaveKey, *text));
  GameDataManager::LoadInstance();
  EXPECT_EQ(SavedStudents(), saved) << "the save reloads to the same records";
  engine::World again(20261228);
  engine::ManualClock* clock = UseManualClock(again, engine::TicksFromDate(2026, 1, 2, 9));
  ASSERT_TRUE(BootAcademy(again, clock, 60).handedOver);
  for (int i = 0; i < 600 && !Spawner::IsInit; ++i) {
    clock->Advance(kFrame);
    again.Tick(kFrame);
  }
  ASSERT_TRUE(Spawner::IsInit);
  std::map<uint32_t, std::vector<float>> restored;
  for (const Character* role : GameManager::GetInstance()->RoleDic().Of(RoleID::XueSheng)) {
    const auto* student = dynamic_cast<const Student*>(role);
    if (student && student->IsRegistered()) restored[student->RegisterPointUid()] = student->property.ToArray();
  }
  EXPECT_EQ(restored, saved) << "the same students at the same beds with the same values";
}
