#pragma once
// The game's events, through which the subsystems meet. Each is created empty before any code
// runs (constant initialisation, so no start-up order matters) and is never replaced.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "framework/FEvent.h"
#include "types/CameraCtrlTypes.h"
#include "types/CardItemStruct.h"
#include "types/DialogTypes.h"
#include "types/Enums.h"
#include "types/GoodsConfig.h"
#include "types/ObjUIParameter.h"
#include "types/UIMainUICtrlTypes.h"

namespace engine {
// Passed only for the length of a synchronous broadcast; handlers keep no pointer to it.
class Transform;
}  // namespace engine

class EventManager {
 public:
  EventManager() = delete;

  // Money, diamonds, the current map's merit, and the hourly net earning shown to the player.
  constinit inline static FEvent<> OnMoneyChanged;
  constinit inline static FEvent<> OnDiamondChanged;
  constinit inline static FEvent<> OnMeritChanged;
  constinit inline static FEvent<> OnEarnChanged;

  // Purchase pop-ups and the level-up panel: (bId, bIdx[, rIdx[, iIdx]]).
  constinit inline static FEvent<BuildingID, int32_t> OnShowBuildingUI;
  constinit inline static FEvent<BuildingID, int32_t, int32_t> OnShowRoomUI;
  constinit inline static FEvent<BuildingID, int32_t, int32_t, int32_t> OnShowBagUI;
  constinit inline static FEvent<BuildingID, int32_t, int32_t, int32_t> OnShowTaskBagUI;
  constinit inline static FEvent<> OnHideBagUI;

  // (uiName, list)
  constinit inline static FEvent<std::string, std::vector<CardItemStruct>> OnShowCardItemUI;
  constinit inline static FEvent<std::string, std::vector<GoodsConfig>> OnShowDrawCardsUI;
  constinit inline static FEvent<> OnHourLater;

  // Purchases, handled by every building: (bId, bIdx[, rIdx[, iIdx]]).
  constinit inline static FEvent<BuildingID, int32_t> OnBuildingCreate;
  constinit inline static FEvent<BuildingID, int32_t, int32_t> OnRoomCreate;
  constinit inline static FEvent<BuildingID, int32_t, int32_t, int32_t> OnItemLevelUp;
  constinit inline static FEvent<> OnCheckLackWorker;
  constinit inline static FEvent<> OnCheckBusiness;

  constinit inline static FEvent<std::string> OnPopUI;                         // (uiName)
  constinit inline static FEvent<int32_t, std::string> OnShowCardUI;           // (mainType, lastUI)
  constinit inline static FEvent<int32_t> OnShowGuanLiUI;                      // (page)
  constinit inline static FEvent<int32_t, float> OnShowADUI;                   // (page, factor)
  constinit inline static FEvent<int32_t, bool> OnShowChangeScene;             // (levelID, isGoToBattle)
  constinit inline static FEvent<DialogTypes::DialogInfoDomain> OnShowDialog;  // (domain)

  // Camera: (worldPos, focusPos, isZoom); (obj).
  constinit inline static FEvent<engine::Vector3, CameraCtrlTypes::FocusPos, bool> OnCameraFocus;
  constinit inline static FEvent<engine::Transform*> OnCameraStartFollow;
  constinit inline static FEvent<> OnCameraEndFollow;
  constinit inline static FEvent<> OnCameraSavePre;
  constinit inline static FEvent<> OnCameraRecover;

  constinit inline static FEvent<int32_t> OnItemShowNextLv;
  constinit inline static FEvent<int32_t> OnItemHideNextLv;

  // Students: counts changed, registration, graduation and drop-out (isRunning).
  constinit inline static FEvent<> OnStudentInfoChange;
  constinit inline static FEvent<> OnStudentRegister;
  constinit inline static FEvent<bool> OnStudentBiYe;
  constinit inline static FEvent<bool> OnStudentTuiXue;

  // World-following interface: (followTrans, para); (roleTran).
  constinit inline static FEvent<engine::Transform*, std::shared_ptr<ObjUIParameter>> OnShowObjUI;
  constinit inline static FEvent<engine::Transform*> RemoveObjUI;

  constinit inline static FEvent<CurrencyType, float, std::string> OnShowEarnUI;  // (type, num, des)

  // Staff: hire (roleID, bIdx), dismiss (bids, bIdx), money short of the hour's costs.
  constinit inline static FEvent<RoleID, int32_t> OnGuYong;
  constinit inline static FEvent<std::vector<int32_t>, int32_t> OnJieGu;
  constinit inline static FEvent<> OnJieGuCostHighest;

  // Ads and banners.
  constinit inline static FEvent<AdType> OnAdsArrive;
  constinit inline static FEvent<AdType> OnAdsClose;
  constinit inline static FEvent<bool> OnNightToDay;                                    // (isShow)
  constinit inline static FEvent<UIMainUICtrlTypes::LeftUIName, int32_t> OnLeftUIShow;  // (name, second)
  constinit inline static FEvent<UIMainUICtrlTypes::LeftUIName> OnLeftUIHide;           // (name)
  constinit inline static FEvent<bool> OnAdLoaded;                                      // (isLoad)

  // Markers and interface refreshes.
  constinit inline static FEvent<bool> OnTaskRedPointShow;  // (isShow)
  constinit inline static FEvent<> OnRefreshTaskUI;
  constinit inline static FEvent<> OnShowBuildingRedPoint;
  constinit inline static FEvent<> OnShowPropertyRedPoint;
  constinit inline static FEvent<> OnMoveCamera;
  constinit inline static FEvent<> OnMapStarChange;
  constinit inline static FEvent<> OnResetUI;
  constinit inline static FEvent<std::string> OnCardRedPointShow;        // (time)
  constinit inline static FEvent<std::string, std::string> OnShowToast;  // (uiName, text)
  constinit inline static FEvent<std::string> OnShowDoubleIncomeTime;    // (str)

  // Battle.
  constinit inline static FEvent<> OnInitBattleUIView;
  constinit inline static FEvent<> OnUpdateBattleUIView;
  constinit inline static FEvent<> OnMePosChange;
  constinit inline static FEvent<> OnSortItem;
  constinit inline static FEvent<> OnCloseGoWarTime;

  constinit inline static FEvent<bool> OnShowMainUI;  // (b)
  constinit inline static FEvent<int32_t, engine::Transform*> OnEventUI;
  constinit inline static FEvent<int32_t, engine::Transform*> OnTimeEnd;
  constinit inline static FEvent<int32_t> OnBuildingUnlock;       // (bId)
  constinit inline static FEvent<bool, int32_t> OnShowUnLocking;  // (bUnlocking, id)
};
