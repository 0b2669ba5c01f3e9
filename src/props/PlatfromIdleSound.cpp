/*
 * Sets the audio source's enabled state from the saved sound setting when the platform is enabled;
 * without a game manager or its data collector the source is switched off.
 */
#include "props/PlatfromIdleSound.h"

#include "engine/object/GameObject.h"
#include "core/hub/GameManager.h"
#include "core/hub/ServiceProvider.h"
#include "core/records/PlayerDataU1.h"
#include "engine/audio/AudioSource.h"

namespace thunk {

void PlatfromIdleSound::Awake() {
  aSource = GetComponent<engine::AudioSource>();
  gameManager = ServiceProvider::GameManager();
}

void PlatfromIdleSound::OnEnable() {
  if (aSource) aSource->SetEnabled(gameManager && gameManager->pdCollector && gameManager->DataU1().sound);
}

}  // namespace thunk
