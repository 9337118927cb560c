// The management pop-up's window: its tabs, the build page and the properties page.
#include "ui/GuanLi.h"

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <tuple>
#include <utility>

#include "characters/Student.h"
#include "data/Config.h"
#include "data/GameConfigManager.h"
#include "data/GameDataManager.h"
#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/SceneBuilder.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Popup.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "framework/EventManager.h"
#include "framework/Global.h"
#include "framework/TextManager.h"
#include "simulation/GameManager.h"
#include "simulation/RoleRoster.h"
#include "ui/PopUpManager.h"
#include "ui/UIColor.h"
#include "world/Building.h"
#include "world/Room.h"

ENGINE_JSON_DEFINE(GuanLi::TongJiDomain, sheShi, suShe, jiaoYu, xueYuan, gongZi, meiXiaoShi, shouRuTitle, suSheTitle,
                   kaiZhiTitle)
ENGINE_JSON_DEFINE(GuanLi::StudentPropertyDomain, mainProperty, leftDesc, rightDesc, BtnDesc, propertyIcon,
                   progressIcon)

namespace {

std::string TextOf(const std::string& key) { return TextManager::instance().GetString(key); }

// A label whose object is gone is skipped without a log line, so callers can set a whole page of
// texts without checking each field first.
void SetText(const engine::Weak<engine::Text>& label, const std::string& text) {
  if (engine::Text* t = label.Get()) t->SetText(text);
}

// Resolves a child path to the transform, its object or one of its components, as T asks. A null
// root gives null without a log line, a missing path gives null with a warning, and a child that
// lacks the component gives null without one. Callers therefore check every result.
template <class T>
T* Find(engine::Transform* root, const char* path) {
  engine::Transform* t = root ? root->Find(path) : nullptr;
  if (!t) {
    if (root) engine::LogWarning("GuanLi: no {} under {}", path, root->name());
    return nullptr;
  }
  if constexpr (std::is_same_v<T, engine::Transform>)
    return t;
  else if constexpr (std::is_same_v<T, engine::GameObject>)
    return t->gameObject();
  else
    return t->gameObject()->GetComponent<T>();
}

}  // namespace

// ---- Creation ----

