#include "services/CloudStorageControl.h"

#include "core/hub/ServiceProvider.h"
#include "screens/GuiManager.h"

namespace thunk {

void CloudStorageControl::SaveInCloud() {
  if (GuiManager* gui = ServiceProvider::GuiManager()) gui->CloudCallback(CloudResult::Unavailable);
}

void CloudStorageControl::DownloadFromCloud() {
  if (GuiManager* gui = ServiceProvider::GuiManager()) gui->CloudCallback(CloudResult::Unavailable);
}

}  // namespace thunk
