#pragma once
// The management pop-up "GuanLi": three top pages that give the player an overview of the academy and
// a short way to the place that needs work. Build (0): every building kind of the map with how many of
// it stand, the next one's price and a buy button. Properties (1): the registered students' average
// needs and study, each with a button to the room that serves it. Statistics (2): the hourly income
// and costs, with three sub pages (building income, dormitory income, workers). Every button that leads
// somewhere closes the pop-up first and then asks for its target.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/JsonFwd.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "types/Enums.h"

namespace engine {
class Button;
class GameObject;
class Image;
class ProgressBar;
class Text;
class Toggle;
class ToggleGroup;
class Transform;
class UIPopup;
}  // namespace engine

struct BuildingData;
struct MapData;

namespace guanli_paths {
// A build page row.
inline constexpr const char* kRowIcon = "bg/left_group/Image";
inline constexpr const char* kRowCount = "bg/left_group/TextBg/Text";
inline constexpr const char* kRowName = "bg/middle_group/name";
inline constexpr const char* kRowDes = "bg/middle_group/des";
inline constexpr const char* kRowCostBtn = "bg/right_group/CostBtn";
inline constexpr const char* kRowCostWord = "bg/right_group/CostBtn/Content/WordText";
inline constexpr const char* kRowCostLabel = "bg/right_group/CostBtn/Label";
inline constexpr const char* kRowDone = "bg/right_group/Image";
// A property row (under "ScrollView/Content/PropertyItem_<i>" of the properties page).
inline constexpr const char* kPropertyScroll = "ScrollView";
inline constexpr const char* kPropertyLeft = "progressFrame/progress/left/leftDesc";
inline constexpr const char* kPropertyRight = "progressFrame/progress/right/rightDesc";
inline constexpr const char* kPropertyBtn = "Container_Btn/UIButton";
inline constexpr const char* kPropertyBtnLabel = "Container_Btn/UIButton/Label";
inline constexpr const char* kPropertyText = "Text";
inline constexpr const char* kPropertyImage = "Image";
inline constexpr const char* kPropertyProgress = "progressFrame/progress";
// The overall gauge's colour image, under the gauge.
inline constexpr const char* kTotalGaugeImage = "Mask/Image";
// The statistics summary, under "tongji_bg" of the statistics page.
inline constexpr const char* kSummary = "tongji_bg";
inline constexpr const char* kSheShiMoney = "detail_text_group/detail_1/money/Text";
inline constexpr const char* kSuSheMoney = "detail_text_group/detail_2/money/Text";
inline constexpr const char* kFundMoney = "detail_text_group/detail_3/money/Text";
inline constexpr const char* kBaoDao = "baodao_group/baodao_text_group/Text";
inline constexpr const char* kWages = "chengben/cost_text_group/Text";
inline constexpr const char* kLoss = "fushouyi";
inline constexpr const char* kGain = "zhengshouyi";
inline constexpr const char* kNetMoney = "money/Text";
// The rows of the three sub pages, under "scrollView" of each.
inline constexpr const char* kSubScroll = "scrollView";
inline constexpr const char* kSubIcon = "icon";
inline constexpr const char* kSubName = "name";
inline constexpr const char* kSubTime = "time_bg/time";
inline constexpr const char* kSubMoney = "money/Text";
inline constexpr const char* kSubProgress = "progressor";
inline constexpr const char* kSubBtn = "Container_Btn/Btn";
inline constexpr const char* kSubBtnDorm = "Container_Btn/UIButton";
inline constexpr const char* kTabWord = "word";
}  // namespace guanli_paths

class GuanLi : public engine::Component {
 public:
  // Text keys of the statistics page's labels.
  struct TongJiDomain {
    std::string sheShi, suShe, jiaoYu, xueYuan, gongZi, meiXiaoShi, shouRuTitle, suSheTitle, kaiZhiTitle;
  };
  // The statistics page's labels.
  struct TongJiComponent {
    engine::Weak<engine::Text> sheShi, suShe, jiaoYu, xueYuan, gongZi, fuMeiXiaoShi, zhengMeiXiaoShi, shouRuTitle,
        suSheTitle, kaiZhiTitle;
  };
  // One property row's text keys and pictures.
  struct StudentPropertyDomain {
    std::string mainProperty, leftDesc, rightDesc, BtnDesc, propertyIcon, progressIcon;
  };
  struct StudentDomainComponent {
    engine::Weak<engine::Text> leftDesc, rightDesc, btnDesc, curProperty;
    engine::Weak<engine::Image> propertyIconImg, propertyProgress;
  };
  // One build page entry.
  struct NewBuidldingDomain {
    BuildingID id{};
    int32_t builtNum = 0;
    int32_t builtMax = 0;
    std::string name, des;
    float cost = 0;
  };
  struct SubBuidldingShouRuDomain {
    BuildingID id{};
    std::string name, openTime;
    float earn = 0;
    int32_t curLv = 0, maxLv = 0;
  };
  struct SubSuSheShouRuDomain {
    int32_t curLv = 0, curMaxLv = 0;
    float earn = 0;
    int32_t targetBuilidIdx = 0, targetRoomIdx = 0;
  };
  struct SubWorkerDomain {
    RoleID id{};
    std::string name, workTime;
    float cost = 0;
    int32_t curCount = 0, maxCount = 0;
  };