void GuanLi::Awake() {
  _popup = engine::Weak<engine::UIPopup>(GetComponent<engine::UIPopup>());
  PrepareStudentComponents();
  {
    // The serialized list is matched to these fields by position, so this order is part of the
    // prefab's contract: entry 5 fills fuMeiXiaoShi and entry 6 zhengMeiXiaoShi. A shorter list
    // leaves the remaining fields as they were, and surplus entries are ignored.
    engine::Weak<engine::Text>* fields[] = {&tongJiPageComponent.sheShi,          &tongJiPageComponent.suShe,
                                            &tongJiPageComponent.jiaoYu,          &tongJiPageComponent.xueYuan,
                                            &tongJiPageComponent.gongZi,          &tongJiPageComponent.fuMeiXiaoShi,
                                            &tongJiPageComponent.zhengMeiXiaoShi, &tongJiPageComponent.shouRuTitle,
                                            &tongJiPageComponent.suSheTitle,      &tongJiPageComponent.kaiZhiTitle};
    for (size_t i = 0; i < std::size(fields) && i < tongJiPageTexts.size(); ++i) *fields[i] = tongJiPageTexts[i];
  }
  // The statistics page's fixed labels.
  const TongJiDomain& keys = tongJiPageStr;
  TongJiComponent& texts = tongJiPageComponent;
  SetText(texts.sheShi, TextOf(keys.sheShi));
  SetText(texts.suShe, TextOf(keys.suShe));
  SetText(texts.jiaoYu, TextOf(keys.jiaoYu));
  SetText(texts.xueYuan, TextOf("text_153"));
  SetText(texts.gongZi, TextOf(keys.gongZi));
  SetText(texts.fuMeiXiaoShi, TextOf(keys.meiXiaoShi));
  SetText(texts.zhengMeiXiaoShi, TextOf(keys.meiXiaoShi));
  SetText(texts.shouRuTitle, TextOf(keys.shouRuTitle));
  SetText(texts.suSheTitle, TextOf(keys.suSheTitle));
  SetText(texts.kaiZhiTitle, TextOf(keys.kaiZhiTitle));
  SetText(xiuJianDesText, TextOf(xiuJianDesStr));
  SetText(xiuJianText, TextOf(xiuJianStr));
  SetText(shuXingText, TextOf(shuXingStr));
  SetText(tongJiText, TextOf(tongJiStr));
  SetText(propertyDescText, TextOf(propertyDesc));

  // The listeners hold a weak reference because a pop-up or button may still fire after this
  // component is gone; each of them resolves it before calling in.
  engine::Weak<GuanLi> self(this);
  if (engine::UIPopup* popup = _popup.Get())
    popup->onShowStarted.AddListener([self] {
      if (GuanLi* p = self.Get()) p->OnShow();
    });
  if (engine::Button* close = CloseBtn.Get())
    close->onClick.AddListener([self] {
      if (GuanLi* p = self.Get()) p->OnCloseBtn();
    });
  for (const auto* list : {&TopToggles, &SubToggles})
    for (const engine::Weak<engine::Toggle>& weak : *list)
      if (engine::Toggle* toggle = weak.Get()) {
        // Which list the toggle came from is settled here, at registration, and captured, so the
        // callback does not have to search for it. The callback ignores its bool argument; the
        // handlers read the toggle's isOn instead.
        const bool top = list == &TopToggles;
        engine::Weak<engine::Toggle> tab(toggle);
        toggle->onValueChanged.AddListener([self, tab, top](bool) {
          GuanLi* p = self.Get();
          engine::Toggle* t = tab.Get();
          if (!p || !t) return;
          if (top)
            p->OnValueChangedUp(t);
          else
            p->OnValueChangedSub(t);
        });
      }
}

// Builds one set of widget references per property row, in the order of propertyContent. The rows
// and their descriptions must be equal in number; otherwise the list stays empty, and later calls
// to UpdateStudentProgress drop out on their index check.
void GuanLi::PrepareStudentComponents() {
  studentDomainComponents.clear();
  if (propertyContent.size() != studentPropertyDomains.size()) {
    engine::LogError("检查学生属性的配置");
    return;
  }
  using namespace guanli_paths;
  for (const engine::Weak<engine::Transform>& weak : propertyContent) {
    // A row that no longer exists still gets an entry, with empty references, so that the indices
    // of the rows after it keep matching studentPropertyDomains.
    engine::Transform* row = weak.Get();
    StudentDomainComponent c;
    c.leftDesc = engine::Weak<engine::Text>(Find<engine::Text>(row, kPropertyLeft));
    c.rightDesc = engine::Weak<engine::Text>(Find<engine::Text>(row, kPropertyRight));
    c.btnDesc = engine::Weak<engine::Text>(Find<engine::Text>(row, kPropertyBtnLabel));
    c.curProperty = engine::Weak<engine::Text>(Find<engine::Text>(row, kPropertyText));
    c.propertyIconImg = engine::Weak<engine::Image>(Find<engine::Image>(row, kPropertyImage));
    c.propertyProgress = engine::Weak<engine::Image>(Find<engine::Image>(row, kPropertyProgress));
    studentDomainComponents.push_back(c);
  }
  for (size_t i = 0; i < studentDomainComponents.size(); ++i) UpdateStudentDomain(i, i);
}

