/*
 * Checks how an Item hands out spots to roles, swaps its model by level, finds effects inside a
 * model, switches them during work, picks actions and previews a level. Some tests build a bare
 * item with MakeItem, others load the academy scene and take an item from it, and one does both.
 * Setting a model fills the effect, animator and follow fields, so a test gives the item a model
 * before it starts work or reads an effect. StartUsePoint and EndUsePoint record who occupies a
 * spot, while StartItemWork and EndItemWork drive the visible effects.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/Animator.h"
#include "engine/Log.h"
#include "engine/MeshShape.h"
#include "engine/ParticleSystem.h"
#include "world_fixture.h"

using namespace world_test;

namespace {

class ItemTest : public WorldTest {
 protected:
  // An item of the id in a room of its own, with spots for the given roles (act points "Act<i>").
  Item* MakeItem(ItemID id, const std::vector<RoleID>& spots) {
    engine::GameObject* roomObj = engine::GameObject::Create("Kitchen");
    roomObj->AddComponent<Room>();
    engine::GameObject* go = engine::GameObject::Create("Stove");
    go->transform()->SetParent(roomObj->transform());
    Item* item = go->AddComponent<Item>();
    item->id = id;
    // The arguments are fixed, so two items made here share one Uid and tests tell them apart by
    // pointer. It must be set before the loop, because the spot uids are derived from it.
    item->Uid = Global::GetItemUid(Global::GetRoomUid(BuildingID::Canteen, 0, 0), 0);
    for (size_t i = 0; i < spots.size(); ++i) {
      engine::GameObject* act = engine::GameObject::Create("Act" + std::to_string(i));
      act->transform()->SetParent(go->transform());
      Item::ItemPoint p;
      p.roleId = spots[i];
      p.actPoint = act->transform();
      p.uid = Global::GetPointUid(item->Uid, static_cast<int>(i));
      // Tests compare the addresses of elements in points, so the vector must be complete before
      // an address is taken; a later push_back could move the elements.
      item->points.push_back(p);
    }
    return item;
  }
  // Children are added in call order, and the effect scan test relies on that order among
  // siblings.
  static engine::GameObject* Child(engine::GameObject* parent, const std::string& name) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    return go;
  }
  // The key is the spot index, or 0 for a shared effect. at() throws on a missing key, so an
  // effect that was not found fails the test instead of passing as switched off.
  static bool On(Item* item, int key) { return item->PointFXDict.at(key)->activeSelf(); }
};

}  // namespace

TEST_F(ItemTest, SpotsGoToTheRoleThenToAnybody) {
  Item* open = MakeItem(ItemID::Chuang, {RoleID::EveryOne, RoleID::EveryOne});
  Item* mixed = MakeItem(ItemID::Chuang, {RoleID::EveryOne, RoleID::XueSheng, RoleID::XueSheng, RoleID::LaoShi});
  // A soldier uses student spots, and anybody's spots where there are none.
  EXPECT_EQ(open->GetNoUsingPoint(RoleID::Soldier), &open->points[0]);
  // Spot 0 is free and comes first, but it is open to anybody; a spot matching the role wins over
  // list order, so spot 1 is expected.
  EXPECT_EQ(mixed->GetNoUsingPoint(RoleID::Soldier), &mixed->points[1]);
  EXPECT_EQ(mixed->GetPoint(RoleID::LaoShi), &mixed->points[3]);
  EXPECT_EQ(mixed->GetPoint(RoleID::ChuShi), &mixed->points[0]) << "no cook spot: anybody's";

  mixed->StartUsePoint(mixed->points[1].uid);
  EXPECT_EQ(mixed->GetNoUsingPoint(RoleID::XueSheng), &mixed->points[2]);
  mixed->StartUsePoint(mixed->points[2].uid);
  Item::ItemPoint* free = nullptr;
  // Spot 0 is still free here, yet the answer is no. Anybody's spots stand in when the item has no
  // spot for the role at all, not when the matching ones are taken.
  EXPECT_FALSE(mixed->IsHaveNoUsingPoint(RoleID::XueSheng, free));
  EXPECT_EQ(free, nullptr);
  EXPECT_EQ(mixed->GetPoint(RoleID::XueSheng), &mixed->points[1]) << "all taken: the first one";
  mixed->EndUsePoint(mixed->points[1].uid);
  EXPECT_TRUE(mixed->IsHaveNoUsingPoint(RoleID::Soldier, free));
  EXPECT_EQ(free, &mixed->points[1]);
  // The single spot is for another role and none is open to anybody, so even GetPoint, which
  // otherwise falls back to a taken spot, returns null.
  EXPECT_EQ(MakeItem(ItemID::Chuang, {RoleID::LaoShi})->GetPoint(RoleID::XueSheng), nullptr);

  // Index 2 gives Uid + 3: spot numbers start at one, which leaves the plain Uid free to mean that
  // the transform is no spot.
  EXPECT_EQ(mixed->GetPointUid(mixed->points[2].actPoint.Get()), mixed->Uid + 3);
  EXPECT_EQ(mixed->GetPointUid(mixed->transform()), mixed->Uid) << "not a spot";
}

TEST_F(ItemTest, SceneSpotsResolveBelowTheItemAndMarkStaffItems) {
  LoadAcademy();
  Item* bed = ItemOf(FindBuilding("Dormitory"), 0, 0);
  ASSERT_EQ(bed->points.size(), 1u);
  EXPECT_EQ(bed->points[0].roleId, RoleID::XueSheng);
  EXPECT_EQ(bed->points[0].actPoint.Get(), bed->transform()->Find("Act0"));
  EXPECT_EQ(bed->points[0].walkPoint.Get(), bed->transform()->Find("Walk0"));
  // The one spot here is a student's, which does not make the bed a work point.
  EXPECT_FALSE(bed->IsWorkPoint);
  EXPECT_EQ(bed->FocusTransform.Get(), bed->transform());
  EXPECT_EQ(bed->index(), 0);
  EXPECT_EQ(ItemOf(FindBuilding("Dormitory"), 0, 1)->index(), 1);
}

TEST_F(ItemTest, ModelsSwapOnlyWhenTheLevelChanges) {
  LoadAcademy();
  Item* bed = ItemOf(FindBuilding("Dormitory"), 0, 0);
  engine::Transform* model = bed->Model();
  // The count is kept beside the pointer because a second model added next to the first would
  // leave Model() unchanged but raise the number of children.
  const int children = bed->transform()->childCount();
  bed->ChangeModel(1);
  EXPECT_EQ(bed->Model(), model) << "the level shown is not loaded again";
  EXPECT_EQ(bed->transform()->childCount(), children);

  // A level without a model resource keeps the old model.
  engine::LogCapture logs;
  bed->ChangeModel(4);
  EXPECT_TRUE(logs.Contains("路径没有找到对应预制体:Prefabs/Items/30101/Chuang4"));
  EXPECT_EQ(bed->Model(), model);
  EXPECT_TRUE(model->gameObject()->activeSelf());

  // Level 0 hides every child; the model stays known for the preview.
  bed->ChangeModel(0);
  EXPECT_EQ(bed->Lv, 0);
  for (int i = 0; i < bed->transform()->childCount(); ++i)
    EXPECT_FALSE(bed->transform()->GetChild(i)->gameObject()->activeSelf());
  EXPECT_EQ(bed->Model(), model);
}

TEST_F(ItemTest, ModelsAreScannedForTheirEffects) {
  Item* item = MakeItem(ItemID::Chuang, {RoleID::XueSheng});
  engine::GameObject* perSpot = Child(item->gameObject(), "A");
  engine::GameObject* group = Child(perSpot, "Group");  // searched while nothing is found yet
  Child(group, "FX_0");
  Child(group, "FX_1");
  Child(perSpot, "FX2");
  engine::GameObject* fx3 = Child(perSpot, "FX3");
  perSpot->AddComponent<engine::Animator>();
  Child(group, "Inner")->AddComponent<engine::Animator>();
  item->SetModel(perSpot->transform());
  // The two entries are FX_0 and FX_1, found inside Group; FX2 and FX3 go to fields of their own.
  // The two animators are the one on the model's root and the one on Inner, and GetAnimator must
  // return the root's.
  EXPECT_EQ(item->PointFXDict.size(), 2u);
  EXPECT_EQ(item->Animators.size(), 2u);
  EXPECT_EQ(item->GetAnimator(), perSpot->GetComponent<engine::Animator>());
  EXPECT_EQ(item->FX2->name(), "FX2");
  EXPECT_EQ(item->YanWuTransform.Get(), fx3->transform());

  engine::GameObject* shared = Child(item->gameObject(), "B");
  engine::GameObject* fx = Child(shared, "FX");
  Child(shared, "FX_1");  // after "FX": not looked at
  // Set by hand before the swap: a model with followTrans1 must leave the flag alone, and a model
  // without it must clear it.
  item->isStudentFollow = true;
  // Two transforms carry the name, this one nested under Seat and a later one directly under the
  // model; the later, direct one is expected.
  Child(Child(shared, "Seat"), "followTrans1");
  engine::GameObject* last = Child(shared, "followTrans1");
  item->SetModel(shared->transform());
  ASSERT_EQ(item->PointFXDict.size(), 1u);
  EXPECT_EQ(item->PointFXDict.at(0).Get(), fx);
  EXPECT_EQ(item->YanWuTransform.Get(), item->transform()) << "no FX3: the focus";
  EXPECT_EQ(item->followTrans.Get(), last->transform());
  EXPECT_TRUE(item->isStudentFollow);
  item->SetModel(perSpot->transform());
  EXPECT_FALSE(item->isStudentFollow) << "a model without followTrans1";
}

TEST_F(ItemTest, WorkEffectsFollowTheSpotsInUseAcrossALevelUp) {
  Item* stove = MakeItem(static_cast<ItemID>(40101), {RoleID::ChuShi, RoleID::XueSheng});
  stove->ChangeModel(1);
  ASSERT_TRUE(stove->Model());
  ASSERT_EQ(stove->PointFXDict.size(), 2u);
  const uint32_t student = stove->points[1].uid;
  // Occupying the spot and starting the work are separate calls. The occupied spot matters later,
  // when the new model has to show its effect without another StartItemWork.
  stove->StartUsePoint(student);
  stove->StartItemWork(student);
  EXPECT_TRUE(On(stove, 1));
  EXPECT_FALSE(On(stove, 0));
  EXPECT_TRUE(stove->GetAnimator()->GetBool(Item::IsWorkingParam));

  // The swap rebuilds PointFXDict and brings in another animator, so both the effect of spot 1 and
  // the working parameter must be carried over to the new objects.
  stove->ChangeModel(2);
  EXPECT_EQ(stove->Model()->name(), "Zao2");
  EXPECT_TRUE(On(stove, 1)) << "the new model shows the spot in use";
  EXPECT_FALSE(On(stove, 0));
  EXPECT_TRUE(stove->GetAnimator()->GetBool(Item::IsWorkingParam));
  EXPECT_TRUE(stove->IsWorking);

  stove->EndUsePoint(student);
  stove->EndItemWork(student);
  EXPECT_FALSE(On(stove, 1));
  EXPECT_FALSE(stove->GetAnimator()->GetBool(Item::IsWorkingParam));
  // With one shared effect the uid does not matter.
  Item* bed = MakeItem(ItemID::Chuang, {RoleID::XueSheng});
  bed->ChangeModel(1);
  bed->StartItemWork(bed->points[0].uid);
  EXPECT_TRUE(On(bed, 0));
  bed->EndItemWork(0);
  EXPECT_FALSE(On(bed, 0));
}

TEST_F(ItemTest, TheAttachedObjectTakesPartInTheWorkByItsKind) {
  using Kind = Item::OtherObjectType;
  struct Case {
    Kind kind;
    bool idleActive, workingActive;
  };
  // The "Hide" kinds are visible only during work. The "Show" kinds stay visible throughout, and
  // just their animation or particles start and stop.
  for (const Case c : {Case{Kind::HideAnimation, false, true}, Case{Kind::HideParticle, false, true},
                       Case{Kind::ShowAnimation, true, true}, Case{Kind::ShowParticle, true, true}}) {
    Item* item = MakeItem(ItemID::Chuang, {RoleID::XueSheng});
    engine::GameObject* other = Child(item->gameObject(), "Other");
    auto* animator = other->AddComponent<engine::Animator>();
    auto* particles = other->AddComponent<engine::ParticleSystem>();
    particles->playOnAwake = false;  // plays only when the item tells it to
    particles->Stop();
    item->otherObject = other;
    item->otherObjectType = c.kind;
    const bool animated = c.kind == Kind::HideAnimation || c.kind == Kind::ShowAnimation;
    item->ChangeModel(1);  // shows the children, then hides a "Hide" object
    EXPECT_EQ(other->activeSelf(), c.idleActive);
    item->StartItemWork(0);
    EXPECT_EQ(other->activeSelf(), c.workingActive);
    EXPECT_EQ(animator->GetBool(Item::IsWorkingParam), animated);
    // One kind drives one component: for HideParticle the particles play while the animator's
    // parameter stays false, and for HideAnimation it is the reverse.
    EXPECT_EQ(particles->isPlaying(), !animated);
    item->EndItemWork(0);
    EXPECT_EQ(other->activeSelf(), c.idleActive);
    if (c.kind == Kind::ShowAnimation) {
      EXPECT_FALSE(animator->GetBool(Item::IsWorkingParam));
    }
    if (c.kind == Kind::ShowParticle) {
      EXPECT_FALSE(particles->isPlaying());
    }
  }
}

TEST_F(ItemTest, ActionsComeFromTheSpotEntryByLevel) {
  LoadAcademy();
  Item* bed = ItemOf(FindBuilding("Dormitory"), 0, 0);
  // Ties the bed to the first item of the first room in the saved data, the record whose level is
  // changed below.
  bed->Uid = Global::GetItemUid(Global::GetRoomUid(BuildingID::Dormitory, 0, 0), 0);
  const engine::Transform* act = bed->points[0].actPoint.Get();
  // "3|5,7": level 1 draws 3 or 5, level 2 takes 7.
  std::set<int32_t> drawn;
  // If 3 and 5 are equally likely, twenty draws miss one of them about twice in a million runs, so
  // the set comparison is stable in practice.
  for (int i = 0; i < 20; ++i) drawn.insert(bed->GetActionConifg(act).id);
  EXPECT_EQ(drawn, (std::set<int32_t>{3, 5}));
  // Only the saved level changes, not the bed's own Lv or model, and the next call already returns
  // 7, so the action follows the save.
  Saved(0).rooms[0].items[0].Lv = 2;
  EXPECT_EQ(bed->GetActionConifg(act).id, 7);
  EXPECT_EQ(bed->GetActionConifg(act).aniName, "ani7");
  EXPECT_EQ(bed->GetWorkingObj(act), "Book");
  EXPECT_EQ(bed->GetAfterObj(act), "Pillow");

  // A piece that is no number gives action 1; spot counts that differ from the table are logged.
  Item* stove = MakeItem(static_cast<ItemID>(40101), {RoleID::ChuShi});
  engine::LogCapture logs;
  EXPECT_EQ(stove->GetActionConifg(stove->points[0].actPoint.Get()).id, 1);
  EXPECT_TRUE(logs.Contains("40101配置表和场景内点不匹配"));
  // This overload-like neighbour, GetActionConfig, takes the pieces themselves, while
  // GetActionConifg takes a spot's transform and finds its entry first.
  EXPECT_EQ(bed->GetActionConfig({"nine"}).id, 1);
  EXPECT_EQ(bed->GetActionConfig({"5"}).id, 5);
}

TEST_F(ItemTest, PreviewShowsAnUnboughtModelGreenWithoutItsShadows) {
  EffectManager* effects = Effects();
  Item* item = MakeItem(ItemID::Chuang, {RoleID::XueSheng});
  // Level 1 loads a model and level 0 then hides it, which gives an unbought item that still has
  // something to preview.
  item->ChangeModel(1);
  item->ChangeModel(0);
  engine::GameObject* model = item->Model()->gameObject();
  auto* body = model->transform()->Find("Body")->gameObject()->GetComponent<engine::MeshShape>();
  auto* shadow = model->transform()->Find("Shadow")->gameObject()->GetComponent<engine::MeshShape>();
  // The preview overwrites the colour, so it is copied now to prove that hiding the preview puts
  // it back.
  const engine::Color bodyColour = body->color;
  ASSERT_FALSE(model->activeSelf());

  item->ShowNextLvEffect();
  EXPECT_TRUE(model->activeSelf());
  EXPECT_FALSE(shadow->enabled()) << "material Shadow_Floor";
  EXPECT_TRUE(body->enabled());
  EXPECT_EQ(body->material, "GreenLvItem");
  EXPECT_EQ(body->color, effects->GreenLvItemMaterial.color);
  EXPECT_EQ(shadow->material, "Shadow_Floor");
  item->HideNextLvEffect();
  EXPECT_TRUE(shadow->enabled());
  EXPECT_EQ(body->material, "LvUpItem");
  EXPECT_EQ(body->color, bodyColour);
  EXPECT_FALSE(model->activeSelf());

  // A bought item blinks its item shapes (not the shadow); a level change while it blinks takes the
  // old model's shapes out of the blink list, and hiding the preview ends the blink.
  item->ChangeModel(1);
  item->ShowNextLvEffect();
  EXPECT_TRUE(effects->isBlink);
  EXPECT_EQ(effects->BlinkCount(), 1u);
  item->ChangeModel(2);
  // The list is read after a frame has passed. Zero also shows that the shapes of the level 2
  // model were not added in place of the old ones.
  world_.Tick(0.1f);
  EXPECT_EQ(effects->BlinkCount(), 0u);
  item->HideNextLvEffect();
  EXPECT_FALSE(effects->isBlink);

  engine::LogCapture logs;
  // ChangeModel is never called on this item, so there is no model to preview; the call logs the
  // item's id, not the object's name "Stove", and returns.
  Item* bare = MakeItem(ItemID::Chuang, {});
  bare->ShowNextLvEffect();
  EXPECT_TRUE(logs.Contains("Model为空, name : 30101"));
}
