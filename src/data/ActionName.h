#pragma once
// Animation state names and action ids that characters play.
#include <string>
#include <vector>

class ActionName {
 public:
  // Rows of the action configuration table.
  static constexpr int IdleID = 33;
  static constexpr int BiYeID = 75;    // graduation
  static constexpr int HuanHuID = 76;  // cheering

  // States one of which is picked: standing idle (the second name is listed twice, so it is picked
  // more often), sitting idle, dances.
  inline static const std::vector<std::string> DaiJi_Zhan = {"XS_daiji_1", "XS_daiji_2", "XS_daiji_2", "XS_daiji_4",
                                                             "XS_daiji_5"};
  inline static const std::vector<std::string> DaiJi_Zuo = {"XS_zuodaiji_1", "XS_zuodaiji_2", "XS_zhengzuo_1"};
  inline static const std::vector<std::string> Yu_TiaoWu = {"Yu_Huanhu", "Yu_Taikongwu", "Yu_The Floss", "Yu_Wudao"};

  static constexpr const char* DaiJi_KangBao = "XS_kangbaodaiji";
  static constexpr const char* DaiJi_XiangZi = "XS_tuoxiangdaiji";
  static constexpr const char* BaoZheZou = "XS_baozhezou";
  static constexpr const char* TuoXiang = "XS_tuoxiang";
  static constexpr const char* KangBao = "XS_kangbao";
  static constexpr const char* Zou = "XS_zou";
  static constexpr const char* Pao = "XS_pao";
  static constexpr const char* DaRen = "SJSJ_daren";
  static constexpr const char* DaSao = "XueSheng_dasao";
  static constexpr const char* ShuiJiao = "XueSheng_sushe_shui";
  static constexpr const char* HuHan = "Suguan_hanhua";
  static constexpr const char* XiShu = "XueSheng_sushe_xishou";
  static constexpr const char* LaShi = "XueSheng_dunkeng_2";
  static constexpr const char* DiDongXi = "XueSheng_kuaidi_didongxi";
  static constexpr const char* NaDongXi = "XueSheng_kuaidi_nadongxi";
  static constexpr const char* JieZhang = "XueSheng_ChaoShi_jiezhang";
  static constexpr const char* ShouYin = "ShouYin_ChaoShi_shouyin";
  static constexpr const char* DunXiaNa = "XueSheng_kuaidi_dunxiana";
};