// Neither index is checked here; the caller has to stay inside both lists, which the equal-size
// test in PrepareStudentComponents ensures.
void GuanLi::UpdateStudentDomain(size_t domainIndex, size_t componentIndex) {
  const StudentPropertyDomain& domain = studentPropertyDomains[domainIndex];
  StudentDomainComponent& c = studentDomainComponents[componentIndex];
  SetText(c.leftDesc, TextOf(domain.leftDesc));
  SetText(c.rightDesc, TextOf(domain.rightDesc));
  SetText(c.btnDesc, TextOf(domain.BtnDesc));
  if (engine::Image* icon = c.propertyIconImg.Get()) icon->sprite = domain.propertyIcon;
  if (engine::Image* fill = c.propertyProgress.Get()) fill->sprite = domain.progressIcon;
  SetText(c.curProperty, TextOf(domain.mainProperty));
  // Starting values only: updatePorperty replaces the bar and the gauge with computed ones when
  // the properties page is refreshed.
  UpdateStudentProgress(componentIndex, 0.2f);
  UpdateTotalProgress(0);
}

// ---- Showing and the tabs ----

void GuanLi::OnShow() {
  // Gives null for a negative index, one past the end or a toggle that is gone, so a stored page
  // number without a matching tab is simply passed over.
  const auto at = [](const std::vector<engine::Weak<engine::Toggle>>& list, int32_t i) -> engine::Toggle* {
    return i >= 0 && static_cast<size_t>(i) < list.size() ? list[static_cast<size_t>(i)].Get() : nullptr;
  };
  // Both page numbers are copied first because SetIsOn can reach SetTab through the toggle's
  // listener, and SetTab writes _curTopPage and _curSubPage. The copies keep the tabs that were
  // current when the showing began.
  const int32_t page = _curTopPage;
  const int32_t subPage = _curSubPage;
  if (engine::Toggle* top = at(TopToggles, page)) {
    top->SetIsOn(true);
    // Called directly as well, so that the tab's look and its page are applied even if it was
    // already on and no change is reported.
    setToggle(top, true);
  }
  if (engine::Toggle* sub = at(SubToggles, subPage)) {
    sub->SetIsOn(true);
    setSubToggle(sub, true);
  }
  // Refreshes the page's data even when neither list had a live toggle to do it through SetTab.
  UpdateUI(_curTopPage);
}

void GuanLi::OnValueChangedUp(engine::Toggle* toggle) { setToggle(toggle, toggle->isOn); }
void GuanLi::OnValueChangedSub(engine::Toggle* toggle) { setSubToggle(toggle, toggle->isOn); }

void GuanLi::OnCloseBtn() {
  if (engine::UIPopup* popup = _popup.Get()) popup->Hide();
}

void GuanLi::setToggle(engine::Toggle* toggle, bool isOn) { SetTab(toggle, isOn, {214, 80}, {188, 70}, 36, 30); }

void GuanLi::setSubToggle(engine::Toggle* toggle, bool isOn) {
  SetTab(toggle, isOn, {166.7f, 62.3f}, {146.4f, 54.5f}, 30, 24);
}

