/*
 * Takes a read-only snapshot of the camera as JSON for the state dump. Values come straight from
 * the control, its transform and its camera, and the shadow distance from the global render
 * settings. A missing transform or camera leaves its keys out, so a reader must not count on them.
 */
#include "scene/CameraDump.h"

#include "engine/json/Json.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "play/CameraControl.h"

namespace thunk::scene {

engine::Json DumpCamera(const CameraControl& camera) {
  auto vec = [](engine::Vector3 v) { return engine::Json::array({v.x, v.y, v.z}); };
  // A floor that is gone and one that is switched off both read as false. Only the floor's own
  // flag counts, not its parents'.
  auto shown = [](const engine::Ref<engine::GameObject>& floor) { return floor && floor->ActiveSelf(); };
  engine::Json out = engine::Json::object();
  if (camera.moovingTransform) {
    out["position"] = vec(camera.moovingTransform->Position());
    out["angles"] = vec(camera.moovingTransform->EulerAngles());
  }
  if (camera.cam) {
    out["orthographic"] = camera.cam->orthographic;
    // The unit depends on "orthographic": a view size when true, a field of view when false.
    out["size"] = camera.cam->orthographic ? camera.cam->orthographicSize : camera.cam->fieldOfView;
    out["nearClipPlane"] = camera.cam->nearClipPlane;
  }
  out["shadowDistance"] = engine::RenderSettings::Main().shadowDistance;
  out["defaultFloorShown"] = shown(camera.defaultGameOverTrigger);
  out["boomFloorShown"] = shown(camera.boomGameOverTrigger);
  out["flareAlpha"] = camera.FlareAlpha();
  engine::Json layers = engine::Json::array();
  // Lost layers are skipped, so later heights move up an index.
  for (const engine::Transform* layer : camera.mediationParallaxObjects)
    if (layer) layers.push_back(layer->LocalPosition().y);
  out["layerHeights"] = layers;
  out["mediationSize"] = camera.mediationSize;
  out["endlessSize"] = camera.endlessSize;
  out["raceSize"] = camera.raceSize;
  out["treesSize"] = camera.treesSize;
  out["targetSize"] = camera.targetSize;
  out["boomSize"] = camera.boomSize;
  engine::Json moves = engine::Json::array();
  const std::pair<const char*, const engine::TaskHandle*> tasks[] = {
      {"follow", &camera.moveCoroutine},      {"button", &camera.buttonMoveCoroutine},
      {"lookAhead", &camera.lookAheadCoroutine}, {"lookAheadSlide", &camera.lookAheadMoveCoroutine},
      {"rise", &camera.upCoroutine},          {"fall", &camera.downCoroutine}};
  // Names follow the table's order, not the order the moves began in.
  for (const auto& [name, handle] : tasks)
    if (handle->IsRunning()) moves.push_back(name);
  out["moves"] = moves;
  return out;
}

}  // namespace thunk::scene
