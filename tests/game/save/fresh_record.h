#pragma once
// The saved record of a first launch, byte for byte as the game writes it.

namespace game::testing {

inline constexpr const char* kFreshRecord =
    R"({"inventory":{"keys":[],"values":[]},"houseData":{"rooms":[],"autoOpened":false,)"
    R"("lastOpenTime":-1,"remainingGamesToShowPopup":-1},"playerSkins":{"currentId":"",)"
    R"("customizablesList":[]},"pickupsSkins":{"currentId":"","customizablesList":[]},)"
    R"("chestRoomLevel":-1,"chestRoomKeyCount":0,"lastLevelKeyCollected":-1,"firstOpen":true,)"
    R"("autoOpenShop":false,"vibrationEnabled":true,"soundEnabled":false})";

}  // namespace game::testing
