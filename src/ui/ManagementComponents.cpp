// The component types of the management pop-up, the staff recruitment pop-up and the map pop-up.
#include "engine/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "progression/Map.h"
#include "progression/ZhaoMuYuanGong.h"
#include "ui/GuanLi.h"
#include "ui/InterfaceComponents.h"

// As with any such table, only the member pointers are checked by the compiler, so a mistyped
// string builds without complaint. A new member of these four types has to be chained here before
// the registry knows of it.
void RegisterManagementComponents() {
  // A reference, so the registrations reach the shared registry and not a local copy.
  auto& r = engine::ComponentRegistry::Instance();
  // One plain value, zongJiStr, stands against nine references. Icon, Name and Des are registered
  // with a capital, exactly as the members are written.
  r.Register<ZhaoMuItem>("ZhaoMuItem")
      .Field("zongJiStr", &ZhaoMuItem::zongJiStr)
      .Ref("zongJiText", &ZhaoMuItem::zongJiText)
      .Ref("Icon", &ZhaoMuItem::Icon)
      .Ref("Name", &ZhaoMuItem::Name)
      .Ref("Des", &ZhaoMuItem::Des)
      .Ref("GuYongBtn", &ZhaoMuItem::GuYongBtn)
      .Ref("JieGuBtn", &ZhaoMuItem::JieGuBtn)
      .Ref("sumCountText", &ZhaoMuItem::sumCountText)
      .Ref("oneCostText", &ZhaoMuItem::oneCostText)
      .Ref("sumCostText", &ZhaoMuItem::sumCostText);
  // ItemContent is a reference while itemTemplate is a plain Field; the two names differ in kind
  // as well as in case.
  r.Register<ZhaoMuYuanGong>("ZhaoMuYuanGong")
      .Field("yuanGongStr", &ZhaoMuYuanGong::yuanGongStr)
      .Field("zhiChuStr", &ZhaoMuYuanGong::zhiChuStr)
      .Ref("yuanGongText", &ZhaoMuYuanGong::yuanGongText)
      .Ref("zhiChuText", &ZhaoMuYuanGong::zhiChuText)
      .Ref("SumWorkersText", &ZhaoMuYuanGong::SumWorkersText)
      .Ref("SumCostText", &ZhaoMuYuanGong::SumCostText)
      .Ref("ItemContent", &ZhaoMuYuanGong::ItemContent)
      .Ref("CloseBtn", &ZhaoMuYuanGong::CloseBtn)
      .Field("itemTemplate", &ZhaoMuYuanGong::itemTemplate);
  // itemTemplate is also a name under ZhaoMuYuanGong, yet each pointer belongs to its own class.
  r.Register<Map>("Map")
      .Ref("Scroll", &Map::Scroll)
      .Ref("CloseBtn", &Map::CloseBtn)
      .Field("itemTemplate", &Map::itemTemplate);
  using G = GuanLi;
  // One name differs from its member: the string tongJiPageComponent fills tongJiPageTexts, so a
  // search for either word alone misses half of the link. The toggles and contents are separate
  // lists, registered with RefList, and nothing here ties their lengths together. The templates,
  // propertyTitle, propertyDesc and studentPropertyDomains are plain values.
  r.Register<GuanLi>("GuanLi")
      .Field("xiuJianStr", &G::xiuJianStr)
      .Field("shuXingStr", &G::shuXingStr)
      .Field("tongJiStr", &G::tongJiStr)
      .Field("xiuJianDesStr", &G::xiuJianDesStr)
      .Field("tongJiPageStr", &G::tongJiPageStr)
      .Ref("xiuJianText", &G::xiuJianText)
      .Ref("shuXingText", &G::shuXingText)
      .Ref("tongJiText", &G::tongJiText)
      .Ref("xiuJianDesText", &G::xiuJianDesText)
      .RefList("tongJiPageComponent", &G::tongJiPageTexts)
      .RefList("TopToggles", &G::TopToggles)
      .RefList("TopContents", &G::TopContents)
      .RefList("SubToggles", &G::SubToggles)
      .RefList("SubContents", &G::SubContents)
      .Field("NewBuildingItemTemplate", &G::NewBuildingItemTemplate)
      .Field("BuildingShouRuItemTemplate", &G::BuildingShouRuItemTemplate)
      .Field("SuSheShouRuItemTemplate", &G::SuSheShouRuItemTemplate)
      .Field("WorkersItemTemplate", &G::WorkersItemTemplate)
      .Field("propertyTitle", &G::propertyTitle)
      .Field("propertyDesc", &G::propertyDesc)
      .Field("studentPropertyDomains", &G::studentPropertyDomains)
      .Ref("propertyTitleText", &G::propertyTitleText)
      .Ref("propertyDescText", &G::propertyDescText)
      .RefList("propertyContent", &G::propertyContent)
      .Ref("group", &G::group)
      .Ref("studentTotalProgress", &G::studentTotalProgress)
      .Ref("CloseBtn", &G::CloseBtn);
}