// Shared by both rows of tabs and called for a tab going on as well as off; setToggle and
// setSubToggle differ only in the sizes and fonts they pass. It restyles the tab and its siblings,
// switches the content, then refreshes the data of the page that is now current.
void GuanLi::SetTab(engine::Toggle* toggle, bool isOn, engine::Vector2 on, engine::Vector2 off, int32_t fontOn,
                    int32_t fontOff) {
  if (!toggle) return;
  engine::Transform* parent = toggle->transform()->parent();
  if (parent) {
    static constexpr std::array<const char*, 2> kOthers = {"#2AB7BC", "#49A1C4"};
    size_t other = 0;
    for (int i = 0; i < parent->childCount(); ++i) {
      engine::Transform* sibling = parent->GetChild(i);
      auto* image = sibling->gameObject()->GetComponent<engine::Image>();
      // The given tab turns white and the first two other siblings take the two colours in their
      // present order. With children A, B, C and B given, A gets #2AB7BC and C gets #49A1C4. A
      // further sibling keeps its colour.
      if (sibling == toggle->transform()) {
        if (image) image->color = ui_color::FromHex("#ffffff");
      } else if (other < kOthers.size()) {
        if (image) image->color = ui_color::FromHex(kOthers[other]);
        // Counted even if the sibling has no image, so a colour belongs to a position among the
        // others and not to the next image found.
        ++other;
      }
    }
    // The tab on is drawn over the others.
    if (isOn) toggle->transform()->SetSiblingIndex(2);
  }
  if (auto* rect = toggle->gameObject()->GetComponent<engine::RectTransform>()) rect->SetSizeDelta(isOn ? on : off);
  if (engine::Transform* word = toggle->transform()->Find(guanli_paths::kTabWord))
    if (auto* text = word->gameObject()->GetComponent<engine::Text>()) {
      text->color = ui_color::FromHex(isOn ? "#02B6FF" : "#ffffff");
      text->fontSize = isOn ? fontOn : fontOff;
    }
  // Both calls are made for either kind of tab: the one whose list does not hold the toggle
  // returns without touching its pages or its page number.
  toggleShowContent(toggle, TopToggles, TopContents, _curTopPage);
  toggleShowContent(toggle, SubToggles, SubContents, _curSubPage);
  // Comes after the two calls above because they store the page number read here. The sub-page is
  // refreshed only while top page 2, the one that holds it, is current.
  if (isOn) {
    UpdateUI(_curTopPage);
    if (_curTopPage == 2) UpdateSubUI(_curSubPage);
  }
}

// Shows the content at the toggle's position, hides the others and stores the position in pageIdx.
// For the second of three toggles, page 1 goes on, pages 0 and 2 go off and pageIdx becomes 1. If
// there are fewer contents than toggles, a tab past the end hides them all and is still stored.
void GuanLi::toggleShowContent(engine::Toggle* target, const std::vector<engine::Weak<engine::Toggle>>& toggles,
                               const std::vector<engine::Weak<engine::GameObject>>& contents, int32_t& pageIdx) {
  int32_t index = -1;
  for (size_t i = 0; i < toggles.size(); ++i)
    if (toggles[i].Get() == target) index = static_cast<int32_t>(i);
  if (index < 0) return;
  for (size_t i = 0; i < contents.size(); ++i)
    if (engine::GameObject* page = contents[i].Get()) page->SetActive(static_cast<int32_t>(i) == index);
  pageIdx = index;
}

// The numbers are positions in TopToggles and TopContents, so reordering the tabs means changing
// these cases too. Other values refresh nothing.
void GuanLi::UpdateUI(int32_t topPage) {
  GameDataManager& data = GameDataManager::instance();
  switch (topPage) {
    case 0:
      updateNewBuidling(data.GetMapData());
      break;
    case 1:
      updatePorperty();
      break;
    case 2:
      updateBaoBiao(data.GetMapData());
      break;
    default:
      break;
  }
}

// ---- Rows ----

std::vector<engine::GameObject*> GuanLi::Rows(std::vector<engine::Weak<engine::GameObject>>& rows,
                                              engine::Transform* content, const std::string& rowTemplate,
                                              size_t count) {
  // Brings the list to the wanted length while reusing the rows already there. With 5 live rows
  // and a count of 3 the last two are destroyed; with 2 rows and a count of 4 two more are made,
  // named "2" and "3". The result is shorter than count when a row cannot be made, so callers loop
  // over its size.
  std::vector<engine::GameObject*> out;
  // Rows destroyed from outside are dropped from the list first.
  std::erase_if(rows, [](const engine::Weak<engine::GameObject>& row) { return row.Get() == nullptr; });
  // Trimming from the back leaves the earlier rows in place, still matched to the entries at the
  // same positions.
  while (rows.size() > count) {
    engine::World::Current().Destroy(rows.back().Get());
    rows.pop_back();
  }
  for (size_t i = 0; i < count; ++i) {
    if (i < rows.size()) {
      out.push_back(rows[i].Get());
      continue;
    }
    engine::GameObject* row = engine::Instantiate(rowTemplate, content);
    if (!row) {
      engine::LogError("GuanLi: no row from \"{}\"", rowTemplate);
      // Stopping here, rather than going on to the next row, keeps result i matched to entry i.
      break;
    }
    row->SetName(std::to_string(i));  // rows are found by their position
    rows.emplace_back(row);
    out.push_back(row);
  }
  return out;
}

