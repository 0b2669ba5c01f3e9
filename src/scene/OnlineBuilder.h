#pragma once
// The online settings of the scene ("Online" in data/Scene/MainScene.json): our server (when
// the host gave none), the probe's addresses and time-outs, and the network-time server.
#include "engine/json/JsonFwd.h"

namespace engine {
class World;
}

namespace thunk {
class AnalyticsManager;
class GuiManager;
class InternetConnectionModule;
}

namespace thunk::scene {

void ConfigureOnline(const engine::Json& tuning, InternetConnectionModule& probe);
// The attribution events' tokens; a token that is not six lower-case letters or digits is
// logged as an error and its event is not sent.
void ConfigureAttribution(const engine::Json& tuning, AnalyticsManager& attribution);
// The invite window's two invite marks and its "n/2" count, counted by an InviteControl.
void BuildInviteProgress(engine::World& world, GuiManager& gui);

}  // namespace thunk::scene
