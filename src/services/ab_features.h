#pragma once
// The keys of the A/B features: each switches a part of the game per player cohort. The
// authored feature list (content/tuning/ab_features.json) gives each its default state and
// cohort overrides; a key missing from it reads as inactive.

#include <string_view>

namespace game {

struct ABFeatures {
  static constexpr std::string_view Final_Momentum = "Final_Momentum";
  static constexpr std::string_view One_Collectible = "One_Collectible";
  static constexpr std::string_view No_Break_Walk_Event = "No_Break_Walk_Event";
  static constexpr std::string_view House_Building = "House_Building";
  static constexpr std::string_view Bonus_Level = "Bonus_Level";
  static constexpr std::string_view Start_Rich = "Start_Rich";
  static constexpr std::string_view Shorter_Levels = "Shorter_Levels";
  static constexpr std::string_view Sounds_On = "Sounds_On";
  static constexpr std::string_view Die_At_0 = "Die_At_0";
  static constexpr std::string_view Different_Path = "Different_Path";
  static constexpr std::string_view Shop_Player_Skins = "Shop_Player_Skins";
  static constexpr std::string_view Pickups_Skins = "Pickups_Skins";
  static constexpr std::string_view FS_After_House = "FS_After_House";
  static constexpr std::string_view New_Game_Cam = "New_Game_Cam";
  static constexpr std::string_view House_Onboarding = "House_Onboarding";
  static constexpr std::string_view Checkpoints = "Checkpoints";
  static constexpr std::string_view CHEST_ROOM = "CHEST_ROOM";
  static constexpr std::string_view Visual_item = "Visual_item";
  static constexpr std::string_view Balancing_House_Building = "Balancing_House_Building";
  static constexpr std::string_view V_1_6_Section = "V_1_6_Section";
  // Declared for the publisher's in-game ads; nothing asks for it.
  static constexpr std::string_view In_Game_Ads_Anzu = "IGADS_Anzu";
};

}  // namespace game