// Makes go the button's single action, preceded by closing this window. If the window is already
// gone when the click comes, go still runs.
void GuanLi::Bind(engine::Button* button, std::function<void()> go) {
  if (!button) return;
  // Rows are reused and bound again on each refresh. Without this, one click would run an action
  // for every refresh so far, the older ones with outdated values.
  button->onClick.RemoveAllListeners();
  engine::Weak<GuanLi> self(this);
  button->onClick.AddListener([self, go = std::move(go)] {
    if (GuanLi* p = self.Get()) p->OnCloseBtn();
    go();
  });
}

// ---- Build page ----

std::vector<GuanLi::NewBuidldingDomain> GuanLi::NewBuildingEntries(const MapData& mapData) {
  // Folds the records, one per building, into one entry per kind. Three records of one id with
  // isBuilt 1, 0 and 1 give builtNum 2, builtMax 3 and the cost looked up for 2 built.
  const GameConfigManager& configs = GameConfigManager::instance();
  std::vector<NewBuidldingDomain> entries;
  for (const BuildingData& record : mapData.buildings) {
    const auto id = static_cast<BuildingID>(record.id);
    const bool built = record.isBuilt == 1;
    auto found = std::find_if(entries.begin(), entries.end(), [id](const NewBuidldingDomain& e) { return e.id == id; });
    if (found == entries.end()) {
      NewBuidldingDomain entry;
      entry.id = id;
      entry.builtNum = built ? 1 : 0;
      entry.builtMax = 1;
      // A kind without a configuration is still listed and counted; only its name and description
      // keys stay unset.
      if (const ::BuildingConfig* config = configs.BuildingConfig.Find(id)) {
        entry.name = config->name;
        entry.des = config->des1;
      }
      entry.cost = Config::GetBuidlingCost(id, entry.builtNum);
      entries.push_back(std::move(entry));
    } else {
      found->builtMax += 1;
      if (built) found->builtNum += 1;
      // The price depends on how many are built, so it is looked up again after the count may have
      // changed; the last record of a kind leaves the final value.
      found->cost = Config::GetBuidlingCost(id, found->builtNum);
    }
  }
  // Unfinished kinds first; within each part cheapest first, equal prices by building id.
  std::stable_sort(entries.begin(), entries.end(), [](const NewBuidldingDomain& a, const NewBuidldingDomain& b) {
    // False sorts before true, which puts unfinished kinds ahead. An unfinished kind at 500, a
    // finished one at 100 and an unfinished one at 300 come out as 300, 500, 100.
    return std::make_tuple(a.builtNum == a.builtMax, a.cost, static_cast<int32_t>(a.id)) <
           std::make_tuple(b.builtNum == b.builtMax, b.cost, static_cast<int32_t>(b.id));
  });
  return entries;
}

