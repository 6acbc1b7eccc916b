/*
 * Binds the toolkit's C++ types to the names that content uses for them. Components go to the
 * engine's registry and plain data records to the asset database, which is why the function needs
 * both. Each name is a literal that repeats the type's identifier, but the two are independent:
 * renaming a class leaves content valid only while its literal stays the same.
 */
#include "toolkit/register_toolkit_types.h"

#include "engine/content/asset_database.h"
#include "engine/content/component_registry.h"
#include "engine/engine.h"
#include "toolkit/ab_features_def.h"
#include "toolkit/ads/ads_controller.h"
#include "toolkit/ads/fake_ads_provider.h"
#include "toolkit/ads/placeholder_ads_provider.h"
#include "toolkit/ads/ui_fake_video_ad.h"
#include "toolkit/audio/audio_manager.h"
#include "toolkit/audio/button_sounds_controller.h"
#include "toolkit/audio/random_audio_with_delay.h"
#include "toolkit/audio/sfx_instance.h"
#include "toolkit/fx/delayed_destroy.h"
#include "toolkit/fx/fx.h"
#include "toolkit/fx/fx_cam_animator.h"
#include "toolkit/generic_prefab_spawner.h"
#include "toolkit/localization/locale_def.h"
#include "toolkit/localization/localization_manager.h"
#include "toolkit/localization/localized_text.h"
#include "toolkit/menus/ui_menu_base.h"
#include "toolkit/menus/ui_menus_controller.h"
#include "toolkit/pooled_object.h"
#include "toolkit/pools_manager.h"
#include "toolkit/toolkit_ab_cohort_provider.h"
#include "toolkit/utils/disable_on_start.h"
#include "toolkit/utils/facing_camera.h"
#include "toolkit/utils/fps_counter.h"
#include "toolkit/utils/pause_controller.h"
#include "toolkit/utils/rating_manager.h"
#include "toolkit/utils/screen_autorotation.h"
#include "toolkit/utils/sorting_layer.h"
#include "toolkit/vibration_manager.h"
#include "toolkit/widgets/hyper_link_opener.h"
#include "toolkit/widgets/place_between.h"
#include "toolkit/widgets/size_prefab_ui.h"
#include "toolkit/widgets/text_wrapper.h"
#include "toolkit/widgets/ui_align_to_world.h"
#include "toolkit/widgets/ui_hold_button.h"
#include "toolkit/widgets/ui_incrementable_counter.h"
#include "toolkit/widgets/ui_incrementable_gauge.h"
#include "toolkit/widgets/ui_input_blocker.h"
#include "toolkit/widgets/ui_invisible_graphics.h"
#include "toolkit/widgets/ui_move_to_target.h"
#include "toolkit/widgets/ui_toggle_off_graphic.h"

namespace toolkit {

// No call here uses the result of another, and the groups follow subjects, not registries. A new
// type therefore joins its subject's group and goes to `components` or `assets` according to its
// kind.
void RegisterToolkitTypes(engine::Engine& engine, engine::AssetDatabase& assets) {
  engine::ComponentRegistry& components = engine.registry();
  // Pools and spawners.
  components.Register<PooledObject>("PooledObject");
  // Pooling from content relies on this name and the one before it: PooledObject marks the
  // template, and PoolsManager holds the pools. A template without the marker is simply copied and
  // later destroyed.
  components.Register<PoolsManager>("PoolsManager");
  components.Register<PrefabSpawner>("PrefabSpawner");

  // A/B cohorts and haptics.
  components.Register<ToolkitABCohortProvider>("ToolkitABCohortProvider");
  components.Register<VibrationManager>("VibrationManager");
  // Records are registered with the asset database because they are data of their own, not
  // components attached to a scene object.
  assets.RegisterRecord<ABFeaturesDef>("ABFeaturesDef");
  assets.RegisterRecord<ABCohortsDef>("ABCohortsDef");

  // Localization and the screen widgets.
  components.Register<LocalizationManager>("LocalizationManager");
  components.Register<LocalizedText>("LocalizedText");
  components.Register<TextWrapper>("TextWrapper");
  components.Register<UIIncrementableCounter>("UIIncrementableCounter");
  components.Register<UIIncrementableGauge>("UIIncrementableGauge");
  components.Register<SizePrefabUI>("SizePrefabUI");
  components.Register<UIHoldButton>("UIHoldButton");
  components.Register<UIToggleOffGraphic>("UIToggleOffGraphic");
  components.Register<PlaceBetween>("PlaceBetween");
  components.Register<HyperLinkOpener>("HyperLinkOpener");
  components.Register<UIMoveToTarget>("UIMoveToTarget");
  components.Register<UIAlignToWorldPosition>("UIAlignToWorldPosition");
  components.Register<UIAlignToWorldTarget>("UIAlignToWorldTarget");
  // This type and the next have no included header of the same name, so look for them by type and
  // not by file.
  components.Register<UITouchable>("UITouchable");
  components.Register<UINonDrawingGraphic>("UINonDrawingGraphic");
  components.Register<UIInputBlocker>("UIInputBlocker");
  assets.RegisterRecord<LocaleKeys>("LocaleKeys");
  assets.RegisterRecord<LocaleDef>("LocaleDef");
  assets.RegisterRecord<LocalesList>("LocalesList");

  // Scene utilities: billboards, draw order, start-hidden objects, application pauses, the
  // store's rating page, screen rotation, the frame-rate counter.
  components.Register<FacingCamera>("FacingCamera");
  components.Register<SortingLayer>("SortingLayer");
  components.Register<DisableOnStart>("DisableOnStart");
  components.Register<PauseController>("PauseController");
  components.Register<RatingManager>("RatingManager");
  // A record among components: it sits beside RatingManager by subject, although it goes to the
  // other registry.
  assets.RegisterRecord<RatingConf>("RatingConf");
  components.Register<ScreenAutorotation>("ScreenAutorotation");
  components.Register<FpsCounter>("FpsCounter");

  // The menu framework.
  components.Register<UIMenuBase>("UIMenuBase");
  // Content creates the controller by this string, and its `defaultMenu` refers to a UIMenuBase,
  // so a menu screen described in content depends on both names of this group.
  components.Register<UIMenusController>("UIMenusController");

  // Sound and effects.
  components.Register<SFXInstance>("SFXInstance");
  components.Register<AudioManager>("AudioManager");
  components.Register<RandomAudioWithDelay>("RandomAudioWithDelay");
  components.Register<ButtonSoundsController>("ButtonSoundsController");
  // Registered apart from ButtonSoundsController, so content can name either one without the
  // other.
  components.Register<ButtonClickSound>("ButtonClickSound");
  components.Register<FX>("FX");
  components.Register<FXCamAnimator>("FXCamAnimator");
  components.Register<DelayedDestroy>("DelayedDestroy");

  // The ad layer under the publishing service.
  components.Register<AdsController>("AdsController");
  // The two providers are registered side by side under different names; no choice between them is
  // made here.
  components.Register<FakeAdsProvider>("FakeAdsProvider");
  components.Register<PlaceholderAdsProvider>("PlaceholderAdsProvider");
  components.Register<UIFakeVideoAd>("UIFakeVideoAd");
}

}  // namespace toolkit
