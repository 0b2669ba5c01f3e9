#pragma once
// The classes of the scene's services, as the registry and its provider name them.

namespace thunk {

class GuiManager;
class Generator;
class ShopManager;
class AchivmentsManager;
class AdsManager;
class CameraControl;
class ParticlesManager;
class SoundController;
class ScreenShooter;
class RecordShootCameraControl;
class GoldenShopControl;
class GachaControl;
class CloudStorageControl;
class PremiumRewardControl;
class BotsManager;
class FightGeneration;
class BoomGeneration;
class LanguageManager;
class GameManager;
class DroneControl;
class RaceGeneration;
class RewardWindow;
class DailyPrizeControl;
class PushNotificationManager;
class RemoteConfigControl;
class WeaponsPackRemoteHandler;
class TargetGeneration;
class TreesGeneration;
class MediationGeneration;
class EndlessGeneration;
class ModesManager;
class RewardedCrossPromoControl;
class CloudSaveService;
class CloudSaveWrapper;
class SplashScreenController;

}  // namespace thunk