void GuanLi::updateNewBuidling(const MapData& mapData) {
  using namespace guanli_paths;
  const std::vector<NewBuidldingDomain> entries = NewBuildingEntries(mapData);
  engine::GameObject* page = TopContents.empty() ? nullptr : TopContents[0].Get();
  auto* scroll = page ? page->GetComponentInChildren<engine::ScrollRect>(true) : nullptr;
  engine::Transform* content = scroll && scroll->content.Get() ? scroll->content.Get()->transform() : nullptr;
  if (!content) {
    engine::LogWarning("GuanLi: the build page has no scroll content");
    return;
  }
  const std::vector<engine::GameObject*> rows =
      Rows(_newBuildingItems, content, NewBuildingItemTemplate, entries.size());
  const double money = GameDataManager::instance().GetMoney();
  // Bounded by the rows and not the entries, because Rows may return fewer than were asked for.
  for (size_t i = 0; i < rows.size(); ++i) {
    const NewBuidldingDomain& entry = entries[i];
    engine::Transform* row = rows[i]->transform();
    if (auto* icon = Find<engine::Image>(row, kRowIcon))
      icon->sprite = "Image/BuildingIcon/" + std::to_string(static_cast<int32_t>(entry.id));
    if (auto* count = Find<engine::Text>(row, kRowCount))
      count->SetText(std::to_string(entry.builtNum) + "/" + std::to_string(entry.builtMax));
    if (auto* name = Find<engine::Text>(row, kRowName)) name->SetText(TextOf(entry.name));
    if (auto* des = Find<engine::Text>(row, kRowDes)) des->SetText(TextOf(entry.des));
    if (auto* word = Find<engine::Text>(row, kRowCostWord)) word->SetText(TextOf("text_6"));
    if (auto* label = Find<engine::Text>(row, kRowCostLabel))
      label->SetText(Global::serializeNumber(Config::GetBuidlingCost(entry.id, entry.builtNum), false));
    const bool done = entry.builtNum == entry.builtMax;
    if (auto* button = Find<engine::Button>(row, kRowCostBtn)) {
      // The id and count are copied for the listener, since the entries are local to this call and
      // gone by the time of a click.
      const BuildingID id = entry.id;
      // The number already built serves as the index of the building to open: with 2 built, index
      // 2 is sent, in the place where moveTargetRoom sends Index().
      const int32_t next = entry.builtNum;
      Bind(button, [id, next] { EventManager::OnShowBuildingUI.BroadCastEvent(id, next); });
      // Compared with the money read at the start of this refresh; a later change in money does
      // not reach the button until the page is refreshed again.
      button->interactable = static_cast<double>(entry.cost) <= money;
      button->gameObject()->SetActive(!done);
    }
    if (auto* mark = Find<engine::GameObject>(row, kRowDone)) mark->SetActive(done);
  }
}

// ---- Properties page ----

const char* GuanLi::TotalGaugeColour(float progress) {
  // Both limits are exclusive: 0.75 gives #FC4C59, exactly 0.7 gives #f8d64e and exactly 0.4 gives
  // #52DFFD.
  if (progress > 0.7f) return "#FC4C59";
  if (progress > 0.4f) return "#f8d64e";
  return "#52DFFD";
}

// The index check also covers the case where PrepareStudentComponents rejected the configuration
// and left no rows.
void GuanLi::UpdateStudentProgress(size_t index, float value) {
  if (index >= studentDomainComponents.size()) return;
  if (engine::Image* fill = studentDomainComponents[index].propertyProgress.Get()) fill->fillAmount = value;
}

void GuanLi::UpdateTotalProgress(float progress) {
  engine::ProgressBar* bar = studentTotalProgress.Get();
  if (!bar) return;
  // The bar receives a target, while the colour below follows the same passed value at once,
  // whatever the bar shows at that moment.
  bar->SetTarget(progress);
  if (engine::Transform* image = bar->transform()->Find(guanli_paths::kTotalGaugeImage))
    if (auto* graphic = image->gameObject()->GetComponent<engine::Image>())
      graphic->color = ui_color::FromHex(TotalGaugeColour(progress));
}