  std::string xiuJianStr, shuXingStr, tongJiStr, xiuJianDesStr;
  TongJiDomain tongJiPageStr;
  engine::Weak<engine::Text> xiuJianText, shuXingText, tongJiText, xiuJianDesText;
  TongJiComponent tongJiPageComponent;
  // The same labels as set in the prefab: one list in the order of TongJiComponent's fields.
  std::vector<engine::Weak<engine::Text>> tongJiPageTexts;
  std::vector<engine::Weak<engine::Toggle>> TopToggles;
  std::vector<engine::Weak<engine::GameObject>> TopContents;
  std::vector<engine::Weak<engine::Toggle>> SubToggles;
  std::vector<engine::Weak<engine::GameObject>> SubContents;
  // Row prefabs.
  std::string NewBuildingItemTemplate, BuildingShouRuItemTemplate, SuSheShouRuItemTemplate, WorkersItemTemplate;
  std::string propertyTitle, propertyDesc;
  std::vector<StudentPropertyDomain> studentPropertyDomains;
  engine::Weak<engine::Text> propertyTitleText, propertyDescText;
  std::vector<engine::Weak<engine::Transform>> propertyContent;
  std::vector<StudentDomainComponent> studentDomainComponents;
  engine::Weak<engine::ToggleGroup> group;
  engine::Weak<engine::ProgressBar> studentTotalProgress;
  engine::Weak<engine::Button> CloseBtn;

  void Awake() override;
  void OnShow();
  void OnValueChangedUp(engine::Toggle* toggle);
  void OnValueChangedSub(engine::Toggle* toggle);
  void OnCloseBtn();
  void setTopPage(int32_t page) { _curTopPage = page; }
  int32_t curTopPage() const { return _curTopPage; }
  int32_t curSubPage() const { return _curSubPage; }

  // The entries of the build page, unfinished kinds first, each part cheapest first, then by id.
  static std::vector<NewBuidldingDomain> NewBuildingEntries(const MapData& mapData);
  // The kinds of the building income page, the bedrooms of the dormitory page and the staff kinds of
  // the workers page, as the rows show them.
  static std::vector<SubBuidldingShouRuDomain> BuildingIncomeEntries(const MapData& mapData);
  static std::vector<SubSuSheShouRuDomain> DormitoryEntries(const MapData& mapData);
  static std::vector<SubWorkerDomain> WorkerEntries();
  // "{start}:00 - {end}:00" over the windows "start~end": the earliest start and the latest end.
  static std::string WorkTime(const std::vector<std::string>& businessTime);
  // The colour of the overall gauge at that fill.
  static const char* TotalGaugeColour(float progress);

 private:
  void setToggle(engine::Toggle* toggle, bool isOn);
  void setSubToggle(engine::Toggle* toggle, bool isOn);
  void SetTab(engine::Toggle* toggle, bool isOn, engine::Vector2 on, engine::Vector2 off, int32_t fontOn,
              int32_t fontOff);
  void toggleShowContent(engine::Toggle* target, const std::vector<engine::Weak<engine::Toggle>>& toggles,
                         const std::vector<engine::Weak<engine::GameObject>>& contents, int32_t& pageIdx);
  void UpdateUI(int32_t topPage);
  void UpdateSubUI(int32_t subPage);
  void PrepareStudentComponents();
  void UpdateStudentDomain(size_t domainIndex, size_t componentIndex);
  void UpdateStudentProgress(size_t index, float value);
  void UpdateTotalProgress(float progress);
  void moveTargetRoom(RoomType type);
  void updateNewBuidling(const MapData& mapData);
  void updatePorperty();
  void updateBaoBiao(const MapData& mapData);
  void updateSubBuidlingShouRu(const MapData& mapData);
  void updateSubSuSheShouRu(const MapData& mapData);
  void updateWorkers();
  // Row i of a list under the scroll content: the kept one, or a new copy of the template; rows past
  // count are destroyed.
  std::vector<engine::GameObject*> Rows(std::vector<engine::Weak<engine::GameObject>>& rows, engine::Transform* content,
                                        const std::string& rowTemplate, size_t count);
  // Binds a row button: all listeners off, then one that closes the pop-up and runs go.
  void Bind(engine::Button* button, std::function<void()> go);

  std::vector<engine::Weak<engine::GameObject>> _newBuildingItems, _buildingShouRuItems, _suSheShouRuItems,
      _workersItems;
  int32_t _curTopPage = 0;
  int32_t _curSubPage = 0;
  engine::Weak<engine::UIPopup> _popup;
};

ENGINE_JSON_DECLARE(GuanLi::TongJiDomain)
ENGINE_JSON_DECLARE(GuanLi::StudentPropertyDomain)
