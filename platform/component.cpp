#include "platform/component.h"

#include <algorithm>

TComponent::TComponent(TComponent* Owner) : fOwner(Owner) {
  if (fOwner) fOwner->fComponents.push_back(this);
}

TComponent::~TComponent() {
  // Each owned component unregisters itself in its destructor, so the list shrinks from the back.
  while (!fComponents.empty()) delete fComponents.back();
  if (fOwner) fOwner->RemoveComponent(this);
}

void TComponent::RemoveComponent(TComponent* Component) {
  auto it = std::find(fComponents.begin(), fComponents.end(), Component);
  if (it != fComponents.end()) fComponents.erase(it);
}
