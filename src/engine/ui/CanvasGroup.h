#pragma once
// Fades and gates a whole subtree of an interface: alpha multiplies every graphic below,
// interactable gates buttons and toggles, blocksRaycasts lets pointers through when false.
#include "engine/object/Component.h"

namespace engine {

struct CanvasGroupDef {
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;
};

class CanvasGroup : public Component {
 public:
  CanvasGroup() = default;
  explicit CanvasGroup(const CanvasGroupDef& def) : def_(def) {}

  float Alpha() const { return def_.alpha; }
  void SetAlpha(float a);
  bool Interactable() const { return def_.interactable; }
  void SetInteractable(bool v) { def_.interactable = v; }
  bool BlocksRaycasts() const { return def_.blocksRaycasts; }
  void SetBlocksRaycasts(bool v) { def_.blocksRaycasts = v; }
  bool IgnoreParentGroups() const { return def_.ignoreParentGroups; }
  void SetIgnoreParentGroups(bool v);

  // The combined state of the groups on and above an object (active, enabled groups only).
  struct Combined {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
  };
  static Combined Of(GameObject& g);

  void Awake() override;
  void OnEnable() override { Touch(); }
  void OnDisable() override { Touch(); }
  void OnDestroy() override;

 private:
  void Touch();
  CanvasGroupDef def_;
};

}  // namespace engine