// Each bar shows the registered students' total of one property as a share of 200 per student. Two
// students with Satiety 120 and 80 give 200 / 400, a bar of 0.5.
void GuanLi::updatePorperty() {
  std::array<double, 5> sums{};
  double most = 0;  // 200 per registered student
  if (GameManager* manager = GameManager::GetInstance(); manager && manager->RoleDic().HasList(RoleID::XueSheng))
    for (Character* role : manager->RoleDic().Of(RoleID::XueSheng)) {
      auto* student = dynamic_cast<Student*>(role);
      // Skipped before both the sums and the maximum, so unregistered students do not pull the
      // averages down.
      if (!student || !student->IsRegistered()) continue;
      const Student::Property& p = student->property;
      sums[0] += p.Satiety;
      sums[1] += p.Clean;
      sums[2] += p.Mood;
      sums[3] += p.Health;
      sums[4] += p.Study;
      most += 200;
    }
  // Shares its index with sums, the bars and the PropertyItem_ rows: Satiety leads to ShiTangHC,
  // Clean and Mood both to SuShe, Health to YiWuShi and Study to JiaoShi. A change of order must
  // be made in all of them.
  static constexpr std::array<RoomType, 5> kRooms = {RoomType::ShiTangHC, RoomType::SuShe, RoomType::SuShe,
                                                     RoomType::YiWuShi, RoomType::JiaoShi};
  // Without a registered student every bar and the gauge show 0.
  const auto ratio = [most](double sum) { return most > 0 ? static_cast<float>(sum / most) : 0.0f; };
  engine::GameObject* page = TopContents.size() > 1 ? TopContents[1].Get() : nullptr;
  engine::Transform* scroll = page ? page->transform()->Find(guanli_paths::kPropertyScroll) : nullptr;
  auto* scrollRect = scroll ? scroll->gameObject()->GetComponent<engine::ScrollRect>() : nullptr;
  engine::Transform* content =
      scrollRect && scrollRect->content.Get() ? scrollRect->content.Get()->transform() : nullptr;
  for (size_t i = 0; i < kRooms.size(); ++i) {
    UpdateStudentProgress(i, ratio(sums[i]));
    // Without scroll content the row is null, and Find then returns no button and logs nothing;
    // the bar above has been set regardless.
    engine::Transform* row = content ? content->Find("PropertyItem_" + std::to_string(i)) : nullptr;
    if (auto* button = Find<engine::Button>(row, guanli_paths::kPropertyBtn)) {
      const RoomType type = kRooms[i];
      // Bind closes the window before it runs this action, so the component is resolved again here
      // instead of being assumed alive.
      engine::Weak<GuanLi> self(this);
      Bind(button, [self, type] {
        if (GuanLi* p = self.Get()) p->moveTargetRoom(type);
      });
    }
  }
  // The gauge rises as the first four properties fall; Study is left out. Ratios of 0.5, 0.6, 0.7
  // and 0.8 average 0.65 and give 0.35. The separate zero case matters, because with no students
  // the formula alone would yield 1, a full gauge in the highest colour.
  UpdateTotalProgress(most > 0 ? 1.0f - ratio(sums[0] + sums[1] + sums[2] + sums[3]) / 4.0f : 0.0f);
}

// Opens the first room of the type that is built and stands in a built building. If there is none,
// it offers the building of the first room in the list, so the player can build there.
void GuanLi::moveTargetRoom(RoomType type) {
  GameManager* manager = GameManager::GetInstance();
  if (!manager) return;
  const std::vector<Room*> rooms = manager->GetRoomsByType(type);
  for (Room* room : rooms) {
    Building* building = room ? room->Parent() : nullptr;
    if (building && room->IsBuilt && building->IsBuilt) {
      EventManager::OnShowBagUI.BroadCastEvent(building->id, building->Index(), room->index, 0);
      return;
    }
  }
  // With no room of this type, or a first room without a building, nothing opens, although the
  // window has already been told to hide.
  if (rooms.empty() || !rooms.front()) return;
  if (Building* building = rooms.front()->Parent())
    EventManager::OnShowBuildingUI.BroadCastEvent(building->id, building->Index());
}
