/*
 * Ties the string keys of template data to the C++ members of the ad pop-ups, the ad visitors and
 * the scene component that refers to them. Each Register call yields a builder for one type name,
 * and the calls chained on it add one key each: Field for plain values, Ref for references to
 * other objects, RefList for a list of them. The three visitor types go through VisitorFields
 * first, which adds the keys of their common base, and then chain their own. Renaming a key here
 * cuts off the data saved under the old one.
 */
#include "services/AdComponents.h"

#include "engine/ComponentRegistry.h"
#include "services/AD.h"
#include "services/AdsSceneVisitors.h"
#include "services/AdsVisitors.h"
#include "services/DoubleIncome.h"
#include "services/NightToDay.h"

namespace {

// The fields every visitor's template sets.
template <typename T>
engine::ComponentTypeBuilder<T> VisitorFields(engine::ComponentTypeBuilder<T> b) {
  // The member pointers belong to AdsBehaviourBase, so T has to derive from it. The chain's result
  // is dropped and b itself is returned, which relies on Field and Ref recording in place rather
  // than on a changed copy.
  b.Field("delayTime", &AdsBehaviourBase::delayTime)
      .Field("behaviourType", &AdsBehaviourBase::behaviourType)
      .Ref("ani", &AdsBehaviourBase::ani)
      .Field("aniArriveName", &AdsBehaviourBase::aniArriveName)
      .Field("levelAniName", &AdsBehaviourBase::levelAniName)
      .Field("startPos", &AdsBehaviourBase::startPos)
      .Field("startRotation", &AdsBehaviourBase::startRotation)
      .Ref("collider", &AdsBehaviourBase::collider)
      .Ref("arriveParticle", &AdsBehaviourBase::arriveParticle);
  return b;
}

}  // namespace

void RegisterAdComponents() {
  auto& r = engine::ComponentRegistry::Instance();
  // curDesc and factor are public too but get no key: they change from showing to showing, so
  // template data does not supply them.
  r.Register<AD>("AD")
      .Ref("titleText", &AD::titleText)
      .Ref("desText", &AD::desText)
      .Ref("tipText", &AD::tipText)
      .Ref("watchAdText", &AD::watchAdText)
      .Ref("awardText", &AD::awardText)
      .Ref("refuseText", &AD::refuseText)
      .Ref("IconImg", &AD::IconImg)
      .Ref("MoneyImgGo", &AD::MoneyImgGo)
      .Ref("SoldierImgGo", &AD::SoldierImgGo)
      .Ref("adBtn", &AD::adBtn)
      .Ref("refuseBtn", &AD::refuseBtn)
      .Field("Domains", &AD::Domains);
  r.Register<DoubleIncome>("DoubleIncome")
      .Field("curDomain", &DoubleIncome::curDomain)
      .Ref("titleText", &DoubleIncome::titleText)
      .Ref("watchAdDescText", &DoubleIncome::watchAdDescText)
      .Ref("icon", &DoubleIncome::icon)
      .Ref("leftTimeText", &DoubleIncome::leftTimeText)
      .Ref("leftTimeProgressor", &DoubleIncome::leftTimeProgressor)
      .Ref("maxAddTimeText", &DoubleIncome::maxAddTimeText)
      .Ref("adBtn", &DoubleIncome::adBtn)
      .Ref("closeBtn", &DoubleIncome::closeBtn)
      .Ref("desText", &DoubleIncome::desText)
      .Ref("remainingText", &DoubleIncome::remainingText)
      .Ref("countText", &DoubleIncome::countText)
      .Ref("adTimesProgress", &DoubleIncome::adTimesProgress)
      .RefList("JinduList", &DoubleIncome::JinduList);
  r.Register<NightToDay>("NightToDay")
      .Field("tiaoGuoStr", &NightToDay::tiaoGuoStr)
      .Field("guanKanStr", &NightToDay::guanKanStr)
      .Field("buLeStr", &NightToDay::buLeStr)
      .Field("maShangStr", &NightToDay::maShangStr)
      .Ref("tiaoGuoText", &NightToDay::tiaoGuoText)
      .Ref("guanKanText", &NightToDay::guanKanText)
      .Ref("buLeText", &NightToDay::buLeText)
      .Ref("maShangText", &NightToDay::maShangText)
      .Ref("money", &NightToDay::money)
      .Ref("adBtn", &NightToDay::adBtn)
      .Ref("closeBtn", &NightToDay::closeBtn);
  // The key _startPos is separate from startPos, which VisitorFields has already bound, so a car's
  // template can carry both.
  VisitorFields(r.Register<AdsCar>("AdsCar"))
      .Field("_startPos", &AdsCar::_startPos)
      .Ref("particle", &AdsCar::particle)
      .Ref("bone", &AdsCar::bone)
      .Field("comeSound", &AdsCar::comeSound)
      .Field("leaveSound", &AdsCar::leaveSound);
  VisitorFields(r.Register<AdsHelicopter>("AdsHelicopter"))
      .Ref("helicoptersFan", &AdsHelicopter::helicoptersFan)
      .Ref("fan", &AdsHelicopter::fan)
      .Ref("smalFan", &AdsHelicopter::smalFan)
      .Ref("fanShadow", &AdsHelicopter::fanShadow)
      .Ref("smallFanShadow", &AdsHelicopter::smallFanShadow)
      .Field("comeSound", &AdsHelicopter::comeSound)
      .Field("leaveSound", &AdsHelicopter::leaveSound)
      .Ref("fogParticle", &AdsHelicopter::fogParticle);
  // As for the car, _startPos comes on top of the base's startPos and does not replace it.
  VisitorFields(r.Register<AdsSchoolMaster>("AdsSchoolMaster"))
      .Field("_startPos", &AdsSchoolMaster::_startPos)
      .Field("callSound", &AdsSchoolMaster::callSound)
      .Ref("cellPhone", &AdsSchoolMaster::cellPhone);
  r.Register<AdsSceneVisitors>("AdsSceneVisitors")
      .Ref("adsCar", &AdsSceneVisitors::adsCar)
      .Ref("adsSchoolMaster", &AdsSceneVisitors::adsSchoolMaster)
      .Ref("adsHelicopter", &AdsSceneVisitors::adsHelicopter);
}
